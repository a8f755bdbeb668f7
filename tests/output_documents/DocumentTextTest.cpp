// Values going into layout documents: escaped, and cleaned of what XML cannot carry.
#include "output/documents/DocumentText.h"
#include "output/tableprinter/TableLayoutDocument.h"

#include <QString>

#include <gtest/gtest.h>

namespace fluvora {
namespace {

struct TextCase {
    const char* name;
    std::string in;
    std::string out;
};

TEST(XmlText, EscapesMarkupAndDropsWhatXmlForbids) {
    const std::vector<TextCase> cases = {
        {"markup", "Kovács & Társa <Kft>", "Kovács &amp; Társa &lt;Kft&gt;"},
        {"quotes", R"(5" 'x')", "5&quot; &apos;x&apos;"},
        {"controls",
         std::string("a\x01"
                     "b\x1f"
                     "c\x7f",
                     6) +
             std::string(1, '\0') + "d",
         std::string("abc\x7f"
                     "d")},
        {"line breaks and tab", "one\r\ntwo\tthree\n", "one\r\ntwo\tthree\n"},
        {"non-characters",
         "x\xEF\xBF\xBE"
         "y\xEF\xBF\xBF"
         "z",
         "xyz"},
        {"multi-byte kept", "Győr ő € 𝄞", "Győr ő € 𝄞"},
        {"Windows-1250 bytes",
         "Kov\xE1"
         "cs \x8A",
         "Kovács Š"},
        {"truncated sequence", "ab\xC5", "abĹ"},
        {"encoded surrogate", "\xED\xA0\x80", "í\xC2\xA0€"},
        {"overlong form", "\xC0\xBC", "ŔĽ"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(XmlText(c.in), c.out) << c.name;
}

// Whatever bytes a database field holds, the cell text parses and reads back as what was kept.
TEST(XmlText, EveryByteValueGivesACellTheParserAccepts) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    all += "\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tables><table borderWidth=\"1\" "
                            "width=\"100\"><row><col width=\"0\">" +
                            XmlText(all) + "</col></row></table></tables>";
    // Read as the table printer reads it: the text of the one col of the one row of the one table.
    const LayoutXml parsed = LayoutXml::Parse(QByteArray::fromStdString(doc));
    const LayoutXml::Node& table = parsed.At(parsed.Root().children.at(0));
    const LayoutXml::Node& row = parsed.At(table.children.at(0));
    const LayoutXml::Node& col = parsed.At(row.children.at(0));
    ASSERT_TRUE(col.hasText);
    const QString text = QString::fromStdString(col.text);
    // The reader turns the line breaks into line feeds; everything else comes back as kept.
    QString kept = QString::fromStdString(XmlSafeText(all));
    kept.replace("\r\n", "\n").replace('\r', '\n');
    EXPECT_EQ(text, kept);
    EXPECT_TRUE(text.contains(QString::fromUtf8("€😀")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("ő")));
    EXPECT_FALSE(text.contains(QChar(0x01)));
}

} // namespace
} // namespace fluvora
