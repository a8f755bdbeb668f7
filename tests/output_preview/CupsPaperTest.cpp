// The printer's own paper, through a real print system: a private cupsd whose default queue has Letter
// paper (as a queue set up in an English or C locale has). The preview, the saved PDF and the job the queue
// receives are all laid out on Letter, with the same pages and the same line breaks; after the print dialog
// chose another paper, the preview and the saved PDF show what was printed on it. Where the print system
// cannot start, the test fails under CI=true and is skipped elsewhere.
#include "PreviewRig.h"
#include "PrivateCups.h"

#include "common/core/Rounding.h"
#include "common/state/InfoSettings.h"
#include "support/OutsideTools.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

#include <sstream>

namespace fluvora {
namespace {

// A paragraph that wraps into many lines, on a page of its own, then 20 rows of 25 mm: at 15 mm margins ten
// of them fill an A4 page and nine a Letter page, and the paragraph's lines break at other words on the
// wider Letter sheet.
std::vector<std::string> LetterOrA4Document() {
    std::string paragraph;
    for (int i = 1; i <= 60; ++i)
        paragraph += "word" + std::to_string(i) + (i % 7 == 0 ? "-flue " : " ");
    std::vector<std::string> lines{R"(<?xml version="1.0" encoding="UTF-8"?>)", "<tables>",
                                   R"(<table width="100%" borderWidth="0" fontName="Arial" fontSize="14">)"
                                   R"(<row><col width="0">)" +
                                       paragraph + "</col></row></table>",
                                   R"(<table width="100%" borderWidth="0" fontName="Arial" fontSize="12">)"};
    for (int row = 1; row <= 20; ++row)
        lines.push_back(R"(<row minHeight="25mm"><col width="0">Row )" + std::to_string(row) +
                        "</col></row>");
    lines.push_back("</table></tables>");
    return lines;
}

// The preview's layout: the lines of every cell's text, page by page.
void CellLines(const TTableCell& cell, TextMeasurer& measurer, std::vector<std::string>& lines) {
    if (!cell.Text().empty())
        for (const std::string& line : cell.WrapText(measurer))
            lines.push_back(line);
    for (int i = 0; i < cell.ChildCount(); ++i)
        CellLines(cell.Child(i), measurer, lines);
}

std::vector<std::vector<std::string>> PreviewLines(TTablePrinter& document) {
    QtTextMeasurer measurer;
    std::vector<std::vector<std::string>> pages;
    for (int page = 0; page < document.PageCount(); ++page) {
        pages.emplace_back();
        CellLines(document.Page(page), measurer, pages.back());
    }
    return pages;
}

// The text lines of every page of a PDF, as pdftotext reads them (the page number line left out).
std::vector<std::vector<std::string>> PrintedLines(const std::filesystem::path& pdf, int pages) {
    std::vector<std::vector<std::string>> out;
    for (int page = 1; page <= pages; ++page) {
        const std::string n = std::to_string(page);
        std::istringstream text(test::RunTool({"pdftotext", "-f", n, "-l", n, pdf.string(), "-"}).out);
        out.emplace_back();
        for (std::string line; std::getline(text, line);) {
            while (!line.empty() && (line.back() == ' ' || line.back() == '\f'))
                line.pop_back();
            if (!line.empty() && line.find('/') == std::string::npos)
                out.back().push_back(line);
        }
    }
    return out;
}

TEST(CupsPaper, PreviewSavedPdfAndPrintoutAreLaidOutOnThePrintersPaper) {
    for (const char* tool : {"pdfinfo", "pdftotext"})
        REQUIRE_TOOL(tool);
    test::PrivateCups cups("Letter");
    USE_PRIVATE_CUPS(cups);
    ASSERT_EQ(QPrinterInfo::defaultPrinter().defaultPageSize().id(), QPageSize::Letter) << cups.ErrorLog();

    FakeUiServices ui;
    test::ScriptedPrinting printing;
    TfPrintPv form(PreviewPrinter::DefaultPrinter(), PreviewServices{printing, ui, nullptr});
    ASSERT_EQ(form.Printer().Printer().printerName(), test::PrivateCups::kQueue);
    form.tpDoc.SetTableDef(LetterOrA4Document());
    InfoSettings settings;
    settings.MarginLeft = settings.MarginTop = settings.MarginRight = settings.MarginBottom = 15;
    form.InitForm(settings);
    test::TempDir dir;
    const std::filesystem::path saved = dir.file("saved.pdf");

    // The preview: Letter at 100 %, the paragraph's page, then 9 + 9 + 2 rows.
    EXPECT_EQ(form.PreviewPicture().size(), test::SheetOnScreen(form.tpDoc.Metrics(), 215.9, 279.4));
    const std::vector<std::vector<std::string>> onLetter = PreviewLines(form.tpDoc);
    EXPECT_EQ(onLetter.size(), 4u);
    EXPECT_EQ(form.lPageVal->text(), "1/4");

    // The saved PDF: the preview's pages on Letter (8.5 x 11 inches, 612 x 792 points).
    form.SaveToPDF(saved.string());
    test::PdfFacts pdf = test::PdfInfo(saved);
    EXPECT_EQ(pdf.pages, 4);
    EXPECT_NEAR(pdf.width, 612, 1.01);
    EXPECT_NEAR(pdf.height, 792, 1.01);

    // The printout: the job the queue receives is the preview's pages, line for line, and the queue prints
    // them on Letter. (The queue's driver keeps no text, so the lines are read from the job as received.)
    form.bPrint->click();
    EXPECT_TRUE(ui.messages.empty()) << ui.messageTexts().join("; ").toStdString();
    std::vector<std::filesystem::path> printouts = cups.WaitForPdfs(1, 120);
    ASSERT_EQ(printouts.size(), 1u) << cups.ErrorLog();
    pdf = test::PdfInfo(printouts[0]);
    EXPECT_EQ(pdf.pages, 4);
    EXPECT_NEAR(pdf.width, 612, 1.01);
    EXPECT_NEAR(pdf.height, 792, 1.01);
    std::vector<std::filesystem::path> received = cups.ReceivedDocuments();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(PrintedLines(received[0], test::PdfInfo(received[0]).pages), onLetter);
    EXPECT_EQ(PreviewLines(form.tpDoc), onLetter) << "the print changed nothing";

    // The print dialog sends the next job on A3 (297 x 420 mm): as soon as it closes, the preview shows
    // the pages printed (the paragraph's, then 15 + 5 rows), the page shown (the last of four) becomes the
    // last of three, and a PDF saved after it is the same pages on A3.
    form.NavBtnClick(form.bLast);
    ASSERT_EQ(form.CurrentPage, 4);
    printing.paper = QPageSize(QPageSize::A3);
    form.bPrint->click();
    EXPECT_TRUE(ui.messages.empty()) << ui.messageTexts().join("; ").toStdString();
    EXPECT_EQ(form.PreviewPicture().size(), test::SheetOnScreen(form.tpDoc.Metrics(), 297, 420));
    EXPECT_EQ(form.CurrentPage, 3);
    EXPECT_EQ(form.lPageVal->text(), "3/3");
    EXPECT_FALSE(form.bNext->isEnabled());
    const std::vector<std::vector<std::string>> onA3 = PreviewLines(form.tpDoc);
    EXPECT_EQ(onA3.size(), 3u);
    EXPECT_NE(onA3[0], onLetter[0]) << "the paragraph breaks at other words on the wider sheet";
    printouts = cups.WaitForPdfs(2, 120);
    ASSERT_EQ(printouts.size(), 2u) << cups.ErrorLog();
    pdf = test::PdfInfo(printouts[1]);
    EXPECT_EQ(pdf.pages, 3);
    EXPECT_NEAR(pdf.width, 842, 1.01);
    EXPECT_NEAR(pdf.height, 1191, 1.01);
    received = cups.ReceivedDocuments();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(PrintedLines(received[1], test::PdfInfo(received[1]).pages), onA3);
    form.SaveToPDF(saved.string());
    pdf = test::PdfInfo(saved);
    EXPECT_EQ(pdf.pages, 3);
    EXPECT_NEAR(pdf.width, 842, 1.01);
    EXPECT_NEAR(pdf.height, 1191, 1.01);
}

} // namespace
} // namespace fluvora
