/*
 * Reads an XML text into an XmlElement tree of names, text and children, and escapes text for
 * writing. ParseXmlDocument makes a Reader, whose Document skips a UTF-8 BOM and the blanks,
 * comments, processing instructions and doctype around a single root element. Element reads the
 * body with an explicit stack instead of recursion, so nesting is bounded by maxDepth and does not
 * grow the call stack. Attributes are stepped over, not stored. Character data passes through
 * AppendText, which resolves entities, and CDATA is copied verbatim.
 */
#include "calculator/XmlLite.h"

#include <charconv>

namespace fluvora::calc {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Any byte that is not a blank or one of / > < = NUL counts, so names are not checked against
// XML's name rules.
bool IsNameChar(char c) {
    return !IsSpace(c) && c != '/' && c != '>' && c != '<' && c != '=' && c != '\0';
}

// Callers pass only values up to 0x10FFFF outside the surrogate range. For example, 0x151 gives
// the bytes 0xC5 0x91.
void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Appends character data, resolving the five named entities and numeric references.
void AppendText(std::string& out, std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out.push_back(s[i]);
            continue;
        }
        // Only a ';' within 12 bytes of the '&' can end a reference. Otherwise the '&' is kept as
        // a plain character and the rest is read as text.
        const std::size_t semi = s.find(';', i + 1);
        if (semi == std::string_view::npos || semi - i > 12) {
            out.push_back('&');
            continue;
        }
        const std::string_view ent = s.substr(i + 1, semi - i - 1);
        if (ent == "lt") {
            out.push_back('<');
        } else if (ent == "gt") {
            out.push_back('>');
        } else if (ent == "amp") {
            out.push_back('&');
        } else if (ent == "quot") {
            out.push_back('"');
        } else if (ent == "apos") {
            out.push_back('\'');
        } else if (ent.size() >= 2 && ent[0] == '#') {
            const bool hex = ent[1] == 'x' || ent[1] == 'X';
            const std::string_view digits = ent.substr(hex ? 2 : 1);
            unsigned long cp = 0;
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // from_chars on an unsigned type refuses a sign. Zero, values past 0x10FFFF and
            // surrogates are also kept literally, so "&#0;" stays as written.
            if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size() || cp == 0 ||
                cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                out.push_back('&');
                continue;
            }
            AppendUtf8(out, cp);
        } else {
            out.push_back('&');
            continue;
        }
        // Jumps to the ';' so the loop continues after the reference.
        i = semi;
    }
}

class Reader {
public:
    Reader(std::string_view text, std::size_t maxDepth) : s_(text), maxDepth_(maxDepth) {}

    // The Reader keeps a view of the caller's text, so that text must outlive the Reader. Document
    // is run once per Reader, from pos_ 0.
    XmlElement Document() {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") {
            pos_ = 3;
        }
        SkipMisc();
        if (pos_ >= s_.size()) {
            throw RequestError("The request holds no element.");
        }
        if (s_[pos_] != '<') {
            throw RequestError("The request has text before its root element.");
        }
        XmlElement root = Element();
        SkipMisc();
        if (pos_ < s_.size()) {
            throw RequestError("The request has content after its root element.");
        }
        return root;
    }

private:
    // Skips blanks, comments, processing instructions and a doctype between elements.
    void SkipMisc() {
        // Loops so that blanks, comments, processing instructions and doctypes may come in any mix
        // and order.
        while (true) {
            while (pos_ < s_.size() && IsSpace(s_[pos_])) {
                ++pos_;
            }
            if (Starts("<?")) {
                SkipPast("?>", "processing instruction");
            } else if (Starts("<!--")) {
                SkipPast("-->", "comment");
            } else if (Starts("<!DOCTYPE") || Starts("<!doctype")) {
                SkipPast(">", "doctype");
            } else {
                return;
            }
        }
    }

    bool Starts(std::string_view what) const { return s_.substr(pos_, what.size()) == what; }

    void SkipPast(std::string_view end, const char* what) {
        const std::size_t at = s_.find(end, pos_);
        if (at == std::string_view::npos) {
            throw RequestError(std::string("The request has an unterminated ") + what + ".");
        }
        // Leaves pos_ just past the terminator. A missing terminator is refused rather than ending
        // at the end of the text.
        pos_ = at + end.size();
    }

    std::string Name() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && IsNameChar(s_[pos_])) {
            ++pos_;
        }
        // A blank right after '<' or '</' leaves the name empty, so "< A>" is refused.
        if (pos_ == start) {
            throw RequestError("The request has a tag without a name.");
        }
        return std::string(s_.substr(start, pos_ - start));
    }

    // Reads "<name ...>" or "<name .../>" at pos_; returns true when the tag closes itself.
    bool OpenTag(std::string& name) {
        // Quotes are tracked so a '>' inside a quoted attribute value does not end the tag. A '<'
        // outside quotes stops the scan and the tag is reported as unterminated.
        ++pos_; // '<'
        name = Name();
        char quote = 0;
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (quote != 0) {
                if (c == quote) {
                    quote = 0;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '<') {
                break;
            } else if (c == '>') {
                // pos_ is past at least one name byte here, so pos_ - 1 is in range. "<A/>"
                // reports true.
                const bool empty = s_[pos_ - 1] == '/';
                ++pos_;
                return empty;
            }
            ++pos_;
        }
        throw RequestError("The request has an unterminated tag <" + name + ">.");
    }

    XmlElement Element() {
        // stack[0] is the root. The top of the stack receives text and new children, and a closed
        // element is moved into its parent's children.
        std::vector<XmlElement> stack;
        stack.emplace_back();
        if (OpenTag(stack.back().name)) {
            return std::move(stack.back());
        }
        while (true) {
            if (pos_ >= s_.size()) {
                throw RequestError("The request ends inside element <" + stack.back().name + ">.");
            }
            if (s_[pos_] != '<') {
                const std::size_t lt = s_.find('<', pos_);
                const std::size_t end = lt == std::string_view::npos ? s_.size() : lt;
                // Text in separate pieces around children is appended to the same text, so
                // "a<B/>b" gives the parent "ab".
                AppendText(stack.back().text, s_.substr(pos_, end - pos_));
                pos_ = end;
            } else if (Starts("<!--")) {
                SkipPast("-->", "comment");
            } else if (Starts("<![CDATA[")) {
                const std::size_t start = pos_ + 9;
                SkipPast("]]>", "CDATA section");
                // SkipPast left pos_ after "]]>", so pos_ - 3 ends the content before the
                // terminator, and no entities are resolved in it.
                stack.back().text.append(s_.substr(start, pos_ - 3 - start));
            } else if (Starts("<?")) {
                SkipPast("?>", "processing instruction");
            } else if (Starts("</")) {
                pos_ += 2;
                const std::string name = Name();
                // Blanks are allowed between the closing name and '>', as in "</A >".
                while (pos_ < s_.size() && IsSpace(s_[pos_])) {
                    ++pos_;
                }
                if (pos_ >= s_.size() || s_[pos_] != '>') {
                    throw RequestError("The request has an unterminated closing tag </" + name + ">.");
                }
                ++pos_;
                if (name != stack.back().name) {
                    throw RequestError("The request closes <" + stack.back().name + "> with </" + name +
                                       ">.");
                }
                if (stack.size() == 1) {
                    return std::move(stack.back());
                }
                XmlElement done = std::move(stack.back());
                stack.pop_back();
                stack.back().children.push_back(std::move(done));
            } else {
                // stack.size() counts the open elements, root included. With maxDepth 8 the root
                // holds up to 7 nested levels, and a self-closing child at the limit is refused
                // too, since the check runs before OpenTag.
                if (stack.size() >= maxDepth_) {
                    throw RequestError("The request nests its elements too deeply.");
                }
                XmlElement child;
                if (OpenTag(child.name)) {
                    stack.back().children.push_back(std::move(child));
                } else {
                    stack.push_back(std::move(child));
                }
            }
        }
    }

    std::string_view s_;
    std::size_t maxDepth_;
    std::size_t pos_ = 0;
};

} // namespace

// A linear search that returns the first child with that name. Later duplicates are never reached.
const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const auto& c : children) {
        if (c.name == childName) {
            return &c;
        }
    }
    return nullptr;
}

XmlElement ParseXmlDocument(std::string_view text, std::size_t maxDepth) {
    // A depth of 0 becomes 1, which lets the root open but refuses any child.
    return Reader(text, maxDepth == 0 ? 1 : maxDepth).Document();
}

std::string EscapeXml(std::string_view text) {
    std::string out;
    // The input size is only a lower bound, since each escaped character grows the output.
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        // Bytes from 0x80 up, and DEL, pass through unchanged, so UTF-8 text keeps its bytes.
        default:
            // Control characters cannot stand in an XML 1.0 document, not even as references.
            out.push_back(static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r' ? '?'
                                                                                                      : c);
        }
    }
    return out;
}

} // namespace fluvora::calc
