#include "xml/XmlErrors.h"
#include "xml/XmlNode.h"
#include "xml/XmlStreams.h"
#include "xml/XmlText.h"
#include "xml/XmlTree.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fluvora::xml {

namespace {
struct TagRow {
    std::string_view open;
    std::string_view close;
    TXmlElementType kind;
};

// How a markup construct opens decides its kind; the row order matters for ties.
constexpr TagRow kTags[12] = {
    {"<![CDATA[", "]]>", xeCData},
    {"<!DOCTYPE", ">", xeDoctype},
    {"<!ELEMENT", ">", xeElement},
    {"<!ATTLIST", ">", xeAttList},
    {"<!ENTITY", ">", xeEntity},
    {"<!NOTATION", ">", xeNotation},
    {"<?xml-stylesheet", "?>", xeStylesheet},
    {"<?xml", "?>", xeDeclaration},
    {"<!--", "-->", xeComment},
    {"<!", ">", xeExclam},
    {"<?", "?>", xeQuestion},
    {"<", ">", xeNormal},
};

// More expansions than this leave the remaining references as written (bounds entity bombs).
constexpr int kMaxEntityExpansions = 10000;
// Expanded text beyond this many bytes in one document is an error: a few large entities referenced
// many times would otherwise fill the memory within the count limit.
constexpr std::size_t kMaxEntityText = std::size_t{16} << 20;

[[noreturn]] void ThrowParse(const char* id) {
    throw EXmlParseError(XmlMessage(id));
}
[[noreturn]] void ThrowParse(const char* id, std::string_view arg) {
    throw EXmlParseError(XmlMessage(id, arg));
}

bool Aborted(const TXmlNode& node) {
    return node.Document() && node.Document()->ParseAborted;
}

void FireTagRead(TXmlNode& node) {
    TXmlTree* doc = node.Document();
    if (doc && doc->OnTagRead)
        doc->OnTagRead(*doc, node);
}

// Splits a tag's text into words at blanks outside quotes, then joins "name", "=", "value" pieces.
void SplitTagText(std::string_view text, std::vector<std::string>& words) {
    std::string_view range = TrimBlanksView(text);
    if (range.empty())
        return;
    words.clear();
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < range.size(); ++i) {
        char c = range[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (IsQuoteChar(c)) {
            quote = c;
        } else if (IsXmlBlank(c)) {
            if (i > start)
                words.emplace_back(range.substr(start, i - start));
            start = i + 1;
        }
    }
    if (range.size() > start)
        words.emplace_back(range.substr(start));
    for (std::size_t i = words.size(); i-- > 1;)
        if (words[i][0] == '=') {
            words[i - 1] += words[i];
            words.erase(words.begin() + std::ptrdiff_t(i));
        }
    for (std::size_t i = words.size(); i-- > 1;)
        if (IsQuoteChar(words[i][0]) && words[i - 1].find('=') != std::string::npos) {
            words[i - 1] += words[i];
            words.erase(words.begin() + std::ptrdiff_t(i));
        }
}

// Reused between tags so splitting a tag allocates nothing.
struct ParseScratch {
    std::vector<std::string_view> words;
};

// The character data an element has read since its last child: a run still standing in a window that
// holds the whole text (no copy yet), or bytes collected in a buffer.
struct CharData {
    std::string buffer;
    std::string_view run;

    void append(const char* p, std::size_t n, bool keepRun) {
        if (keepRun && run.empty() && buffer.empty()) {
            run = std::string_view(p, n);
            return;
        }
        settle();
        buffer.append(p, n);
    }
    void push(char c) {
        settle();
        buffer.push_back(c);
    }
    void settle() {
        if (!run.empty()) {
            buffer.append(run);
            run = {};
        }
    }
    void clear() {
        run = {};
        buffer.clear();
    }
    void copyTo(std::string& out) const {
        if (!run.empty())
            out.assign(run);
        else
            out = buffer;
    }
    void moveTo(std::string& out) {
        if (!run.empty())
            out.assign(run);
        else
            out = std::move(buffer);
        run = {};
    }
};

// The words of a tag that needs no joining ("name", "=", "value" written apart), as views into the text;
// false when a word after the first begins with '=' or a quote, which SplitTagText has to join.
bool SplitPlainWords(std::string_view text, std::vector<std::string_view>& words) {
    words.clear();
    text = TrimBlanksView(text);
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (true) {
        while (i < n && IsXmlBlank(text[i]))
            ++i;
        if (i == n)
            return true;
        if (!words.empty() && (text[i] == '=' || IsQuoteChar(text[i])))
            return false;
        const std::size_t start = i;
        char quote = 0;
        for (; i < n; ++i) {
            char c = text[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (IsQuoteChar(c)) {
                quote = c;
            } else if (IsXmlBlank(c)) {
                break;
            }
        }
        words.push_back(text.substr(start, i - start));
    }
}

// Equal bytes, compared eight at a time (names are short; a call to memcmp costs more).
bool SameBytes(const char* a, const char* b, std::size_t n) {
    auto load = [](const char* p) {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 <= n; i += 8)
            if (load(a + i) != load(b + i))
                return false;
        return load(a + n - 8) == load(b + n - 8);
    }
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Byte classes for scanning start tags and character data held in memory.
enum : unsigned char { kPlainByte = 0, kEquals = 1, kTagEnd = 2, kQuote = 3, kBlank = 4 };
constexpr auto kTagClass = [] {
    std::array<unsigned char, 256> t{};
    t['='] = kEquals;
    t['>'] = kTagEnd;
    t['"'] = t['\''] = kQuote;
    t[' '] = t['\t'] = t['\n'] = t['\r'] = kBlank;
    return t;
}();
enum : unsigned char { kLessThan = 1, kCR = 2, kNonBlank = 4 };
constexpr auto kTextClass = [] {
    std::array<unsigned char, 256> t{};
    for (auto& c : t)
        c = kNonBlank;
    t['<'] = kLessThan;
    t['\r'] = kCR;
    t[' '] = t['\t'] = t['\n'] = 0;
    return t;
}();

// Sixteen bytes at a time where the processor has the instructions for it; the byte tables finish the rest.
#if defined(__SSE2__)
inline unsigned BytesEqual(__m128i bytes, char c) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}
#endif

// The offset of the first byte from `i` on that ends a word of a start tag (a blank, a quote or the '>'),
// n when there is none.
[[gnu::always_inline]] inline std::size_t SkipTagWordBytes(const unsigned char* p, std::size_t i,
                                                           std::size_t n) {
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const unsigned stops = BytesEqual(v, ' ') | BytesEqual(v, '\t') | BytesEqual(v, '\n') |
                               BytesEqual(v, '\r') | BytesEqual(v, '"') | BytesEqual(v, '\'') |
                               BytesEqual(v, '>');
        if (stops)
            return i + static_cast<std::size_t>(__builtin_ctz(stops));
    }
#endif
    while (i < n && kTagClass[p[i]] <= kEquals)
        ++i;
    return i;
}

// The length of the character data at the start of p[0, size): up to the first '<', size when there is
// none. The kTextClass classes of its bytes are or-ed into `seen`.
[[gnu::always_inline]] inline std::size_t ScanCharDataBytes(const unsigned char* p, std::size_t size,
                                                            unsigned& seen) {
    std::size_t n = 0;
#if defined(__SSE2__)
    for (; n + 16 <= size; n += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n));
        const unsigned less = BytesEqual(v, '<');
        const unsigned cr = BytesEqual(v, '\r');
        const unsigned blank = BytesEqual(v, ' ') | BytesEqual(v, '\t') | BytesEqual(v, '\n') | cr;
        const unsigned before = less ? (1u << __builtin_ctz(less)) - 1 : 0xFFFFu;
        if (cr & before)
            seen |= kCR;
        if (~blank & before)
            seen |= kNonBlank;
        if (less)
            return n + static_cast<std::size_t>(__builtin_ctz(less));
    }
#endif
    for (unsigned char k; n < size && (k = kTextClass[p[n]]) != kLessThan; ++n)
        seen |= k;
    return n;
}

// Reads a start tag held in memory up to its '>' outside quotes and splits it into words at blanks
// outside quotes on the way, as SplitTagText would. Returns the offset of the '>', npos when the text
// ends first. needsJoin: a word after the first begins with '=' or a quote, so SplitTagText must join.
std::size_t ScanStartTag(std::string_view text, std::vector<std::string_view>& words, bool& needsJoin) {
    words.clear();
    needsJoin = false;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (true) {
        while (i < n && kTagClass[p[i]] == kBlank)
            ++i;
        if (i == n)
            return std::string_view::npos;
        if (p[i] == '>')
            return i;
        if (!words.empty() && (kTagClass[p[i]] == kEquals || kTagClass[p[i]] == kQuote))
            needsJoin = true;
        const std::size_t start = i;
        while (i < n) {
            i = SkipTagWordBytes(p, i, n);
            if (i == n || kTagClass[p[i]] != kQuote)
                break; // the end, a blank or the '>'
            // A quoted stretch: only the same quote character closes it.
            const unsigned char quote = p[i++];
            while (i < n && p[i] != quote)
                ++i;
            if (i == n)
                return std::string_view::npos;
            ++i;
        }
        words.push_back(text.substr(start, i - start));
        if (i == n)
            return std::string_view::npos;
        if (p[i] == '>')
            return i;
    }
}

// Collects characters until the text ends with the closing text (outside quotes when quote-aware).
// Not found at the end of the stream: out is left as it was.
bool ReadUntilText(TsdSurplusReader& reader, std::string_view close, bool quoteAware, std::string& out) {
    if (close.empty())
        return false;
    std::string buf;
    char quote = 0;
    const char last = close.back();
    char c;
    while (reader.ReadChar(c)) {
        buf.push_back(c);
        if (quoteAware) {
            if (quote) {
                if (c == quote)
                    quote = 0;
                continue;
            }
            if (IsQuoteChar(c)) {
                quote = c;
                continue;
            }
        }
        if (c == last && buf.size() >= close.size() &&
            std::string_view(buf).substr(buf.size() - close.size()) == close) {
            buf.resize(buf.size() - close.size());
            out = std::move(buf);
            return true;
        }
    }
    return false;
}

// Raw bytes from the stream (not the reader) up to the closing character outside quotes.
bool ReadUntilChar(TsdStream& stream, char close, std::string& out) {
    out.clear();
    char quote = 0;
    int b;
    while ((b = stream.ReadByte()) >= 0) {
        char c = char(b);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (IsQuoteChar(c)) {
            quote = c;
        } else if (c == close) {
            return true;
        }
        out.push_back(c);
    }
    return false;
}

// Called after the '<': the longest opening text of the table that matches wins.
int MatchTagStart(TsdSurplusReader& reader) {
    // Most tags are plain elements: no opening text but '<' continues with anything but '!' or '?'.
    std::string_view w = reader.HasSurplus() ? std::string_view() : reader.Stream().Window();
    if (!w.empty() && w[0] != '!' && w[0] != '?')
        return 11;
    bool candidate[12];
    for (bool& b : candidate)
        b = true;
    int match = 11;
    std::size_t matchLength = 1;
    std::string read;
    for (std::size_t pos = 2;; ++pos) {
        char c;
        if (!reader.ReadChar(c))
            return match;
        read.push_back(c);
        bool any = false;
        for (int row = 11; row >= 0; --row) {
            if (!candidate[row] || kTags[row].open.size() < pos)
                continue;
            if (kTags[row].open[pos - 1] == c) {
                any = true;
                if (kTags[row].open.size() == pos) {
                    match = row;
                    matchLength = pos;
                }
            } else {
                candidate[row] = false;
            }
        }
        if (!any)
            break;
    }
    reader.SetSurplus(read.substr(matchLength - 1));
    return match;
}

bool IsEightBitEncodingName(const std::string& upper) {
    return !(upper.rfind("UTF", 0) == 0 || upper.rfind("UCS", 0) == 0 || upper.rfind("UNICODE", 0) == 0 ||
             upper.rfind("ISO-10646", 0) == 0 || upper.empty());
}
} // namespace

// The parser's steps; a friend of TXmlNode so it can fill nodes without the public checks.
class XmlParser {
public:
    static void ParseElement(TXmlNode& node, TsdStream& stream, int depth, ParseScratch& scratch);
    static void ParseDocType(TXmlNode& node, TsdStream& stream, int depth);
    static void ParseStream(TXmlTree& doc, TsdStream& stream);
    static void ResolveEntities(TXmlTree& doc);

private:
    static void ParseTagContent(TXmlNode& node, std::string_view tag, ParseScratch& scratch);
    static void SetNameAndAttributes(TXmlNode& node, const std::vector<std::string_view>& words);
    static void ParseContent(TXmlNode& node, TsdSurplusReader& reader, TsdStream& stream, int depth,
                             ParseScratch& scratch);
    static void FlushCharData(TXmlNode& node, CharData& chars, bool nonBlank);
    static bool ParseStartTag(TXmlNode& node, const TagRow& row, TsdSurplusReader& reader, TsdStream& stream,
                              int depth, ParseScratch& scratch);
    static void ParseOpenedElement(TXmlNode& node, TsdStream& stream, int depth, ParseScratch& scratch);
    static bool ParseLeafInWindow(TXmlNode& node, TsdStream& stream);
    static void FinishNode(TXmlNode& node, TsdStream& stream);
};

void XmlParser::SetNameAndAttributes(TXmlNode& node, const std::vector<std::string_view>& words) {
    if (words.empty())
        ThrowParse("sxemissingelementname");
    node.name_.assign(words[0]);
    if (words.size() > 1)
        node.attrs().AddLines(words.data() + 1, words.size() - 1);
}

void XmlParser::ParseTagContent(TXmlNode& node, std::string_view tag, ParseScratch& scratch) {
    if (node.elementType_ == xeNormal) {
        // A name alone (no blank, quote or '='): no splitting needed.
        bool plain = !tag.empty();
        for (char c : tag)
            if (IsXmlBlank(c) || IsQuoteChar(c) || c == '=') {
                plain = false;
                break;
            }
        if (plain) {
            node.name_.assign(tag);
            return;
        }
        // The usual start tag: name and attributes written without blanks around '='.
        if (SplitPlainWords(tag, scratch.words)) {
            SetNameAndAttributes(node, scratch.words);
            return;
        }
    }
    std::vector<std::string> words;
    SplitTagText(tag, words);
    std::size_t first = 0;
    if (node.elementType_ == xeDeclaration) {
        node.name_ = "xml";
    } else if (node.elementType_ == xeStylesheet) {
        node.name_ = "xml-stylesheet";
        node.rawValue_ = TrimBlanks(tag);
    } else {
        if (words.empty())
            ThrowParse("sxemissingelementname");
        node.name_ = std::move(words[0]);
        first = 1;
    }
    for (std::size_t i = first; i < words.size(); ++i)
        node.AddAttributeLine(std::move(words[i]));
}

// Blanks alone are never kept here (nonBlank: the text holds another character); the text is emptied.
void XmlParser::FlushCharData(TXmlNode& node, CharData& chars, bool nonBlank) {
    if (nonBlank) {
        auto data = TXmlNode::CreateType(node.document_, xeCharData);
        chars.copyTo(data->rawValue_);
        node.appendChild(std::move(data));
    }
    chars.clear();
}

void XmlParser::ParseContent(TXmlNode& node, TsdSurplusReader& reader, TsdStream& stream, int depth,
                             ParseScratch& scratch) {
    TXmlTree* doc = node.document_;
    CharData chars;
    const bool wholeText = stream.WindowIsWholeText();
    bool sawCR = false;
    bool sawChild = false;
    bool nonBlank = false; // the text holds a character other than a blank
    // Whether children of other kinds than ours may have been added (by event handlers or a DOCTYPE
    // reader of the document's own); only then must every child be looked at for character data.
    const bool foreignChildren = doc && (doc->OnTagRead || doc->OnNodeDone || doc->OnReadProgress);
    bool addedCharData = foreignChildren;
    while (true) {
        // Character data runs are taken in one piece when the stream holds its bytes in memory.
        if (!reader.HasSurplus()) {
            std::string_view w = stream.Window();
            if (!w.empty()) {
                const auto* p = reinterpret_cast<const unsigned char*>(w.data());
                const std::size_t size = w.size();
                unsigned seen = 0;
                const std::size_t n = ScanCharDataBytes(p, size, seen);
                if (n > 0) {
                    sawCR = sawCR || (seen & kCR);
                    nonBlank = nonBlank || (seen & kNonBlank);
                    chars.append(w.data(), n, wholeText);
                    stream.Skip(n);
                }
                if (n == size)
                    continue;
            }
        }
        char c;
        if (!reader.ReadChar(c))
            ThrowParse("sxemissingclosetag", node.name_);
        if (c != '<') {
            if (c == '\r')
                sawCR = true;
            else if (!IsXmlBlank(c))
                nonBlank = true;
            chars.push(c);
            continue;
        }
        const bool got = reader.ReadChar(c);
        const bool adjacent = got && !IsXmlBlank(c); // the name (or '/') right after the '<'
        if (!adjacent && !(got && reader.ReadCharSkipBlanks(c)))
            ThrowParse("sxemissingdataaftergreaterthan", node.name_);
        if (c == '/') {
            // The usual close tag, the name exactly as opened and '>', needs no collecting.
            if (!reader.HasSurplus()) {
                std::string_view w = stream.Window();
                const std::string& name = node.name_;
                const std::size_t size = name.size();
                if (w.size() > size && w[size] == '>' && SameBytes(w.data(), name.data(), size)) {
                    stream.Skip(size + 1);
                    break;
                }
            }
            std::string closeText;
            if (!ReadUntilText(reader, ">", true, closeText))
                ThrowParse("sxemissinglessthaninclosetag", node.name_);
            if (!SameName(TrimBlanksView(closeText), node.name_))
                ThrowParse("sxeincorrectclosetag", node.name_);
            break;
        }
        if (nonBlank) {
            addedCharData = true;
            FlushCharData(node, chars, true);
        }
        chars.clear();
        nonBlank = false;
        sawCR = false;
        sawChild = true;
        if (depth + 1 > TXmlTree::kMaxDepth)
            ThrowParse("sxenestingtoodeep", node.name_);
        auto child = TXmlNode::Create(doc);
        TXmlNode* raw = child.get();
        node.appendChild(std::move(child));
        if (adjacent && c != '!' && c != '?' && !reader.HasSurplus() && stream.CanStepBackInWindow(1)) {
            // A plain child element: its opening is known, so it goes on from its name. Without event
            // handlers to call in between, a <name>text</name> child is read in one step.
            stream.StepBack(1);
            if (foreignChildren || !ParseLeafInWindow(*raw, stream))
                ParseOpenedElement(*raw, stream, depth + 1, scratch);
        } else {
            stream.StepBack(2);
            ParseElement(*raw, stream, depth + 1, scratch);
        }
        if (!foreignChildren && raw->elementType_ == xeDoctype)
            addedCharData = true; // the document's DOCTYPE reader may be its own
        if (doc && doc->SkipComments && raw->elementType_ == xeComment && !node.children_.empty() &&
            node.children_.back().get() == raw)
            node.children_.pop_back();
        if (Aborted(node))
            break;
    }
    if (!sawChild) {
        // Text only (blanks included): it is the element's value.
        chars.moveTo(node.rawValue_);
        return;
    }
    addedCharData = addedCharData || nonBlank;
    FlushCharData(node, chars, nonBlank);
    if (sawCR && addedCharData)
        for (auto& child : node.children_)
            if (child->elementType_ == xeCharData) {
                std::string& v = child->rawValue_;
                while (!v.empty() && (v.back() == '\n' || v.back() == '\r' || v.back() == ' '))
                    v.pop_back();
            }
    if (!node.children_.empty() && node.children_.front()->elementType_ == xeCharData) {
        node.rawValue_ = std::move(node.children_.front()->rawValue_);
        node.children_.erase(node.children_.begin());
    }
}

// A start tag with its content (elements), or a declaration or stylesheet tag; false when an event
// handler aborted the parse after the tag was read.
bool XmlParser::ParseStartTag(TXmlNode& node, const TagRow& row, TsdSurplusReader& reader, TsdStream& stream,
                              int depth, ParseScratch& scratch) {
    bool empty = false;
    std::size_t end = std::string_view::npos;
    if (row.kind == xeNormal && !reader.HasSurplus()) {
        // A start tag held in memory is read and split where it stands.
        std::string_view w = stream.Window();
        std::vector<std::string_view>& words = scratch.words;
        bool needsJoin = false;
        end = ScanStartTag(w, words, needsJoin);
        if (end != std::string_view::npos) {
            stream.Skip(end + 1);
            std::string_view tag = w.substr(0, end);
            if (!tag.empty() && tag.back() == '/') {
                // The '/' ends the last word (or is a word of its own): the words of the tag without it.
                tag.remove_suffix(1);
                empty = true;
                if (words.back().size() == 1)
                    words.pop_back();
                else
                    words.back().remove_suffix(1);
            }
            if (needsJoin)
                ParseTagContent(node, tag, scratch);
            else
                SetNameAndAttributes(node, words);
        }
    }
    if (end == std::string_view::npos) { // otherwise the tag is collected
        std::string tag;
        ReadUntilText(reader, row.close, true, tag);
        if (row.kind == xeNormal && !tag.empty() && tag.back() == '/') {
            tag.pop_back();
            empty = true;
        }
        ParseTagContent(node, tag, scratch);
    }
    FireTagRead(node);
    if (Aborted(node))
        return false;
    if (row.kind == xeNormal && !empty)
        ParseContent(node, reader, stream, depth, scratch);
    return true;
}

// A child element whose '<' the parent has read, with the stream at the first character of its name:
// what ParseElement does from the '<' on, without stepping back and matching the opening again.
void XmlParser::ParseOpenedElement(TXmlNode& node, TsdStream& stream, int depth, ParseScratch& scratch) {
    TsdSurplusReader reader(stream);
    node.elementType_ = xeNormal;
    if (!ParseStartTag(node, kTags[11], reader, stream, depth, scratch) || Aborted(node))
        return;
    FinishNode(node, stream);
}

// A child element written <name>text</name> within the stream's window, with the stream at the first
// character of its name: the name without blanks, quotes, '=', '/', '<' or '>' and the text without '<',
// closed by exactly its name. It gets what ParseOpenedElement gives it (the text as its raw value) when no
// event handler is set. False, with nothing read, for any other element.
bool XmlParser::ParseLeafInWindow(TXmlNode& node, TsdStream& stream) {
    const std::string_view w = stream.Window();
    const auto* p = reinterpret_cast<const unsigned char*>(w.data());
    const std::size_t n = w.size();
    const std::size_t nameEnd = SkipTagWordBytes(p, 0, n);
    if (nameEnd == 0 || nameEnd == n || p[nameEnd] != '>')
        return false;
    const std::string_view name = w.substr(0, nameEnd);
    for (const char c : name)
        if (c == '=' || c == '/' || c == '<')
            return false;
    const std::size_t textStart = nameEnd + 1;
    unsigned seen = 0;
    const std::size_t textEnd = textStart + ScanCharDataBytes(p + textStart, n - textStart, seen);
    const std::size_t closeEnd = textEnd + 2 + name.size(); // the '>' of "</name>"
    if (closeEnd >= n || p[textEnd + 1] != '/' || p[closeEnd] != '>' ||
        !SameBytes(w.data() + textEnd + 2, name.data(), name.size()))
        return false;
    node.elementType_ = xeNormal;
    node.name_.assign(name);
    node.rawValue_.assign(w.substr(textStart, textEnd - textStart));
    stream.Skip(closeEnd + 1);
    return true;
}

void XmlParser::FinishNode(TXmlNode& node, TsdStream& stream) {
    if (TXmlTree* doc = node.document_) {
        if (doc->OnReadProgress)
            doc->Progress(stream.Position());
        if (doc->OnNodeDone)
            doc->OnNodeDone(*doc, node);
    }
}

void XmlParser::ParseElement(TXmlNode& node, TsdStream& stream, int depth, ParseScratch& scratch) {
    if (Aborted(node))
        return;
    node.Clear();
    TsdSurplusReader reader(stream);
    char c;
    if (!reader.ReadCharSkipBlanks(c) || c != '<')
        return;
    const TagRow& row = kTags[MatchTagStart(reader)];
    node.elementType_ = row.kind;
    switch (row.kind) {
    case xeNormal:
    case xeDeclaration:
    case xeStylesheet:
        if (!ParseStartTag(node, row, reader, stream, depth, scratch))
            return;
        break;
    case xeDoctype:
        node.name_ = "DTD";
        FireTagRead(node);
        if (Aborted(node))
            return;
        if (node.document_)
            node.document_->ParseDocType(node, stream);
        else
            ParseDocType(node, stream, depth);
        break;
    case xeElement:
    case xeAttList:
    case xeEntity:
    case xeNotation: {
        std::string text;
        ReadUntilChar(stream, '>', text);
        std::vector<std::string> words;
        SplitTagText(text, words);
        if (!words.empty()) {
            node.SetName(words[0]);
            std::string rest;
            for (std::size_t i = 1; i < words.size(); ++i)
                rest.append(words[i]).append("\r\n");
            node.rawValue_ = TrimBlanks(rest);
        }
        FireTagRead(node);
        if (Aborted(node))
            return;
        break;
    }
    default: {
        node.name_ = row.kind == xeComment                              ? "Comment"
                     : row.kind == xeCData                              ? "CData"
                     : (row.kind == xeExclam || row.kind == xeQuestion) ? "Special"
                                                                        : "Unknown";
        FireTagRead(node);
        if (Aborted(node))
            return;
        std::string text;
        ReadUntilText(reader, row.close, false, text);
        node.rawValue_ = std::move(text);
        break;
    }
    }
    if (Aborted(node))
        return;
    FinishNode(node, stream);
}

void XmlParser::ParseDocType(TXmlNode& node, TsdStream& stream, int depth) {
    std::string text;
    int stop = -1;
    int b;
    while ((b = stream.ReadByte()) >= 0) {
        if (b == '>' || b == '[') {
            stop = b;
            break;
        }
        text.push_back(char(b));
    }
    std::vector<std::string> words;
    SplitTagText(text, words);
    if (!words.empty()) {
        node.SetName(words[0]);
        std::string rest;
        for (std::size_t i = 1; i < words.size(); ++i) {
            if (i > 1)
                rest.push_back(' ');
            rest.append(words[i]);
        }
        node.rawValue_ = TrimBlanks(rest);
    }
    if (stop != '[')
        return;
    if (depth + 1 > TXmlTree::kMaxDepth)
        ThrowParse("sxenestingtoodeep", node.name_);
    ParseScratch scratch;
    TXmlNode* child = node.AddChild("");
    ParseElement(*child, stream, depth + 1, scratch);
    while (!Aborted(node)) {
        int next;
        while ((next = stream.ReadByte()) >= 0 && IsXmlBlank(char(next))) {
        }
        if (next < 0 || next == ']')
            break;
        child = node.AddChild("");
        // Only a '<' is stepped back over; parsing from any other character would read just that
        // character and leave the node empty, which is what it gets here without reading it again.
        if (next == '<') {
            stream.Seek(-1, TSeekOrigin::soCurrent);
            ParseElement(*child, stream, depth + 1, scratch);
        }
    }
    if (Aborted(node))
        return;
    while ((b = stream.ReadByte()) >= 0 && b != '>') {
    }
}

void XmlParser::ParseStream(TXmlTree& doc, TsdStream& stream) {
    doc.ParseAborted = false;
    TXmlNode& top = doc.TopNodes();
    top.Clear();
    doc.Progress(0);
    ParseScratch scratch;
    do {
        TXmlNode* node = top.AddChild("");
        ParseElement(*node, stream, 0, scratch);
        if (doc.ParseAborted)
            return;
        if (node->elementType_ == xeDeclaration && node->HasAttribute("encoding") && doc.ActiveCodec) {
            std::string encoding = UpperCaseAscii(node->AttributeByName("encoding"));
            TsdCodecStream& codec = *doc.ActiveCodec;
            if (encoding == "UTF-8")
                codec.SetEncoding(XmlTextEncoding::etUtf8);
            else if (!codec.HasMark() && codec.Encoding() == XmlTextEncoding::etUtf8 &&
                     IsEightBitEncodingName(encoding))
                codec.SetEncoding(XmlTextEncoding::etAnsi); // declared 8-bit text: the code page
        }
        if (node->IsClear())
            top.DeleteChild(top.ChildCount() - 1);
    } while (stream.Position() < stream.Size());
    doc.Progress(stream.Size());

    int elements = 0, declarations = 0, doctypes = 0, cdata = 0;
    int lastElement = -1, lastDoctype = -1;
    for (int i = 0; i < top.ChildCount(); ++i) {
        switch (top.ChildAt(i)->elementType_) {
        case xeNormal:
            ++elements;
            lastElement = i;
            break;
        case xeDeclaration:
            ++declarations;
            break;
        case xeDoctype:
            ++doctypes;
            lastDoctype = i;
            break;
        case xeCData:
            ++cdata;
            break;
        default:
            break;
        }
    }
    if (elements == 0)
        ThrowParse("sxenorootelement");
    if (!doc.StrictRootChecks)
        return;
    if (elements > 1)
        ThrowParse("sxemorethanonerootelement");
    if (declarations > 1)
        ThrowParse("sxemorethanonedeclaration");
    if (declarations == 1 && top.ChildAt(0)->elementType_ != xeDeclaration)
        ThrowParse("sxedeclarationmustbefirstelem");
    if (doctypes > 1)
        ThrowParse("sxemorethanonedoctype");
    if (doctypes == 1 && lastDoctype > lastElement)
        ThrowParse("sxedoctypeafterrootelement");
    if (cdata > 0)
        ThrowParse("sxecdatainroot");
}

// ---------------------------------------------------------------- entities

namespace {
// Looks up an entity declared in a top-level DOCTYPE; the name is compared exactly.
bool FindEntity(const TXmlTree& doc, std::string_view name, std::string& value) {
    const TXmlNode& top = doc.TopNodes();
    for (int i = 0; i < top.ChildCount(); ++i) {
        const TXmlNode* dt = top.ChildAt(i);
        if (dt->ElementType() != xeDoctype)
            continue;
        for (int k = 0; k < dt->ChildCount(); ++k) {
            const TXmlNode* e = dt->ChildAt(k);
            if (e->ElementType() == xeEntity && e->Name() == name) {
                value = UnquoteText(TrimBlanksView(e->RawValue()));
                return true;
            }
        }
    }
    return false;
}

struct EntityResolver {
    TXmlTree& doc;
    int expansions = 0;
    std::size_t expandedBytes = 0;

    void countExpansion(std::size_t bytes) {
        ++expansions;
        expandedBytes += bytes;
        if (expandedBytes > kMaxEntityText)
            ThrowParse("sxeentitytexttoolarge", std::to_string(kMaxEntityText));
    }
    // Entities whose expansion produced a node: a reference to one of them inside is not expanded again.
    std::unordered_map<const TXmlNode*, std::vector<std::string>> chains;

    std::vector<std::unique_ptr<TXmlNode>> parseValue(const std::string& value, int depth) {
        std::vector<std::unique_ptr<TXmlNode>> nodes;
        TsdTextViewStream stream(value);
        while (stream.Position() < stream.Size()) {
            auto node = TXmlNode::Create(&doc);
            node->ParseElementAt(stream, depth);
            if (!node->IsClear())
                nodes.push_back(std::move(node));
        }
        return nodes;
    }

    // Rebuilds an attribute's stored value with declared entities replaced; every other character stays.
    std::string expandAttribute(std::string_view raw) {
        std::string out;
        std::size_t pos = 0;
        while (pos < raw.size()) {
            std::size_t amp = raw.find('&', pos);
            if (amp == std::string_view::npos)
                break;
            std::size_t semi = raw.find(';', amp);
            if (semi == std::string_view::npos)
                break;
            out.append(raw.substr(pos, amp - pos));
            std::string name(raw.substr(amp + 1, semi - amp - 1));
            std::string value;
            if (!name.empty() && name[0] != '#' && FindEntity(doc, name, value) &&
                expansions < kMaxEntityExpansions) {
                const std::string expanded = EscapeXmlText(UnescapeXmlText(value));
                countExpansion(expanded.size());
                out.append(expanded);
            } else {
                out.append(raw.substr(amp, semi - amp + 1));
            }
            pos = semi + 1;
        }
        out.append(raw.substr(pos));
        return out;
    }

    void resolve(TXmlNode& node, const std::vector<std::string>& chain, int depth) {
        const bool text = node.ElementType() == xeNormal || node.ElementType() == xeCharData;
        if (text && !node.RawValue().empty() && depth < TXmlTree::kMaxDepth &&
            expansions < kMaxEntityExpansions)
            expandValue(node, chain, depth);
        for (int i = 0; i < node.AttributeCount(); ++i) {
            if (node.AttributePair(i).find('=') == std::string::npos)
                continue;
            std::string raw = node.AttributeValueRaw(i);
            if (raw.find('&') == std::string::npos)
                continue;
            std::string expanded = expandAttribute(raw);
            if (expanded != raw)
                node.SetAttributeValueRaw(i, expanded);
        }
        for (int i = 0; i < node.ChildCount(); ++i) {
            TXmlNode* child = node.ChildAt(i);
            auto it = chains.find(child);
            resolve(*child, it != chains.end() ? it->second : chain, depth + 1);
        }
        for (int i = node.ChildCount() - 1; i >= 0; --i)
            if (node.ChildAt(i)->ElementType() == xeCharData && node.ChildAt(i)->RawValue().empty())
                node.DeleteChild(i);
    }

    void expandValue(TXmlNode& node, const std::vector<std::string>& chain, int depth) {
        const std::string& raw = node.RawValue();
        std::size_t amp = raw.find('&');
        if (amp == std::string::npos)
            return;
        std::size_t semi = raw.find(';', amp);
        if (semi == std::string::npos)
            return;
        std::string name = raw.substr(amp + 1, semi - amp - 1);
        std::string value;
        if (!FindEntity(doc, name, value) || value.find('<') == std::string::npos)
            return;
        for (const std::string& active : chain)
            if (active == name)
                return; // refers to itself, directly or through others
        countExpansion(value.size());
        std::vector<std::string> inner = chain;
        inner.push_back(name);
        auto nodes = parseValue(value, depth + 1);
        std::string after = raw.substr(semi + 1);
        node.SetRawValue(raw.substr(0, amp));
        for (auto& n : nodes)
            chains[n.get()] = inner;
        if (!TrimBlanksView(after).empty()) {
            auto data = TXmlNode::CreateType(&doc, xeCharData);
            data->SetRawValue(after);
            chains[data.get()] = chain;
            nodes.push_back(std::move(data));
        }
        TXmlNode* parent = node.ElementType() == xeNormal ? &node : node.Parent();
        int at = node.ElementType() == xeNormal ? 0 : node.IndexInParent() + 1;
        if (!parent)
            return;
        for (auto& n : nodes)
            parent->InsertNode(at++, std::move(n));
    }
};
} // namespace

void XmlParser::ResolveEntities(TXmlTree& doc) {
    TXmlNode* root = doc.RootElement();
    if (!root)
        return;
    EntityResolver resolver{doc};
    resolver.resolve(*root, {}, root->TreeDepth());
}

// ---------------------------------------------------------------- entry points

void TXmlNode::ParseElement(TsdStream& stream) {
    ParseScratch scratch;
    XmlParser::ParseElement(*this, stream, std::max(TreeDepth(), 0), scratch);
}

void TXmlNode::ParseElementAt(TsdStream& stream, int depth) {
    ParseScratch scratch;
    XmlParser::ParseElement(*this, stream, depth, scratch);
}

void TXmlNode::ParseText(std::string_view text) {
    TsdTextViewStream stream(text);
    ParseElement(stream);
}

void TXmlTree::ParseStream(TsdStream& stream) {
    XmlParser::ParseStream(*this, stream);
}

void TXmlTree::ParseDocType(TXmlNode& node, TsdStream& stream) {
    XmlParser::ParseDocType(node, stream, std::max(node.TreeDepth(), 0));
}

void TXmlTree::ParseText(std::string_view text) {
    TsdTextViewStream stream(text);
    ParseStream(stream);
}

void TXmlTree::ResolveEntities() {
    XmlParser::ResolveEntities(*this);
}

std::string TXmlTree::EntityValue(std::string_view name) const {
    std::string value;
    return FindEntity(*this, name, value) ? value : std::string();
}

void TXmlTree::LoadFromStream(TsdStream& stream) {
    TsdBufferedReadStream buffer(&stream, false);
    TsdUtf8Stream codec(&buffer);
    codec.OnConversionLoss = [this] {
        if (OnConversionLoss)
            OnConversionLoss(*this);
    };
    struct CodecScope {
        TXmlTree& doc;
        TsdUtf8Stream& codec;
        ~CodecScope() {
            doc.ActiveCodec = nullptr;
            doc.TextEncoding = codec.Encoding();
        }
    } scope{*this, codec};
    ActiveCodec = &codec;
    ParseStream(codec);
}

void TXmlTree::LoadFromFile(const std::string& fileName) {
    TsdFileStream file(fileName, TsdFileStream::Mode::Read);
    LoadFromStream(file);
}

} // namespace fluvora::xml
