/*
 * Exercises the report layer: a TRptReport is opened, fed TRptPage trees of panels and items
 * through PrintPage, and closed, and the PDF it writes must satisfy external readers and
 * CheckLayout. Most tests build page, panel and item in that parent order, open the document,
 * print, close, and then inspect the raw bytes or a tool's output. Others cover the rules around
 * that path: setters refusing while open, failed closes leaving the target alone, spooling through
 * a temporary file, parent and picture-type checks, margins, grid cells, fonts and outlines. Tests
 * that need an external tool guard it with REQUIRE_TOOL or HaveTool.
 */
#include "PdfTestSupport.h"
#include "pdf/RptGridPanel.h"
#include "pdf/RptJpegImage.h"
#include "pdf/RptLabel.h"
#include "pdf/RptOutline.h"
#include "pdf/RptShape.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace fluvora::pdf {
namespace {

using test::RunTool;
using test::ToolResult;

// The print preview's road: page W+2 x H+2, panel at (1, 1), unstretched picture item of W x H.
struct PictureRoad {
    // Declared page, panel, image, so they are destroyed in reverse order: the image first, then
    // the panel, then the page.
    TRptPage page;
    TRptLayoutPanel panel;
    TRptJpegImage image;
    // With all margins zero the page is w+2 by h+2, for example 310 x 438 giving 312 x 440, and
    // the panel sits one unit in from the corner, framing the picture.
    PictureRoad(int w, int h) {
        page.SetMarginTop(0);
        page.SetMarginLeft(0);
        page.SetMarginRight(0);
        page.SetMarginBottom(0);
        page.SetBounds(0, 0, w + 2, h + 2);
        panel.SetParent(&page);
        panel.SetBounds(1, 1, w, h);
        image.SetParent(&panel);
        image.SetBounds(0, 0, w, h);
        // Unstretched, the picture is drawn at the item's w x h size; the picture-road test
        // expects this as the "310 0 0 438 1 1 cm" transform.
        image.Stretch = false;
        // Not shared, so each printed page gets its own image object; the three-names check in the
        // picture-road test relies on this.
        image.SharedImage = false;
    }
};

// Every tool a file must satisfy: qpdf's check and poppler's info with nothing on stderr.
void ExpectSoundFile(const std::filesystem::path& file) {
    // qpdf must exit with 0; its stdout and stderr are printed when it does not.
    ToolResult check = RunTool({"qpdf", "--check", file.string()});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    ToolResult info = RunTool({"pdfinfo", file.string()});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_EQ(info.err, "");
    // Adds the byte-level checks of CheckLayout to what the two readers accept.
    EXPECT_TRUE(test::CheckLayout(test::ReadFile(file)).empty());
}

std::string InfoField(const std::string& pdfinfo, const std::string& key) {
    std::smatch m;
    // Matches "key:" at the start of a line and captures the rest of that line after any
    // whitespace. For example, "Pages:   3" gives "3". An absent key returns "<missing>", so a
    // failed comparison shows a readable value.
    std::regex re("(^|\\n)" + key + ":\\s*([^\\n]*)");
    return std::regex_search(pdfinfo, m, re) ? m[2].str() : std::string("<missing>");
}

// A fresh report has a default file name, takes its creation date from the clock at construction,
// has an empty modification date, and refuses to close or print before OpenDocument.
TEST(RptReport, DefaultsAndTheConstructionDate) {
    TRptReport report(test::FixedDate);
    EXPECT_EQ(report.FileName, "default.pdf");
    EXPECT_EQ(report.CreationDate(), test::FixedDate());
    EXPECT_EQ(report.ModDate(), TPdfDateTime{});
    EXPECT_FALSE(report.IsOpen());
    try {
        report.CloseDocument();
        FAIL();
    } catch (const EPdfInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "document is null..");
    }
    TRptPage page;
    EXPECT_THROW(report.PrintPage(page), EPdfInvalidOperation);
}

TEST(RptReport, PropertySettersRefuseWhileOpen) {
    TRptReport report(test::FixedDate);
    report.SetTitle("Before");
    report.OpenDocument();
    // Each setter is tried while the document is open. Each must throw its own message, and none
    // may change the property, as the Title check after the loop confirms.
    const std::vector<std::pair<std::function<void()>, std::string>> setters = {
        {[&] { report.SetAuthor("x"); }, "SetAuthor --invalid operation."},
        {[&] { report.SetCreationDate({}); }, "SetCreationDate --invalid operation."},
        {[&] { report.SetCreator("x"); }, "SetCreator --invalid operation."},
        {[&] { report.SetKeywords("x"); }, "SetKeyWords --invalid operation."},
        {[&] { report.SetModDate({}); }, "SetModDate --invalid operation."},
        {[&] { report.SetSubject("x"); }, "SetSubject --invalid operation."},
        {[&] { report.SetTitle("x"); }, "SetTitle --invalid operation."},
        {[&] { report.SetPageLayout(TPdfPageLayout::plOneColumn); }, "SetPageLayout --invalid operation."},
        {[&] { report.SetPageMode(TPdfPageMode::pmUseThumbs); }, "SetPageMode --invalid operation."},
        {[&] { report.SetNonFullScreenPageMode(TPdfPageMode::pmUseThumbs); },
         "SetNonFullScreenPageMode --invalid operation."},
        {[&] { report.SetUseOutlines(true); }, "SetUseOutlines --invalid operation."},
        {[&] { report.SetViewerPreference({TPdfViewerPreference::vpFitWindow}); },
         "SetViewerPreference --invalid operation."},
    };
    for (const auto& [set, message] : setters) {
        try {
            set();
            ADD_FAILURE() << message << " was accepted";
        } catch (const EPdfInvalidOperation& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    EXPECT_EQ(report.Title(), "Before");
    try {
        // With outlines left off before opening, GetOutlineRoot refuses as well.
        report.GetOutlineRoot();
        FAIL();
    } catch (const EPdfInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "GetOutlineRoot --invalid operation.");
    }
    TPdfDoc* first = report.Document();
    // Opening again while already open is accepted and leaves a document at page 0.
    report.OpenDocument();
    EXPECT_NE(report.Document(), nullptr);
    EXPECT_EQ(report.PageNumber(), 0);
    (void)first;
}

TEST(RptReport, PictureRoadWritesOnePagePerPictureThatEveryReaderAccepts) {
    for (const char* tool : {"qpdf", "pdfinfo", "pdffonts", "pdfimages", "pdftoppm"})
        REQUIRE_TOOL(tool);
    fluvora::test::TempDir dir;
    // With the one-unit frame on each side, these sizes give the 312 x 440 MediaBox checked below.
    const int w = 310, h = 438;
    TRptReport report(test::FixedDate);
    report.FileName = dir.file("road.pdf").string();
    PictureRoad road(w, h);
    report.OpenDocument();
    std::vector<std::string> jpegs;
    for (int i = 0; i < 3; ++i) {
        // Qualities 80, 81 and 82 make the three JPEGs differ, so each extracted image can be
        // matched to its page.
        TPdfJpegPicture picture = test::TestJpeg(w, h, 80 + i);
        jpegs.push_back(picture.Bytes());
        // The item is given a local's address. PrintPage uses it within the same iteration, before
        // the picture goes out of scope.
        road.image.SetPicture(&picture);
        report.PrintPage(road.page);
    }
    EXPECT_EQ(report.PageNumber(), 3);
    report.CloseDocument();
    EXPECT_FALSE(report.IsOpen());

    const auto file = dir.file("road.pdf");
    ExpectSoundFile(file);
    const std::string bytes = test::ReadFile(file);
    EXPECT_NE(bytes.find("/MediaBox [0 0 312 440 ]"), std::string::npos);
    // The content clips to the panel rectangle at (1,1), then scales the unit image to 310 x 438
    // at the same offset.
    EXPECT_NE(bytes.find("q\n1 1 310 438 re\nW\nn\n310 0 0 438 1 1 cm\n/RptJpegImage"), std::string::npos);
    EXPECT_NE(bytes.find("/PageMode /UseNone\r\n/PageLayout /SinglePage\r\n"), std::string::npos);
    // The Info keys appear in this fixed order. ModDate was never set, yet it is written with the
    // same clock value as CreationDate.
    std::regex infoOrder("/Producer \\(Fluvora Pdf version 0\\.9\\)\r\n/Author \\(\\)\r\n/CreationDate "
                         "\\(D:20240102030405\\)\r\n"
                         "/Creator \\(\\)\r\n/Keywords \\(\\)\r\n/Subject \\(\\)\r\n/Title "
                         "\\(\\)\r\n/ModDate \\(D:20240102030405\\)\r\n");
    EXPECT_TRUE(std::regex_search(bytes, infoOrder));
    std::set<std::string> names;
    // Collects distinct image names; unshared items should give one per page.
    std::regex nameRe("/Name /(RptJpegImage\\d+)");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), nameRe); it != std::sregex_iterator();
         ++it)
        names.insert((*it)[1].str());
    EXPECT_EQ(names.size(), 3u) << "each page's picture under its own name";

    ToolResult info = RunTool({"pdfinfo", file.string()});
    EXPECT_EQ(InfoField(info.out, "Pages"), "3");
    EXPECT_EQ(InfoField(info.out, "Page size"), "312 x 440 pts");
    EXPECT_EQ(InfoField(info.out, "Producer"), "Fluvora Pdf version 0.9");
    EXPECT_EQ(InfoField(info.out, "PDF version"), "1.2");

    ToolResult fonts = RunTool({"pdffonts", file.string()});
    EXPECT_EQ(fonts.err, "");
    EXPECT_TRUE(std::regex_search(fonts.out, std::regex("\\nHelvetica +Type 1 +WinAnsi +no +no +no")))
        << fonts.out;

    ToolResult list = RunTool({"pdfimages", "-list", file.string()});
    EXPECT_EQ(list.err, "");
    // A pdfimages -list row: page, number, type, size, colour space, components, bits, encoding
    // and interpolation. The page number must be a single digit.
    std::regex imageLine("\\n +(\\d) +\\d+ image +310 +438 +rgb +3 +8 +jpeg +no");
    int lines = 0;
    for (auto it = std::sregex_iterator(list.out.begin(), list.out.end(), imageLine);
         it != std::sregex_iterator(); ++it)
        ++lines;
    EXPECT_EQ(lines, 3) << list.out;

    // -j writes JPEG streams as img-000.jpg, img-001.jpg and so on in page order, and each is
    // compared byte for byte with what was encoded.
    ToolResult extract = RunTool({"pdfimages", "-j", file.string(), dir.file("img").string()});
    EXPECT_EQ(extract.exitCode, 0);
    EXPECT_EQ(extract.err, "");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(test::ReadFile(dir.file("img-00" + std::to_string(i) + ".jpg")),
                  jpegs[static_cast<std::size_t>(i)])
            << "the JPEG bytes go into the file unchanged";

    // Renders page 2 alone at 72 dpi, where one PDF unit is one pixel, so the PPM must be exactly
    // the page size.
    ToolResult render = RunTool({"pdftoppm", "-r", "72", "-f", "2", "-l", "2", "-singlefile", file.string(),
                                 dir.file("page").string()});
    EXPECT_EQ(render.err, "");
    test::Ppm ppm = test::ReadPpm(dir.file("page.ppm"));
    ASSERT_EQ(ppm.width, w + 2);
    ASSERT_EQ(ppm.height, h + 2);
    auto source = test::TestPixels(w, h);
    // The sample points sit away from the colour edges: both top corners, the centre square, and
    // both bottom corners. Each is shifted by the one-pixel frame and allowed 24 levels of JPEG
    // error.
    for (auto [x, y] : {std::pair{20, 20}, {290, 20}, {155, 219}, {20, 410}, {290, 410}}) {
        auto got = ppm.At(x + 1, y + 1);
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c],
                        source[(static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * 3 + c], 24)
                << x << "," << y;
    }
}

// A 210 x 297 mm page becomes 595 x 842 points, and a stretched picture is scaled to cover it
// whole.
TEST(RptReport, PaperSizedPageStretchesThePictureToA4) {
    for (const char* tool : {"qpdf", "pdfinfo", "pdftoppm"})
        REQUIRE_TOOL(tool);
    fluvora::test::TempDir dir;
    TRptReport report(test::FixedDate);
    report.FileName = dir.file("a4.pdf").string();
    TRptPage page;
    page.SetPaperSizeMM(210, 297);
    TRptLayoutPanel panel;
    panel.SetParent(&page);
    panel.SetBounds(0, 0, page.Width(), page.Height());
    TRptJpegImage image;
    image.SetParent(&panel);
    image.SetBounds(0, 0, page.Width(), page.Height());
    image.Stretch = true;
    image.SharedImage = false;
    TPdfJpegPicture picture = test::TestJpeg(620, 877, 90); // 75 dpi
    image.SetPicture(&picture);
    report.OpenDocument();
    report.PrintPage(page);
    report.CloseDocument();
    const auto file = dir.file("a4.pdf");
    ExpectSoundFile(file);
    EXPECT_EQ(InfoField(RunTool({"pdfinfo", file.string()}).out, "Page size"), "595 x 842 pts (A4)");
    EXPECT_NE(test::ReadFile(file).find("595 0 0 842 0 0 cm"), std::string::npos);
    RunTool({"pdftoppm", "-r", "36", "-singlefile", file.string(), dir.file("a4").string()});
    test::Ppm ppm = test::ReadPpm(dir.file("a4.ppm"));
    ASSERT_GT(ppm.width, 0);
    // Samples by fraction of the rendered size, so the check does not depend on the exact pixel
    // count at 36 dpi.
    auto expectColour = [&](double fx, double fy, std::array<int, 3> colour) {
        auto got = ppm.At(static_cast<int>(fx * ppm.width), static_cast<int>(fy * ppm.height));
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], colour[c], 30) << fx << "," << fy;
    };
    // Top-left lies in the red half, bottom-right in the blue half, and the middle in the green
    // square.
    expectColour(0.1, 0.1, {220, 20, 20});
    expectColour(0.9, 0.9, {20, 20, 220});
    expectColour(0.5, 0.5, {0, 200, 0});
}

// An open report with no pages cannot close: the error keeps the old file's bytes and leaves the
// document open.
TEST(RptReport, AFailedCloseKeepsTheOldFileAndTheDocument) {
    fluvora::test::TempDir dir;
    const auto target = dir.write("keep.pdf", "OLD CONTENT");
    TRptReport report(test::FixedDate);
    report.FileName = target.string();
    report.OpenDocument();
    try {
        report.CloseDocument();
        FAIL();
    } catch (const EPdfInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "GetPage --the Page is nil");
    }
    EXPECT_EQ(test::ReadFile(target), "OLD CONTENT") << "a document without pages never destroys a file";
    EXPECT_TRUE(report.IsOpen());

    // With one page printed, a target in a missing folder fails with EPdfFileError and again keeps
    // the document open, so the same document can be written once FileName points somewhere
    // writable.
    TRptPage page;
    report.PrintPage(page);
    report.FileName = (dir.path() / "missing-folder" / "x.pdf").string();
    EXPECT_THROW(report.CloseDocument(), EPdfFileError);
    EXPECT_TRUE(report.IsOpen()) << "the document stays open after a failed write";

    report.FileName = target.string();
    report.CloseDocument();
    EXPECT_EQ(test::ReadFile(target).rfind("%PDF-1.2 \r\n", 0), 0u);
    std::size_t leftovers = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        leftovers += e.path().filename().string().rfind(".keep.pdf.", 0) == 0;
    EXPECT_EQ(leftovers, 0u) << "no temporary file stays behind";
}

// Names in the folder of the temporary files a write leaves while it runs (".name.XXXXXX").
std::vector<std::string> TemporaryFiles(const std::filesystem::path& dir) {
    // Counts every name starting with a dot, not only those belonging to one target file.
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind(".", 0) == 0)
            out.push_back(e.path().filename().string());
    return out;
}

TEST(RptReport, ASpooledReportLetsEachPictureGoOnceItsPageIsAdded) {
    for (const char* tool : {"qpdf", "pdfinfo", "pdfimages"})
        REQUIRE_TOOL(tool);
    fluvora::test::TempDir dir;
    const int w = 310, h = 438;
    // Writes the same three pages twice: once holding everything in memory, and once spooling to a
    // temporary file beside the target.
    for (const bool spool : {false, true}) {
        const auto file = dir.file(spool ? "spooled.pdf" : "held.pdf");
        TRptReport report(test::FixedDate);
        report.FileName = file.string();
        report.SpoolToFile = spool;
        PictureRoad road(w, h);
        report.OpenDocument();
        std::vector<std::string> jpegs;
        for (int i = 0; i < 3; ++i) {
            auto picture = std::make_unique<TPdfJpegPicture>(test::TestJpeg(w, h, 80 + i));
            // A shared handle to the JPEG bytes, kept so its use count shows whether anything
            // besides the test still holds them after printing.
            const std::shared_ptr<const std::string> bytes = picture->SharedBytes();
            jpegs.push_back(*bytes);
            // The item takes ownership of the picture. Clearing it after printing drops the item's
            // hold, leaving only the test and possibly the document.
            road.image.SetPicture(std::move(picture));
            report.PrintPage(road.page);
            road.image.SetPicture(nullptr);
            // Held by this test alone once the spooled document wrote it; by the document as well otherwise.
            EXPECT_EQ(bytes.use_count() == 1, spool) << "page " << i + 1;
        }
        // While the document grows, the target is not there yet; its temporary file is, when spooling.
        EXPECT_FALSE(std::filesystem::exists(file));
        // Exactly one temporary file exists while spooling, and none when the document is held in
        // memory.
        EXPECT_EQ(TemporaryFiles(dir.path()).size(), spool ? 1u : 0u);
        report.CloseDocument();
        EXPECT_FALSE(report.IsOpen());
        // Closing renames or removes the temporary file; either way, none remains.
        EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
        ExpectSoundFile(file);
        EXPECT_EQ(InfoField(RunTool({"pdfinfo", file.string()}).out, "Pages"), "3");
        ToolResult extract =
            RunTool({"pdfimages", "-j", file.string(), dir.file(spool ? "s" : "h").string()});
        EXPECT_EQ(extract.exitCode, 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                test::ReadFile(dir.file(std::string(spool ? "s" : "h") + "-00" + std::to_string(i) + ".jpg")),
                jpegs[static_cast<std::size_t>(i)]);
    }
}

// Spooling opens the target's temporary file at OpenDocument, so a bad path fails there.
// AbandonDocument drops the spool, and a later close still writes normally.
TEST(RptReport, ASpooledReportFailsEarlyAndAnAbandonedOneLeavesTheOldFile) {
    fluvora::test::TempDir dir;
    TRptReport report(test::FixedDate);
    report.SpoolToFile = true;
    // A target that cannot be written fails before any page is made.
    report.FileName = (dir.path() / "missing-folder" / "x.pdf").string();
    try {
        report.OpenDocument();
        FAIL();
    } catch (const EPdfFileError& e) {
        // Only the start of the message, with the quoted file name, is checked; the rest may vary.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot write file \"" + report.FileName + "\". ", 0), 0u)
            << e.what();
    }
    EXPECT_FALSE(report.IsOpen());
    // Abandoned half way: the old file keeps its bytes and the temporary file goes.
    const auto target = dir.write("keep.pdf", "OLD CONTENT");
    report.FileName = target.string();
    PictureRoad road(20, 20);
    report.OpenDocument();
    TPdfJpegPicture picture = test::TestJpeg(20, 20, 90);
    road.image.SetPicture(&picture);
    report.PrintPage(road.page);
    EXPECT_EQ(TemporaryFiles(dir.path()).size(), 1u);
    // Abandoning closes without writing: the temporary file is removed and the target keeps its
    // old bytes.
    report.AbandonDocument();
    EXPECT_FALSE(report.IsOpen());
    EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
    EXPECT_EQ(test::ReadFile(target), "OLD CONTENT");
    // A spooled document is saved into its own spool only.
    report.OpenDocument();
    report.PrintPage(road.page);
    TPdfOutput other;
    // While spooling, saving the document into any other stream throws.
    EXPECT_THROW(report.Document()->SaveToStream(other), EPdfInvalidOperation);
    report.CloseDocument();
    EXPECT_EQ(test::ReadFile(target).rfind("%PDF-1.2 \r\n", 0), 0u);
    EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
}

TEST(RptReport, InformationComesFromThePropertiesWithTheirDates) {
    fluvora::test::TempDir dir;
    // The clock lambda supplies only the modification date here; the creation date set below
    // replaces the clock's value.
    TRptReport report([] { return TPdfDateTime{2025, 6, 7, 8, 9, 10}; });
    report.FileName = dir.file("info.pdf").string();
    // The literal is split so the c after the hex escape is not read as another hex digit.
    report.SetAuthor("Kov\xC3\xA1"
                     "cs");
    report.SetTitle("Offer (1)");
    report.SetCreationDate({2020, 2, 29, 12, 0, 0});
    report.SetViewerPreference({TPdfViewerPreference::vpCenterWindow});
    report.SetPageLayout(TPdfPageLayout::plOneColumn);
    report.OpenDocument();
    TRptPage page;
    report.PrintPage(page);
    report.CloseDocument();
    const std::string bytes = test::ReadFile(dir.file("info.pdf"));
    // The author is written with different bytes from the UTF-8 passed to SetAuthor; the literal
    // is split for the same hex-digit reason.
    EXPECT_NE(bytes.find("/Author (Kov\xE1"
                         "cs)\r\n/CreationDate (D:20200229120000)"),
              std::string::npos);
    // Parentheses inside a PDF literal string are escaped with backslashes.
    EXPECT_NE(bytes.find("/Title (Offer \\(1\\))\r\n/ModDate (D:20250607080910)"), std::string::npos);
    EXPECT_NE(bytes.find("/PageLayout /OneColumn\r\n/ViewerPreferences <<\r\n/CenterWindow true\r\n>>"),
              std::string::npos);
    // Optional reader check: pdfinfo must turn the stored author back into the UTF-8 the test
    // supplied.
    if (test::HaveTool("pdfinfo")) {
        ToolResult info = RunTool({"pdfinfo", dir.file("info.pdf").string()});
        EXPECT_EQ(InfoField(info.out, "Title"), "Offer (1)");
        EXPECT_EQ(InfoField(info.out, "Author"), "Kov\xC3\xA1"
                                                 "cs");
    }
}

// Texts beyond what the document encoding holds (Hungarian double accents) go as UTF-16: a reader shows
// them as written. An en dash alone still fits the document encoding, on its own byte.
TEST(RptReport, InformationAndOutlineTitlesReadAsWritten) {
    REQUIRE_TOOL("pdfinfo");
    REQUIRE_TOOL("qpdf");
    fluvora::test::TempDir dir;
    TRptReport report(test::FixedDate);
    report.FileName = dir.file("hu.pdf").string();
    report.SetTitle("Árvíztűrő – próba");
    report.SetSubject("Ajánlat – 2024");
    report.SetUseOutlines(true);
    report.OpenDocument();
    TRptPage page;
    report.PrintPage(page);
    TRptOutlineEntry* entry = report.GetOutlineRoot()->AddChild();
    entry->SetTitle("Kőműves – Őrség");
    entry->SetDest(report.CreateDestination());
    report.CloseDocument();
    const std::string bytes = test::ReadFile(dir.file("hu.pdf"));
    // The subject fits the document encoding, so it stays a literal byte string.
    EXPECT_NE(bytes.find("/Subject (Aj\xE1nlat \x85 2024)"), std::string::npos);
    // The title does not fit, so it is written as UTF-16 starting with the FE FF byte-order mark.
    EXPECT_NE(bytes.find("/Title (\xFE\xFF"), std::string::npos);
    ToolResult info = RunTool({"pdfinfo", dir.file("hu.pdf").string()});
    EXPECT_EQ(InfoField(info.out, "Title"), "Árvíztűrő – próba");
    EXPECT_EQ(InfoField(info.out, "Subject"), "Ajánlat – 2024");
    // Outline titles are read back through qpdf's JSON, which must show the UTF-8 text as written.
    ToolResult json = RunTool({"qpdf", "--json", "--json-key=outlines", dir.file("hu.pdf").string()});
    EXPECT_NE(json.out.find("\"title\": \"Kőműves – Őrség\""), std::string::npos) << json.out;
}

TEST(RptPage, MarginsAcceptOnlyValuesInsideHalfThePage) {
    TRptPage page;
    page.SetMarginTop(400);
    EXPECT_EQ(page.MarginTop(), 400);
    // An out-of-range margin is ignored rather than thrown: 421 keeps the earlier 400, and -1
    // below keeps the default 32.
    page.SetMarginTop(421);
    EXPECT_EQ(page.MarginTop(), 400);
    page.SetMarginLeft(297);
    EXPECT_EQ(page.MarginLeft(), 297);
    page.SetMarginLeft(298);
    EXPECT_EQ(page.MarginLeft(), 297);
    page.SetMarginRight(-1);
    EXPECT_EQ(page.MarginRight(), 32);
    TRptLayoutPanel panel;
    panel.SetParent(&page);
    // alClient fills the page inside the margins, so left and top equal the margins and right is
    // 596 less the right margin.
    panel.SetAlign(TRptAlign::alClient);
    EXPECT_EQ(panel.BoundsRect().Left, 297);
    EXPECT_EQ(panel.BoundsRect().Top, 400);
    EXPECT_EQ(panel.BoundsRect().Right, 596 - 32);
    page.SetMarginLeft(10);
    EXPECT_EQ(panel.Left(), 10) << "children are realigned";
}

// Items need a panel as parent, and panels cannot hang on items. An item placed on a grid lands on
// the grid's inner panel. Each image item accepts only its own picture type.
TEST(RptPage, ParentRules) {
    TRptPage page;
    TRptLayoutPanel panel;
    TRptJpegImage item;
    try {
        item.SetParent(&page);
        FAIL();
    } catch (const EPdfError& e) {
        EXPECT_STREQ(e.what(), "this component must set on TRptPanel");
    }
    try {
        panel.SetParent(&item);
        FAIL();
    } catch (const EPdfError& e) {
        EXPECT_STREQ(e.what(), "TRptPage can not set on TRptJpegImage");
    }
    TRptGridPanel grid;
    grid.SetParent(&page);
    item.SetParent(&grid);
    EXPECT_EQ(item.Parent(), &grid.InnerPanel());
    TRptImage bitmapItem;
    TPdfJpegPicture jpeg = test::TestJpeg(8, 8);
    try {
        bitmapItem.SetPicture(&jpeg);
        FAIL();
    } catch (const EPdfError& e) {
        EXPECT_STREQ(e.what(), "only bitmap image is allowed.");
    }
    TPdfBitmap bitmap(2, 2, 24);
    try {
        item.SetPicture(&bitmap);
        FAIL();
    } catch (const EPdfError& e) {
        EXPECT_STREQ(e.what(), "only jpeg image is allowed.");
    }
}

// Two image items nobody named print their own pictures, not the first one's twice.
TEST(RptReport, UnnamedImagesPrintTheirOwnPictures) {
    fluvora::test::TempDir dir;
    TRptReport report(test::FixedDate);
    report.FileName = dir.file("unnamed.pdf").string();
    TRptPage page;
    TRptLayoutPanel panel;
    panel.SetParent(&page);
    panel.SetBounds(0, 0, 300, 300);
    TRptJpegImage first, second;
    first.SetParent(&panel);
    second.SetParent(&panel);
    // The second item is moved so the two do not overlap. Both are left unnamed, so each must
    // still get its own image object.
    second.SetBounds(0, 100, 50, 50);
    TPdfJpegPicture small = test::TestJpeg(8, 8);
    TPdfJpegPicture large = test::TestJpeg(16, 24);
    first.SetPicture(&small);
    second.SetPicture(&large);
    report.OpenDocument();
    report.PrintPage(page);
    report.CloseDocument();
    const std::string bytes = test::ReadFile(dir.file("unnamed.pdf"));
    // Each image dictionary carries its own picture's size, so both pictures are present.
    EXPECT_NE(bytes.find("/Width 8\r\n/Height 8"), std::string::npos);
    EXPECT_NE(bytes.find("/Width 16\r\n/Height 24"), std::string::npos);
}

// The two "Logo" items share one image object across both pages, while the unshared bitmap item
// gets a new one per page, giving 1 + 2 = 3 images. The non-printable item is never added.
TEST(RptReport, SharedImagesAreStoredOnceAndBitmapsUseTheirCreator) {
    fluvora::test::TempDir dir;
    TRptReport report(test::FixedDate);
    report.FileName = dir.file("shared.pdf").string();
    TRptPage page;
    TRptLayoutPanel panel;
    panel.SetParent(&page);
    panel.SetBounds(0, 0, 300, 300);
    TRptJpegImage a("Logo"), b("Logo");
    a.SetParent(&panel);
    b.SetParent(&panel);
    b.SetBounds(0, 100, 50, 50);
    TPdfJpegPicture jpeg = test::TestJpeg(16, 16);
    a.SetPicture(&jpeg);
    b.SetPicture(&jpeg);
    TRptImage bitmapItem("Bmp");
    bitmapItem.SetParent(&panel);
    bitmapItem.SharedImage = false;
    TPdfBitmap bitmap(2, 1, 24);
    bitmap.SetPixelColor(0, 0, 0x0000FF);
    bitmapItem.SetPicture(&bitmap);
    TRptJpegImage hidden("Hidden");
    hidden.SetParent(&panel);
    hidden.SetPicture(&jpeg);
    hidden.Printable = false;
    report.OpenDocument();
    report.PrintPage(page);
    report.PrintPage(page);
    TPdfDoc* doc = report.Document();
    // Lookup by item name: the shared name is registered, but the hidden item's is not.
    EXPECT_NE(doc->FindXObject("Logo"), nullptr);
    EXPECT_EQ(doc->FindXObject("Hidden"), nullptr);
    report.CloseDocument();
    const std::string bytes = test::ReadFile(dir.file("shared.pdf"));
    std::size_t images = 0;
    for (std::size_t p = bytes.find("/Subtype /Image"); p != std::string::npos;
         p = bytes.find("/Subtype /Image", p + 1))
        ++images;
    EXPECT_EQ(images, 3u) << "one shared JPEG and one bitmap per page";
    EXPECT_NE(bytes.find("/Name /Logo"), std::string::npos);
    if (test::HaveTool("qpdf"))
        ExpectSoundFile(dir.file("shared.pdf"));
}

TEST(RptGridPanel, CountsAndCellPrinting) {
    TRptGridPanel grid;
    grid.SetBounds(0, 0, 200, 100);
    // Column counts from 1 to 20 are accepted, and a row count above 10 throws. The inner panel is
    // the grid divided by the counts, for example 200/2 = 100 by 100/2 = 50.
    grid.SetColCount(20);
    try {
        grid.SetColCount(21);
        FAIL();
    } catch (const EPdfError& e) {
        EXPECT_STREQ(e.what(), "invalid colcount");
    }
    EXPECT_THROW(grid.SetColCount(0), EPdfError);
    EXPECT_THROW(grid.SetRowCount(11), EPdfError);
    grid.SetColCount(2);
    grid.SetRowCount(2);
    EXPECT_EQ(grid.InnerPanel().Width(), 100);
    EXPECT_EQ(grid.InnerPanel().Height(), 50);

    TRptReport report(test::FixedDate);
    TRptPage page;
    grid.SetParent(&page);
    grid.SetBounds(10, 20, 200, 100);
    std::vector<std::string> cells;
    // Called before each cell prints, with its column, row and the cell bounds in page
    // coordinates.
    grid.BeforePrintChild = [&](TRptGridPanel&, TRptCanvas&, int col, int row, const TRptBounds& r) {
        cells.push_back(std::to_string(col) + "," + std::to_string(row) + "@" + std::to_string(r.Left) + "," +
                        std::to_string(r.Top));
    };
    // Vertical order walks down each column before moving right, giving (0,0), (0,1), (1,0),
    // (1,1), each offset from the grid origin (10,20) by 100 across and 50 down.
    grid.PrintDirection = TPrintDirection::pdVert;
    report.OpenDocument();
    report.PrintPage(page);
    EXPECT_EQ(cells, (std::vector<std::string>{"0,0@10,20", "0,1@10,70", "1,0@110,20", "1,1@110,70"}));
}

TEST(RptLabel, FontAliasesColoursAndShapes) {
    EXPECT_EQ(RptFontAlias(TRptFontName::fnTimesRoman, true, true), "Times-BoldItalic");
    EXPECT_EQ(RptFontAlias(TRptFontName::fnTimesRoman, false, false), "Times-Roman");
    EXPECT_EQ(RptFontAlias(TRptFontName::fnFixedWidth, true, false), "FixedWidth-Bold");
    EXPECT_EQ(RptFontAlias(TRptFontName::fnArial, false, true), "Arial-Italic");
    TRptLabel label;
    label.SetFontColor(0x00FF00);
    try {
        // A colour value with the high bit set is refused and leaves the earlier colour in place.
        label.SetFontColor(static_cast<TRptColor>(0x80000005));
        FAIL();
    } catch (const EPdfError& e) {
        EXPECT_STREQ(e.what(), "the color you selected is not allowed.");
    }
    EXPECT_EQ(label.FontColor(), 0x00FF00);
    // A size of 0 leaves the size at 12.
    label.SetFontSize(0);
    EXPECT_FLOAT_EQ(label.FontSize(), 12);
    label.Caption = "AB";
    label.SetFontSize(10);
    // The width of "AB" at size 10 comes from the font's character widths scaled by the size.
    EXPECT_FLOAT_EQ(label.GetTextWidth(), 13.34f);

    TRptReport report(test::FixedDate);
    TRptPage page;
    TRptLayoutPanel panel;
    panel.SetParent(&page);
    TRptRect invisible;
    invisible.SetParent(&panel);
    // With a clear pen and no fill, the rectangle draws nothing, so the page's content holds only
    // the font selection.
    invisible.LineStyle = TRptPenStyle::psClear;
    report.OpenDocument();
    report.PrintPage(page);
    // Reads the current page's Contents stream straight from the still-open document.
    auto* contents = dynamic_cast<TPdfStream*>(report.Document()->GetCanvas()->GetPage()->Find("Contents"));
    EXPECT_EQ(contents->Data, "/F0 10 Tf\n") << "a rectangle without line and fill writes nothing";
}

TEST(RptText, WrappedLinesStayInsideTheirRectangle) {
    for (const char* tool : {"qpdf", "pdftotext"})
        REQUIRE_TOOL(tool);
    fluvora::test::TempDir dir;
    TRptReport report(test::FixedDate);
    report.FileName = dir.file("text.pdf").string();
    TRptPage page;
    TRptLayoutPanel panel;
    panel.SetParent(&page);
    panel.SetBounds(50, 50, 400, 400);
    TRptText text;
    text.SetParent(&panel);
    text.SetBounds(0, 0, 150, 300);
    text.SetFontSize(12);
    // Leading is the distance between baselines; the line-spacing check below expects 15 between
    // tops.
    text.SetLeading(15);
    text.WordWrap = true;
    text.Lines = {"The quick brown fox jumps over the lazy dog again and again", "Second paragraph"};
    TRptLabel title;
    title.SetParent(&panel);
    title.SetBounds(0, 320, 300, 20);
    title.FontName = TRptFontName::fnTimesRoman;
    title.FontBold = true;
    // The caption ends with the euro sign in UTF-8; it must survive conversion to the WinAnsi font
    // encoding.
    title.Caption = "Caption \xE2\x82\xAC";
    TRptEllipse ring;
    ring.SetParent(&panel);
    ring.SetBounds(200, 0, 100, 60);
    ring.SetLineWidth(2);
    ring.FillColor = 0xC0C0FF;
    report.OpenDocument();
    report.PrintPage(page);
    report.CloseDocument();
    ExpectSoundFile(dir.file("text.pdf"));

    ToolResult bbox = RunTool({"pdftotext", "-bbox", dir.file("text.pdf").string(), "-"});
    EXPECT_EQ(bbox.err, "");
    std::regex wordRe(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>");
    std::vector<std::string> words;
    std::set<long> lineTops;
    for (auto it = std::sregex_iterator(bbox.out.begin(), bbox.out.end(), wordRe);
         it != std::sregex_iterator(); ++it) {
        double xMin = std::stod((*it)[1].str()), yMin = std::stod((*it)[2].str()),
               xMax = std::stod((*it)[3].str());
        std::string word = (*it)[4].str();
        words.push_back(word);
        // The caption label is 300 wide, so only the 150-wide text block is held to the rectangle.
        if (word == "Caption" || word == "\xE2\x82\xAC")
            continue;
        // The panel starts at x = 50 and the text block is 150 wide, so words must fall between 50
        // and 200, with 0.5 of tolerance.
        EXPECT_GE(xMin, 49.5) << word;
        EXPECT_LE(xMax, 200.5) << word << " runs past the rectangle";
        // Rounding the top edge gives all words on one line the same key, so the set counts lines.
        lineTops.insert(std::lround(yMin));
    }
    const std::vector<std::string> expectedStart = {"The",  "quick", "brown",  "fox",      "jumps",
                                                    "over", "the",   "lazy",   "dog",      "again",
                                                    "and",  "again", "Second", "paragraph"};
    ASSERT_GE(words.size(), expectedStart.size());
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + 14), expectedStart) << "no word lost";
    EXPECT_GE(lineTops.size(), 4u) << "the long line wraps and the second line starts a new one";
    std::vector<long> tops(lineTops.begin(), lineTops.end());
    // Consecutive line tops must be 15 apart, within 1.
    for (std::size_t i = 1; i < tops.size(); ++i)
        EXPECT_NEAR(tops[i] - tops[i - 1], 15, 1) << "lines are the leading apart";
    EXPECT_NE(std::find(words.begin(), words.end(), "\xE2\x82\xAC"), words.end())
        << "the euro sign survives WinAnsi";

    ToolResult fonts = RunTool({"pdffonts", dir.file("text.pdf").string()});
    // The bold Times Roman caption must embed or name the Times-Bold font.
    EXPECT_NE(fonts.out.find("Times-Bold "), std::string::npos) << fonts.out;
}

TEST(RptOutline, OutlinesThroughTheReport) {
    REQUIRE_TOOL("qpdf");
    fluvora::test::TempDir dir;
    TRptReport report(test::FixedDate);
    report.FileName = dir.file("outline.pdf").string();
    report.SetUseOutlines(true);
    report.OpenDocument();
    TRptPage page;
    report.PrintPage(page);
    TRptDestination* dest = report.CreateDestination();
    dest->SetTop(100);
    EXPECT_EQ(dest->Top(), 100);
    // Top 100 is stored as 742, that is 842 less 100. Report coordinates run down from the page
    // top, while the destination counts up from the bottom.
    EXPECT_EQ(dest->Data()->GetElement(1), 742);
    TRptOutlineEntry* entry = report.GetOutlineRoot()->AddChild();
    entry->SetTitle("\xC3\x81rlista");
    entry->SetDest(dest);
    report.SetOpenAction(dest);
    EXPECT_EQ(report.GetOpenAction(), dest);

    TRptReport other(test::FixedDate);
    other.OpenDocument();
    other.PrintPage(page);
    try {
        // A destination made by another report is refused for this report's outline entry.
        entry->SetDest(other.CreateDestination());
        FAIL();
    } catch (const EPdfError& e) {
        EXPECT_STREQ(e.what(), "SetDest --internal docs are not equal.");
    }
    report.CloseDocument();
    ExpectSoundFile(dir.file("outline.pdf"));
    ToolResult json = RunTool({"qpdf", "--json", "--json-key=outlines", dir.file("outline.pdf").string()});
    EXPECT_NE(json.out.find("\"title\": \"\xC3\x81rlista\""), std::string::npos) << json.out;
    // The open action is written as the destination array, with the same 742 top and zoom 1.
    EXPECT_NE(test::ReadFile(dir.file("outline.pdf")).find("/OpenAction [5 0 R /XYZ 0 742 1 ]"),
              std::string::npos);
}

} // namespace
} // namespace fluvora::pdf
