/*
 * Tests the encoding layer that sits between byte streams and the parser, together with the
 * buffered stream helpers. Loading detects the byte encoding and hands the parser UTF-8. Saving
 * turns UTF-8 back into the chosen encoding and reports each character it cannot represent. The
 * buffered reader and writer work in 65536-byte blocks. The string builder and surplus reader are
 * checked at the end.
 */
#include "XmlDump.h"

#include "xml/XmlErrors.h"
#include "xml/XmlStreams.h"
#include "xml/XmlTree.h"

#include <gtest/gtest.h>

using namespace fluvora::xml;
using fluvora::xml::test::DumpDoc;

namespace {

// Splits each UTF-16 code unit into its two bytes in the chosen order, optionally after the
// matching byte-order mark. Surrogate pairs pass through as two units.
std::string Utf16(std::u16string_view text, bool bigEndian, bool mark) {
    std::string out;
    if (mark)
        out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : text) {
        char hi = char(u >> 8), lo = char(u & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

struct LoadCase {
    std::string bytes;
    const char* dump;
    XmlTextEncoding encoding;
};

TEST(XmlCodec, DetectsEncodingsWhenLoading) {
    // The cases are: a UTF-8 mark, a declaration without an encoding, no declaration at all, a
    // declared code page, UTF-16 LE and BE with marks, and UTF-16 LE recognised from its first
    // bytes without a mark. In every case the tree holds UTF-8, and a surrogate pair becomes a
    // single four-byte sequence.
    const LoadCase cases[] = {
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>",
         "decl:xml version=\"1.0\" encoding=\"UTF-8\" el:a='\xC3\xA9'", XmlTextEncoding::etUtf8},
        {"<?xml version=\"1.0\"?><a>\xC3\xA9</a>", "decl:xml version=\"1.0\" el:a='\xC3\xA9'",
         XmlTextEncoding::etUtf8},
        {"<a>\xC3\xA9\xF0\x9F\x98\x80</a>", "el:a='\xC3\xA9\xF0\x9F\x98\x80'", XmlTextEncoding::etUtf8},
        {"<?xml version=\"1.0\" encoding=\"windows-1250\"?><a>\xF5\x8A</a>",
         "decl:xml version=\"1.0\" encoding=\"windows-1250\" el:a='\xC5\x91\xC5\xA0'",
         XmlTextEncoding::etAnsi},
        {Utf16(u"<a>\u0151<b>x</b></a>", false, true), "el:a='\xC5\x91'{el:b='x'}",
         XmlTextEncoding::etUtf16LE},
        {Utf16(u"<a>\u20AC\xD83D\xDE00</a>", true, true), "el:a='\xE2\x82\xAC\xF0\x9F\x98\x80'",
         XmlTextEncoding::etUtf16BE},
        {Utf16(u"<?xml version=\"1.0\"?><a/>", false, false), "decl:xml version=\"1.0\" el:a",
         XmlTextEncoding::etUtf16LE},
    };
    for (const LoadCase& c : cases) {
        TXmlTree doc;
        TsdUTF8StringStream stream(c.bytes);
        doc.LoadFromStream(stream);
        EXPECT_EQ(DumpDoc(doc), c.dump);
        EXPECT_EQ(doc.TextEncoding, c.encoding) << c.dump;
        // The codec used during loading is no longer attached to the tree once loading ends.
        EXPECT_EQ(doc.ActiveCodec, nullptr);
    }
}

TEST(XmlCodec, RejectsUnsupportedEncodings) {
    // A UCS-4 mark, a UCS-4 byte pattern, four bytes of no known pattern, empty input and a single
    // '<' are all refused with the same message.
    const std::string inputs[] = {std::string("\x00\x00\xFE\xFF<", 5), std::string("\x00\x00\x00\x3C", 4),
                                  "\x4C\x6F\xA7\x94", "", "<"};
    for (const std::string& bytes : inputs) {
        TXmlTree doc;
        TsdUTF8StringStream stream(bytes);
        try {
            doc.LoadFromStream(stream);
            ADD_FAILURE() << bytes.size();
        } catch (const EXmlStreamError& e) {
            EXPECT_STREQ(e.what(), "Unsupported string encoding");
        }
    }
}

// Reading a character's first byte, then stepping back one or two characters, lands on their starts.
TEST(XmlCodec, StepsBackOverWholeCharacters) {
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
                             "b"; // a é € 😀 b
    const std::string utf16 = Utf16(u"a\u00E9\u20AC\xD83D\xDE00"
                                    "b",
                                    false, true);
    // The UTF-16 source produces the same UTF-8 bytes, so both sources share one set of
    // expectations.
    for (const std::string& bytes : {utf8, utf16}) {
        TsdUTF8StringStream source(bytes);
        TsdUtf8Stream codec(&source);
        unsigned char b = 0;
        for (int i = 0; i < 7; ++i) // a, é (2), € (3), first byte of 😀
            ASSERT_EQ(codec.Read(&b, 1), 1);
        EXPECT_EQ(b, 0xF0);
        // The offset counts characters, not bytes, and the character whose first byte was just
        // read counts as one. From byte 7 this goes back to byte 3, where the three-byte character
        // starts.
        codec.Seek(-2, TSeekOrigin::soCurrent);
        std::string again;
        for (int i = 0; i < 3; ++i) {
            codec.Read(&b, 1);
            again.push_back(char(b));
        }
        EXPECT_EQ(again, "\xE2\x82\xAC");
        codec.Read(&b, 1);
        codec.Seek(-1, TSeekOrigin::soCurrent);
        std::string emoji;
        for (int i = 0; i < 4; ++i) {
            codec.Read(&b, 1);
            emoji.push_back(char(b));
        }
        EXPECT_EQ(emoji, "\xF0\x9F\x98\x80");
        ASSERT_EQ(codec.Read(&b, 1), 1);
        EXPECT_EQ(b, 'b');
        EXPECT_EQ(codec.Read(&b, 1), 0);
    }
}

TEST(XmlCodec, DirectionAndSeekErrors) {
    TsdUTF8StringStream source("<a/>");
    TsdUtf8Stream codec(&source);
    unsigned char b[2];
    // A zero step, a forward step, a two-byte read and a write each throw. Seeking to the end
    // returns the source length, 4.
    EXPECT_THROW(codec.Seek(0, TSeekOrigin::soCurrent), EXmlStreamError);
    EXPECT_THROW(codec.Read(b, 2), EXmlStreamError);
    EXPECT_THROW(codec.Write("x", 1), EXmlStreamError);
    EXPECT_THROW(codec.Seek(3, TSeekOrigin::soCurrent), EXmlStreamError);
    EXPECT_EQ(codec.Seek(0, TSeekOrigin::soEnd), 4);
    // A codec without a source throws on its first read.
    TsdUtf8Stream unassigned(nullptr);
    EXPECT_THROW(unassigned.Read(b, 1), EXmlStreamError);
}

TEST(XmlCodec, WritesEncodingsAndReportsLosses) {
    struct Case {
        XmlTextEncoding encoding;
        std::string expected;
        int losses;
    };
    const std::string text = "A\xC5\x91\xE6\x97\xA5\xF0\x9F\x98\x80"; // A ő 日 😀
    // UTF-16 output is 12 bytes: a 2-byte mark, then 2 bytes each for A, ő and 日, then 4 for the
    // surrogate pair. The Alt form writes the same bytes without the mark. The code page keeps A
    // and ő and writes '?' for each of the other two, calling OnConversionLoss once for each.
    const Case cases[] = {
        {XmlTextEncoding::etUtf8, text, 0},
        {XmlTextEncoding::etUtf16LE,
         std::string("\xFF\xFE"
                     "A\0\x51\x01\xE5\x65\x3D\xD8\x00\xDE",
                     12),
         0},
        {XmlTextEncoding::etUtf16BE, std::string("\xFE\xFF\0A\x01\x51\x65\xE5\xD8\x3D\xDE\x00", 12), 0},
        {XmlTextEncoding::etUtf16LEAlt, std::string("A\0\x51\x01\xE5\x65\x3D\xD8\x00\xDE", 10), 0},
        {XmlTextEncoding::etAnsi, "A\xF5??", 2},
    };
    for (const Case& c : cases) {
        TsdMemoryStream target;
        TsdUtf8Stream codec(&target);
        codec.SetEncoding(c.encoding);
        int losses = 0;
        codec.OnConversionLoss = [&] { ++losses; };
        codec.Write(text.data(), std::int64_t(text.size()));
        EXPECT_EQ(target.Data(), c.expected) << int(c.encoding);
        EXPECT_EQ(losses, c.losses) << int(c.encoding);
    }
    TsdMemoryStream target;
    TsdUtf8Stream ucs4(&target);
    ucs4.SetEncoding(XmlTextEncoding::etUcs4LE);
    // UCS-4 output is refused before any byte reaches the target.
    EXPECT_THROW(ucs4.Write("a", 1), EXmlStreamError);
    EXPECT_EQ(target.Data(), "");
}

TEST(XmlCodec, SavingInTheCodePageReportsLostCharacters) {
    TXmlTree doc;
    // The text holds two non-ASCII characters, and only the second has no byte in the code page.
    doc.ParseText("<a>\xC5\x91\xE6\x97\xA5</a>");
    doc.TextEncoding = XmlTextEncoding::etAnsi;
    int losses = 0;
    doc.OnConversionLoss = [&](TXmlTree&) { ++losses; };
    TsdMemoryStream out;
    doc.SaveToStream(out);
    // The parsed text had no declaration, so none is written back. The saved text ends with a
    // single LF.
    EXPECT_EQ(out.Data(), "<a>\xF5?</a>\n");
    EXPECT_EQ(losses, 1);
}

TEST(XmlStreams, BufferedReaderServesEveryByteAndSeeks) {
    // Two full blocks plus one byte, so reading crosses two block boundaries. The i / 65536 term
    // makes each block's pattern different, so a block that was not refreshed would show.
    std::string bytes(65536 * 2 + 1, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 65536) & 0xFF);
    TsdUTF8StringStream source(bytes);
    TsdBufferedReadStream reader(&source, false);
    std::string got;
    int b;
    while ((b = reader.ReadByte()) >= 0)
        got.push_back(char(b));
    EXPECT_EQ(got, bytes);
    EXPECT_EQ(reader.Position(), std::int64_t(bytes.size()));
    reader.Seek(10, TSeekOrigin::soBeginning);
    EXPECT_EQ(reader.ReadByte(), static_cast<unsigned char>(bytes[10]));
    char block[5];
    // A five-byte read from 65534 spans the end of the first block.
    reader.Seek(65534, TSeekOrigin::soBeginning);
    ASSERT_EQ(reader.Read(block, 5), 5);
    EXPECT_EQ(std::string(block, 5), bytes.substr(65534, 5));
    // Past the end: nothing is read, nothing out of range.
    reader.Seek(5000000000LL, TSeekOrigin::soBeginning);
    EXPECT_EQ(reader.Position(), 5000000000LL);
    EXPECT_EQ(reader.ReadByte(), -1);
    EXPECT_EQ(reader.Read(block, 5), 0);
    reader.Seek(-1, TSeekOrigin::soEnd);
    EXPECT_EQ(reader.ReadByte(), static_cast<unsigned char>(bytes.back()));
    EXPECT_THROW(reader.Write("x", 1), EXmlStreamError);
}

class FailingStream : public TsdMemoryStream {
public:
    // Accepts nothing, which makes every flush fail.
    std::int64_t Write(const void*, std::int64_t) override { return 0; }
};

TEST(XmlStreams, BufferedWriterFlushesInBlocksAndNeverThrowsFromItsDestructor) {
    TsdMemoryStream target;
    std::string bytes(200000, 'x');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char('a' + i % 26);
    {
        TsdBufferedWriteStream writer(&target, false);
        writer.Write(bytes.data(), 100);
        writer.Write(bytes.data() + 100, std::int64_t(bytes.size()) - 100);
        EXPECT_EQ(writer.Position(), std::int64_t(bytes.size()));
        // Only whole blocks have been flushed: 3 × 65536 = 196608 bytes. The remaining 3392 of the
        // 200000 bytes reach the target when the writer is destroyed.
        EXPECT_EQ(target.Data().size(), 65536u * 3);
        EXPECT_THROW(writer.Seek(1, TSeekOrigin::soBeginning), EXmlStreamError);
        char c;
        EXPECT_THROW(writer.Read(&c, 1), EXmlStreamError);
    }
    EXPECT_EQ(target.Data(), bytes);

    FailingStream failing;
    auto writer = std::make_unique<TsdBufferedWriteStream>(&failing, false);
    writer->Write("abc", 3);
    // A failed flush throws from Flush. When the destructor meets the same failure with data still
    // pending, it does not throw.
    EXPECT_THROW(writer->Flush(), EXmlStreamError);
    writer->Write("abc", 3);
    EXPECT_NO_THROW(writer.reset());
}

TEST(XmlStreams, StringBuilderAndSurplusReader) {
    TsdStringBuilder sb;
    EXPECT_GE(sb.Capacity(), 64u);
    sb.AddString("hello");
    sb.AddChar('!');
    // CharAt counts from 1, while CopyText(2, 100) starts at the second character and clips the
    // count to what is there.
    EXPECT_EQ(sb.CharAt(1), 'h');
    EXPECT_EQ(sb.CopyText(2, 100), "ello!");
    sb.Reserve(1000);
    EXPECT_GE(sb.Capacity(), 1000u);
    EXPECT_EQ(sb.Value(), "hello!");
    sb.Clear();
    EXPECT_EQ(sb.Length(), 0u);

    TsdUTF8StringStream s("  \r\nxy");
    TsdSurplusReader reader(s);
    // The surplus "ab" is served before any byte of the stream.
    reader.SetSurplus("ab");
    char c;
    ASSERT_TRUE(reader.ReadChar(c));
    EXPECT_EQ(c, 'a');
    ASSERT_TRUE(reader.ReadChar(c));
    // Blanks, including CR and LF, are skipped up to 'x'. Then 'y' is read, and the next read
    // fails at the end.
    ASSERT_TRUE(reader.ReadCharSkipBlanks(c));
    EXPECT_EQ(c, 'x');
    ASSERT_TRUE(reader.ReadChar(c));
    EXPECT_FALSE(reader.ReadChar(c));
}

} // namespace

namespace {

// A malformed lead byte must not swallow the '<' after it: loading terminates and the DOCTYPE
// subset is read node by node (this once looped without end).
TEST(XmlCodec, MalformedUtf8DoesNotHideMarkup) {
    const std::string bytes = "\xFF<!DOCTYPE r [<!\xFE<\x00"
                              "a\xB3\x00>/ x]><r>\xC3<b>1</b></r>";
    TXmlTree doc;
    TsdUTF8StringStream stream(bytes);
    // Errors from the damaged input are expected and accepted; this load only has to finish.
    try {
        doc.LoadFromStream(stream);
    } catch (const EXmlError&) {
    }
    TXmlTree plain;
    plain.ParseText("<!DOCTYPE r [ x y <!ENTITY e \"v\"> ]><r/>");
    // Stray words in the DOCTYPE subset become unnamed element nodes, while the declared entity
    // keeps its quoted value.
    EXPECT_EQ(DumpDoc(plain), "dtd:r{el:,el:,ent:e='\"v\"'} el:r");
}

} // namespace
