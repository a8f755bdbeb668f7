// Printing through a real print system: a private cupsd with a cups-pdf queue as the default printer.
// The preview's Print button with two copies on A5 sends two jobs through Qt's CUPS support; each job's
// PDF has the document's pages on the paper chosen. Where the print system cannot start, the test fails
// under CI=true and is skipped elsewhere.
#include "PreviewRig.h"
#include "PrivateCups.h"

#include "common/state/InfoSettings.h"
#include "support/OutsideTools.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

#include <sstream>

namespace fluvora {
namespace {

TEST(CupsPrinting, TwoCopiesAreTwoJobsOfTheDocumentOnTheChosenPaper) {
    REQUIRE_TOOL("pdfinfo");
    test::PrivateCups cups;
    USE_PRIVATE_CUPS(cups);

    FakeUiServices ui;
    test::ScriptedPrinting printing;
    std::unique_ptr<PreviewPrinter> printer = PreviewPrinter::DefaultPrinter();
    ASSERT_EQ(printer->Printer().printerName(), test::PrivateCups::kQueue);
    TfPrintPv form(std::move(printer), PreviewServices{printing, ui, nullptr});
    form.tpDoc.SetTableDef(test::PagesDocument(3));
    InfoSettings settings;
    settings.MarginLeft = settings.MarginTop = settings.MarginRight = settings.MarginBottom = 15;
    form.InitForm(settings);

    printing.copies = 2;
    printing.paper = QPageSize(QPageSize::A5);
    form.bPrint->click();
    EXPECT_TRUE(ui.messages.empty()) << ui.messageTexts().join("; ").toStdString();

    const std::vector<std::filesystem::path> pdfs = cups.WaitForPdfs(2, 120);
    EXPECT_EQ(cups.CompletedJobs().size(), 2u) << cups.ErrorLog();
    ASSERT_EQ(pdfs.size(), 2u) << cups.ErrorLog();
    for (const auto& pdf : pdfs) {
        const test::PdfFacts info = test::PdfInfo(pdf);
        EXPECT_EQ(info.pages, 3) << pdf;
        // A5 is 148 x 210 mm, 419.5 x 595.3 points; the queue's driver rounds its width up to 421.
        EXPECT_NEAR(info.width, 420, 1.01) << pdf;
        EXPECT_NEAR(info.height, 595, 1.01) << pdf;
        EXPECT_EQ(info.paper, "(A5)") << pdf;
    }
    // Each job asked for one copy (no copies attribute, or 1) on A5.
    std::istringstream log(cups.PageLog());
    std::string job, copies, media;
    int logged = 0;
    while (log >> job >> copies >> media) {
        ++logged;
        EXPECT_TRUE(copies == "-" || copies == "1") << "job " << job << " copies " << copies;
        EXPECT_EQ(media, "A5") << "job " << job;
    }
    EXPECT_EQ(logged, 2) << cups.PageLog();
    // The copy count the dialog chose stays for the next time.
    EXPECT_EQ(form.Printer().Printer().copyCount(), 2);
}

} // namespace
} // namespace fluvora
