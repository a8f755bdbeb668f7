#include "XmlDump.h"

#include "xml/XmlErrors.h"
#include "xml/XmlTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace fluvora::xml;
using fluvora::xml::test::DumpDoc;

namespace {

// A stream whose read window ends every few bytes, like a buffered file at its block ends, so the
// parser's scans of tags and text held in memory keep meeting the end of what they can see.
class SmallWindowStream : public TsdStream {
public:
    // steppingBack: the bytes of the current window before the read position may be stepped back over.
    SmallWindowStream(std::string_view text, std::size_t window, bool steppingBack)
        : text_(text), window_(window), steppingBack_(steppingBack) {
        moveTo(0);
    }
    std::int64_t Read(void* buffer, std::int64_t count) override {
        const std::size_t at = position();
        const std::size_t n =
            std::min<std::size_t>(std::size_t(std::max<std::int64_t>(count, 0)), text_.size() - at);
        std::memcpy(buffer, text_.data() + at, n);
        moveTo(at + n);
        return std::int64_t(n);
    }
    std::int64_t Write(const void*, std::int64_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
        const std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                                  : origin == TSeekOrigin::soCurrent ? std::int64_t(position())
                                                                     : std::int64_t(text_.size());
        moveTo(std::size_t(std::clamp<std::int64_t>(base + offset, 0, std::int64_t(text_.size()))));
        return std::int64_t(position());
    }
    std::int64_t Size() override { return std::int64_t(text_.size()); }

protected:
    int ReadByteSlow() override {
        const std::size_t at = position();
        if (at >= text_.size())
            return -1;
        moveTo(at + 1);
        return static_cast<unsigned char>(text_[at]);
    }

private:
    std::size_t position() const { return std::size_t(rdCur_ - text_.data()); }
    void moveTo(std::size_t at) {
        rdBegin_ = steppingBack_ ? text_.data() + at / window_ * window_ : nullptr;
        rdCur_ = text_.data() + at;
        rdEnd_ = text_.data() + std::min(text_.size(), (at / window_ + 1) * window_);
    }
    std::string_view text_;
    std::size_t window_;
    bool steppingBack_;
};

std::string Parsed(TXmlTree& doc, const std::function<void()>& parse) {
    try {
        parse();
        return DumpDoc(doc);
    } catch (const EXmlError& e) {
        return std::string("error ") + e.what() + " after " + DumpDoc(doc);
    }
}

TEST(XmlParserWindow, SmallWindowsReadLikeTheWholeText) {
    std::string parts = "<?xml version=\"1.0\"?>\r\n<parts>\r\n";
    for (int i = 0; i < 40; ++i)
        parts += "  <part id=\"" + std::to_string(i) + "\" name = 'p > " + std::to_string(i) +
                 "' flag/>\r\n  <v>" + std::to_string(i) + "</V >\r\n  text " + std::to_string(i) + "\r\n";
    parts += "</parts>\r\n";
    const std::string inputs[] = {
        parts,
        "<a x=\"1\" y = '2' z= \"a b\" w q=\"&lt;\"/>",
        "<a>t1<b/>t2<c k='v'>3</c>\r\n</a>",
        "<a>\r\n  <b>1</b>\r\n  tail \r\n</a>",
        "<a><!-- c --><![CDATA[<x>&]]><?pi data?><!odd thing>< b/></a>",
        "<a t=\"x>y\" u='/'>v</a>",
        "<Abc>1</ aBC >",
        "<a><b></a></b>",
        "<a x=\"unterminated>",
        "<a>text",
        // Leaves read in one step where the whole text is seen, and their near misses.
        "<a>\r\n <b>x</b><c></c><d>&amp;1</d><e> t\r\n</e><f/><g>1</G><h k='1'>2</h><i >3</i><j>4</j >"
        "<k\t>5</k><l=m>6</l=m><n/o>7</n/o><p>8</pp><q>9</q\r\n</a>",
        "<a><b>1</b><b>2</b></a>",
        "<a><b>1<xb></xb></b></a>",
        "<a><b>1</b>",
        "<a><b>1</",
        "<a><b>1</b",
    };
    for (const std::string& text : inputs) {
        TXmlTree whole;
        const std::string expected = Parsed(whole, [&] { whole.ParseText(text); });
        for (bool steppingBack : {false, true})
            for (std::size_t window : {1, 2, 3, 7, 64}) {
                TXmlTree doc;
                SmallWindowStream stream(text, window, steppingBack);
                EXPECT_EQ(Parsed(doc, [&] { doc.ParseStream(stream); }), expected)
                    << text << " window " << window << (steppingBack ? " stepping back" : "");
            }
    }
}

// Text runs and tag words are scanned many bytes at a time where the whole text is in memory, a byte at
// a time through a window of one: every marker at every offset of a run or word longer than one such
// step must read the same.
TEST(XmlParserWindow, LongRunsAndWordsReadLikeByteByByte) {
    std::vector<std::string> inputs;
    for (std::size_t length = 1; length <= 40; ++length)
        for (std::size_t at = 0; at < length; ++at) {
            for (char marker : {'\r', 'x', '\t', '<'}) {
                std::string run(length, ' ');
                run[at] = marker;
                inputs.push_back("<a>" + run + "<b/>" + run + "</a>");
                inputs.push_back("<a>" + run + "</a>");
            }
            for (char stop : {' ', '\t', '\n', '\r', '"', '\'', '>', '/', '='}) {
                std::string word(length, 'n');
                word[at] = stop;
                inputs.push_back("<" + word + " k=\"v\">1</" + word + ">");
                inputs.push_back("<e " + word + "=\"v w\" " + word + "='x'/>");
            }
        }
    for (const std::string& text : inputs) {
        TXmlTree whole;
        const std::string expected = Parsed(whole, [&] { whole.ParseText(text); });
        TXmlTree doc;
        SmallWindowStream stream(text, 1, false);
        EXPECT_EQ(Parsed(doc, [&] { doc.ParseStream(stream); }), expected) << text;
    }
}

TEST(XmlParserWindow, BufferedBlocksReadLikeTheWholeText) {
    std::string text = "<parts>\n";
    for (int i = 0; text.size() < 3 * 65536; ++i)
        text += "<part id=\"" + std::to_string(i) + "\" name='part " + std::to_string(i) + "'>\r\n <v>" +
                std::to_string(i) + "</v> tail\r\n</part>\n";
    text += "</parts>\n";
    TXmlTree whole;
    whole.ParseText(text);
    TsdUTF8StringStream source(text);
    TsdBufferedReadStream blocks(&source, false);
    TXmlTree doc;
    doc.ParseStream(blocks);
    EXPECT_EQ(DumpDoc(doc), DumpDoc(whole));
}

} // namespace
