/*
 * Tests that the table printer turns a layout document into its page tree. One table of documents
 * sorts inputs into accepted, rejected or not XML; the other tests check length and colour
 * parsing, how attributes are inherited through rows and columns, one page per table, how pictures
 * are loaded and scaled, and the on-the-fly picture event. Each test uses a fresh Fixture. Its
 * printer gets the document through SetTableDef and has to parse it when PageCount is called, and
 * Page, WorkRect and DrawPage are then read from that same printer.
 */
#include "output/tableprinter/LayoutValues.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TableLayoutDocument.h"
#include "output/tableprinter/TablePrinter.h"
#include "support/TempDir.h"
#include "tests/output/OutputFakes.h"

#include <QImage>
#include <gtest/gtest.h>

namespace fluvora {
namespace {

using test::FakeMeasurer;
using test::FixedMetrics;

// The three results a load can have. A vocabulary error (ETPTableDef) is kept apart from an XML
// syntax error (ETPXmlSyntax), so a case can say which one it expects.
enum class Outcome { Accepted, Rejected, NotXml };

// Lets gtest print an Outcome by name when EXPECT_EQ on two outcomes fails.
std::ostream& operator<<(std::ostream& os, Outcome o) {
    return os << (o == Outcome::Accepted ? "accepted" : o == Outcome::Rejected ? "rejected" : "not XML");
}

// The printer is initialised from metrics and measurer, and members are built in declaration
// order. So both must stay declared above it, or the printer would receive objects not yet
// constructed.
struct Fixture {
    FixedMetrics metrics = FixedMetrics::A4();
    FakeMeasurer measurer;
    TTablePrinter printer{metrics, measurer};

    // Prepends an XML declaration and hands the printer the document, then forces parsing through
    // PageCount. Any exception other than the two caught here passes up and fails the test.
    Outcome Load(const std::string& document) {
        printer.SetTableDef({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", document});
        try {
            printer.PageCount();
            return Outcome::Accepted;
        } catch (const ETPTableDef&) {
            return Outcome::Rejected;
        } catch (const ETPXmlSyntax&) {
            return Outcome::NotXml;
        }
    }
};

// The opening tag most cases share. It carries the two attributes a table cannot do without, as
// the cases without borderWidth and without width show.
const char* const kTable = R"(<table borderWidth="0.25mm" width="100%">)";

// Wraps body in a one-table document, so a case only spells out its rows.
std::string InTable(const std::string& body) {
    return std::string("<tables>") + kTable + body + "</table></tables>";
}

// One case: a label printed on failure, the document and the expected result.
struct DocumentCase {
    const char* what;
    std::string document;
    Outcome outcome;
};

// Each case gets its own Fixture, so nothing one load leaves behind can affect the next.
TEST(TableLayoutDocument, AcceptsAndRejectsAsTheVocabularySays) {
    test::TempDir dir;
    // A real 4 x 4 PNG for the file picture case. The junk file has a .png name but holds no
    // image, so only reading its contents can reject it.
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    const std::string pngPath = dir.file("logo.png").string();
    ASSERT_TRUE(png.save(QString::fromStdString(pngPath)));
    const std::string junkPath = dir.write("junk.png", "not a picture").string();
    // A valid one-column row. It is placed on both sides of the comment and of the processing
    // instruction, so only the node between the rows can cause the rejection.
    const std::string row = R"(<row><col width="0">x</col></row>)";
    // Accepted cases come first, then rejected ones, then malformed XML. Width 100.1% is just past
    // the page, and borderWidth 49 (bare numbers are layout pixels) is one above the 48 that
    // CreateTableCell allows. Two attributes differing only in case reject, although names
    // otherwise match in any case.
    const DocumentCase cases[] = {
        // accepted
        {"an empty table", "<tables>" + std::string(kTable) + "</table></tables>", Outcome::Accepted},
        {"names and keywords in any case",
         R"(<TABLES><Table BorderWidth="2PX" WIDTH="50%" hAlign="CENTER" BorderLeft="No"><ROW><Col Width="10MM">a</Col></ROW></Table></TABLES>)",
         Outcome::Accepted},
        {"lengths in mm, px, per cent and bare pixels",
         InTable(
             R"(<row minHeight="2.5mm" lineSpace="3px" padding="4"><col width="25%"/><col width="300px"/><col width="10.5mm"/><col width="0"/></row>)"),
         Outcome::Accepted},
        {"one automatic column takes the rest", InTable(R"(<row><col width="30%"/><col width="0"/></row>)"),
         Outcome::Accepted},
        {"per-cent columns inside an automatic column",
         InTable(
             R"(<row><col width="0"><row><col width="50%"/><col width="0"/></row></col><col width="40%"/></row>)"),
         Outcome::Accepted},
        {"colours in either case",
         InTable(R"(<row bgColor="#A0b0C0" borderColor="#ffffff" fontColor="#000000">)" +
                 std::string(R"(<col width="0"/></row>)")),
         Outcome::Accepted},
        {"an empty value counts as absent", InTable(R"(<row bgColor="" fontSize=""><col width="0"/></row>)"),
         Outcome::Accepted},
        {"a negative padding", InTable(R"(<row padding="-5px"><col width="0"/></row>)"), Outcome::Accepted},
        {"a text and nested rows in one column",
         InTable(R"(<row><col width="0">lost<row><col width="0">kept</col></row></col></row>)"),
         Outcome::Accepted},
        {"a file picture",
         InTable(R"(<row><col width="0" picture="file://)" + pngPath +
                 R"(" pictureDPI="300" pictureMode="Stretch"/></row>)"),
         Outcome::Accepted},
        {"an unregistered built-in picture",
         InTable(R"(<row><col width="0" picture="res://nothing.png"/></row>)"), Outcome::Accepted},
        {"an on-the-fly picture", InTable(R"(<row><col width="0" picture="onfly://chart"/></row>)"),
         Outcome::Accepted},
        {"any other picture URI", InTable(R"(<row><col width="0" picture="http://example/x.png"/></row>)"),
         Outcome::Accepted},
        {"a picture on the table",
         R"(<tables><table borderWidth="1" width="100%" picture="res://x"/></tables>)", Outcome::Accepted},
        {"a comment before the document element",
         "<!-- note --><tables>" + std::string(kTable) + "</table></tables>", Outcome::Accepted},
        {"lines kept whole on a table, a row and a column",
         R"(<tables><table borderWidth="1" width="100%" singleLine="no"><row SingleLine="YES"><col width="0" singleline="No"/></row></table></tables>)",
         Outcome::Accepted},
        {"unknown attributes are ignored",
         InTable(R"(<row colour="blue"><col width="0" borderWidth="x"/></row>)"), Outcome::Accepted},
        // rejected
        {"another document element", "<table borderWidth=\"1\" width=\"100%\"/>", Outcome::Rejected},
        {"a row under tables", "<tables><row/></tables>", Outcome::Rejected},
        {"text under tables", "<tables>text" + std::string(kTable) + "</table></tables>", Outcome::Rejected},
        {"a column directly in a table", InTable(R"(<col width="0"/>)"), Outcome::Rejected},
        {"a row in a row", InTable("<row><row/></row>"), Outcome::Rejected},
        {"a second table inside a table",
         InTable("<row><col width=\"0\">" + std::string(kTable) + "</table></col></row>"), Outcome::Rejected},
        {"an element outside the vocabulary", InTable("<cell/>"), Outcome::Rejected},
        {"a comment between rows", InTable(row + "<!-- x -->" + row), Outcome::Rejected},
        {"a CDATA section as text", InTable(R"(<row><col width="0"><![CDATA[x]]></col></row>)"),
         Outcome::Rejected},
        {"a processing instruction", InTable(row + "<?page break?>"), Outcome::Rejected},
        {"text on a row", InTable(R"(<row>text<col width="0"/></row>)"), Outcome::Rejected},
        {"a picture on a row", InTable(R"(<row picture="res://x"><col width="0"/></row>)"),
         Outcome::Rejected},
        {"no borderWidth", R"(<tables><table width="100%"/></tables>)", Outcome::Rejected},
        {"no table width", R"(<tables><table borderWidth="1"/></tables>)", Outcome::Rejected},
        {"a table wider than the page", R"(<tables><table borderWidth="1" width="100.1%"/></tables>)",
         Outcome::Rejected},
        {"a table of width 0", R"(<tables><table borderWidth="1" width="0"/></tables>)", Outcome::Rejected},
        {"a border too wide for the table", R"(<tables><table borderWidth="49" width="100px"/></tables>)",
         Outcome::Rejected},
        {"a per-cent border width", R"(<tables><table borderWidth="1%" width="100%"/></tables>)",
         Outcome::Rejected},
        {"no column width", InTable("<row><col/></row>"), Outcome::Rejected},
        {"two automatic columns", InTable(R"(<row><col width="0"/><col width="0"/></row>)"),
         Outcome::Rejected},
        {"columns wider than their row", InTable(R"(<row><col width="60%"/><col width="60%"/></row>)"),
         Outcome::Rejected},
        {"a fractional font size", InTable(R"(<row fontSize="9.5"><col width="0"/></row>)"),
         Outcome::Rejected},
        {"a colour of three digits", InTable(R"(<row bgColor="#fff"><col width="0"/></row>)"),
         Outcome::Rejected},
        {"a colour without #", InTable(R"(<row bgColor="ff00ff0"><col width="0"/></row>)"),
         Outcome::Rejected},
        {"a colour with a non-hex digit", InTable(R"(<row bgColor="#gg0000"><col width="0"/></row>)"),
         Outcome::Rejected},
        {"an unknown alignment", InTable(R"(<row hAlign="middle"><col width="0"/></row>)"),
         Outcome::Rejected},
        {"an unknown yes/no word", InTable(R"(<row borderLeft="true"><col width="0"/></row>)"),
         Outcome::Rejected},
        {"an unknown word for keeping lines whole",
         InTable(R"(<row singleLine="true"><col width="0"/></row>)"), Outcome::Rejected},
        {"an unknown picture mode", InTable(R"(<row><col width="0" pictureMode="fit"/></row>)"),
         Outcome::Rejected},
        {"a padding in per cent", InTable(R"(<row padding="5%"><col width="0"/></row>)"), Outcome::Rejected},
        {"a padding wider than the cell", InTable(R"(<row><col width="0" padding="10000px"/></row>)"),
         Outcome::Rejected},
        {"a line space that does not read", InTable(R"(<row lineSpace="1,5mm"><col width="0"/></row>)"),
         Outcome::Rejected},
        {"a picture file that does not exist",
         InTable(R"(<row><col width="0" picture="file://)" + dir.file("none.png").string() + R"("/></row>)"),
         Outcome::Rejected},
        {"a picture file that is no picture",
         InTable(R"(<row><col width="0" picture="file://)" + junkPath + R"("/></row>)"), Outcome::Rejected},
        {"a folder as picture file",
         InTable(R"(<row><col width="0" picture="file://)" + dir.path().string() + R"("/></row>)"),
         Outcome::Rejected},
        {"attributes differing only in case", InTable(R"(<row><col width="10%" WIDTH="20%"/></row>)"),
         Outcome::Rejected},
        // not XML
        {"an unclosed element", "<tables><table borderWidth=\"1\" width=\"100%\">", Outcome::NotXml},
    };
    // A failed load must leave the printer dirty, so the next use parses the definition again
    // rather than keeping the failed result.
    for (const DocumentCase& c : cases) {
        Fixture f;
        EXPECT_EQ(f.Load(c.document), c.outcome) << c.what;
        if (c.outcome != Outcome::Accepted) {
            EXPECT_TRUE(f.printer.Dirty()) << c.what << ": the next use tries again";
        }
    }
}

TEST(TableLayoutDocument, LengthsConvertAtTheLayoutResolution) {
    EXPECT_EQ(ParseLayoutLength("0.25mm", 300, std::nullopt), 3); // RoundHalfUp(2.95)
    EXPECT_EQ(ParseLayoutLength(" 12PX ", 600, std::nullopt), 12);
    EXPECT_EQ(ParseLayoutLength("50%", 600, 1001), 501);
    EXPECT_EQ(ParseLayoutLength("50%", 600, std::nullopt), std::nullopt);
    EXPECT_EQ(ParseLayoutLength("-7", 600, std::nullopt), -7);
    EXPECT_EQ(ParseLayoutLength("1e3", 600, std::nullopt), std::nullopt);
    EXPECT_EQ(ParseLayoutLength("nanmm", 600, std::nullopt), std::nullopt);
    // Colours pack red in the low byte, then green, then blue, so #0a1B2c is 0x0a + 0x1b * 256 +
    // 0x2c * 65536, with hex digits read in either case.
    EXPECT_EQ(ParseLayoutColor("#0a1B2c"), MakeCellColor(0x0a, 0x1b, 0x2c));
    EXPECT_EQ(*ParseLayoutColor("#0a1B2c"), 0x0a + 0x1b * 256u + 0x2c * 65536u);
}

// Values set on the table reach cells two levels down, and the font takes the layout's 600 dpi,
// which the document does not state.
TEST(TableLayoutDocument, TreeFollowsTheDocument) {
    Fixture f;
    ASSERT_EQ(
        f.Load(
            R"(<tables><table borderWidth="2px" width="100%" bgColor="#102030" fontName="Arial Narrow" fontSize="9">
        <row bgColor="" hAlign="right"><col width="0">lost<row><col width="0" fontStyleBold="yes">kept</col></row></col></row>
        </table></tables>)"),
        Outcome::Accepted);
    // Page 0 is the table's root cell. Its children are rows, a row's children are columns, and a
    // column's children are its nested rows.
    const TTableCell& page = f.printer.Page(0);
    EXPECT_EQ(page.Width(), f.printer.WorkRect().width()) << "100% is the available width exactly";
    const TTableCell& row = page.Child(0);
    EXPECT_EQ(row.BgColor, MakeCellColor(0x10, 0x20, 0x30)) << "an empty bgColor keeps the inherited colour";
    EXPECT_EQ(row.HAlign, tchaRight);
    const TTableCell& outer = row.Child(0);
    EXPECT_EQ(outer.Text(), "") << "a column with rows shows only its rows";
    // outer.Child(0) is the nested row, and its first column holds "kept". The outer row's hAlign
    // has reached it through two levels.
    const TTableCell& inner = outer.Child(0).Child(0);
    EXPECT_EQ(inner.Text(), "kept");
    EXPECT_EQ(inner.HAlign, tchaRight);
    EXPECT_EQ(inner.Font().name, "Arial Narrow");
    EXPECT_EQ(inner.Font().size, 9);
    EXPECT_EQ(inner.Font().dpi, 600);
    EXPECT_TRUE(inner.Font().bold);
}

// A row that keeps its lines whole hands the rule to its columns and their rows; a column may give it up.
TEST(TableLayoutDocument, KeepingLinesWholeIsInherited) {
    Fixture f;
    ASSERT_EQ(
        f.Load(InTable(R"(<row singleLine="yes"><col width="30%">1,234,567.00</col>)"
                       R"(<col width="0" singleLine="no"><row><col width="0">notes</col></row></col></row>)"
                       R"(<row><col width="0">free</col></row>)")),
        Outcome::Accepted);
    const TTableCell& page = f.printer.Page(0);
    const TTableCell& kept = page.Child(0);
    // The table sets nothing, so the page is false. The first row's yes reaches its plain column,
    // and the second column's no carries down to its nested column. The second row has no
    // attribute and inherits the table's false.
    EXPECT_FALSE(page.SingleLine);
    EXPECT_TRUE(kept.SingleLine);
    EXPECT_TRUE(kept.Child(0).SingleLine);
    EXPECT_FALSE(kept.Child(1).SingleLine);
    EXPECT_FALSE(kept.Child(1).Child(0).Child(0).SingleLine);
    EXPECT_FALSE(page.Child(1).Child(0).SingleLine);
}

TEST(TableLayoutDocument, EveryTableStartsAPage) {
    Fixture f;
    const std::string table = std::string(kTable) + R"(<row><col width="0">x</col></row></table>)";
    ASSERT_EQ(f.Load("<tables>" + table + "<table borderWidth=\"1\" width=\"50%\"/>" + table + "</tables>"),
              Outcome::Accepted);
    // Three tables make three pages. The middle table, width 50% with no rows, becomes a page with
    // no children.
    EXPECT_EQ(f.printer.PageCount(), 3);
    EXPECT_EQ(f.printer.Page(1).ChildCount(), 0);
}

TEST(TableLayoutDocument, PicturesAreLoadedOnceAndScaledFromTheirResolution) {
    test::TempDir dir;
    QImage png(30, 20, QImage::Format_RGB32);
    png.fill(Qt::blue);
    const std::string path = dir.file("Logo.png").string();
    ASSERT_TRUE(png.save(QString::fromStdString(path)));
    // Each character goes through unsigned char, because std::toupper is undefined for negative
    // char values.
    std::string upper = path;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Fixture f;
    std::vector<std::string> asked;
    f.printer.ResourcePictures = [&](const std::string& name) -> std::optional<QImage> {
        asked.push_back(name);
        return png;
    };
    // The second URI differs in case only (the path is only read for the first), the third is a resource.
    ASSERT_EQ(f.Load(InTable(R"(<row><col width="20%" picture="file://)" + path + R"(" pictureDPI="300"/>)" +
                             R"(<col width="20%" picture="FILE://)" + upper + R"(" pictureDPI="72"/>)" +
                             R"(<col width="0" picture="res://logo.png"/></row>)")),
              Outcome::Accepted);
    const TTableCell& row = f.printer.Page(0).Child(0);
    ASSERT_NE(row.Child(0).Picture(), nullptr);
    // The pointers are equal, so both columns share one loaded picture. Its size comes from the
    // first URI's pictureDPI of 300, not from the second's 72.
    EXPECT_EQ(row.Child(0).Picture(), row.Child(1).Picture());
    EXPECT_EQ(row.Child(0).Picture()->Width(), 60); // 30 pixels at 300 dpi are 60 at 600
    EXPECT_EQ(row.Child(0).Picture()->Height(), 40);
    EXPECT_EQ(asked, std::vector<std::string>{"logo"});
    EXPECT_EQ(row.Child(2).Picture()->Width(), 250); // default 72 dpi: 30 * 600 / 72
}

TEST(TableLayoutDocument, OnTheFlyPicturesAskTheEvent) {
    Fixture f;
    struct Call {
        std::string id;
        int dpi;
        bool onlyNeedsSize;
    };
    std::vector<Call> calls;
    // Fills size when only the size is wanted and the picture otherwise. The 100 x 1000 size is in
    // layout pixels, and the 25 x 250 picture is that height at 150 dpi.
    f.printer.OnDrawPicture = [&](TTablePrinter&, const std::string& id, int dpi, bool onlySize,
                                  std::shared_ptr<CellPicture>& picture, CellSize& size) {
        calls.push_back({id, dpi, onlySize});
        if (onlySize)
            size = CellSize{100, 1000};
        else
            picture = std::make_shared<test::FakePicture>(25, 250);
    };
    ASSERT_EQ(
        f.Load(InTable(
            R"(<row><col width="50%" picture="onfly://chart"/><col width="0" picture="ONFLY://x"/></row>)")),
        Outcome::Accepted);
    // 1000 plus 2 * 6, where 6 matches the table's 0.25mm border at 600 dpi: 0.25 / 25.4 * 600 =
    // 5.9, rounded to 6.
    EXPECT_EQ(f.printer.Page(0).Child(0).Height(f.measurer), 1000 + 2 * 6);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].id, "chart");
    EXPECT_EQ(calls[0].dpi, 600);
    EXPECT_TRUE(calls[0].onlyNeedsSize);
    // Cleared so that only calls made while drawing are checked below. Size requests may still
    // come, and they must stay at 600.
    calls.clear();
    test::RecordingCanvas canvas;
    // The document has one table and so one page; drawing page 1 at 150 dpi must reach its
    // picture.
    f.printer.DrawPage(canvas, 1, 150);
    std::vector<Call> draws;
    for (const Call& c : calls) {
        EXPECT_EQ(c.id, "chart") << "only the lower-case prefix asks";
        if (!c.onlyNeedsSize)
            draws.push_back(c);
        else
            EXPECT_EQ(c.dpi, 600) << "sizes are asked for the layout";
    }
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].dpi, 150);
    ASSERT_EQ(canvas.pictures.size(), 1u);
    EXPECT_EQ(canvas.pictures[0].dst.height(), 250) << "1000 layout pixels at 600 are 250 at 150";
}

} // namespace
} // namespace fluvora
