// The toolkit's own page-setup and print dialogs on the queues of a private print system, answered by a
// timer as a user would answer them. The default queue has Letter paper and cannot print the outer 1/4
// inch (6.35 mm) at the sides and at the top and 1/2 inch (12.7 mm) at the bottom; a second queue has
// nothing but a 50 x 50 mm label. Where the print system cannot start, the tests fail under CI=true and are
// skipped elsewhere.
#include "PreviewRig.h"
#include "PrivateCups.h"
#include "ToolkitDialogs.h"

#include "common/core/Rounding.h"
#include "common/qt/QtPrinterMetrics.h"
#include "common/state/InfoSettings.h"
#include "output/preview/QtPrintingServices.h"
#include "output/tableprinter/PrinterErrors.h"
#include "support/OutsideTools.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

namespace fluvora {
namespace {

constexpr const char* kOffice = "Office";
constexpr const char* kLabel = "Label50";

class CupsDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = std::make_unique<test::PrivateCups>();
        if (!server_->Failure().empty())
            return;
        const auto office = server_->Folder() / "office.ppd";
        const auto label = server_->Folder() / "label.ppd";
        const auto paper = [](const char* name, double w, double h) {
            return test::PpdPaper{name, w, h, 18, 36, 18, 18};
        };
        test::WritePpd(office, {paper("Letter", 612, 792), paper("A4", 595, 842), paper("A3", 842, 1191),
                                paper("Legal", 612, 1008)});
        test::WritePpd(label, {test::PpdPaper{"Label50", 142, 142, 0, 0, 0, 0}});
        if (!server_->AddQueue(kOffice, office, "Letter") || !server_->AddQueue(kLabel, label, "Label50"))
            FAIL() << server_->ErrorLog();
    }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(server_->Failure().empty() || !test::InCi()) << server_->Failure();
        if (!server_->Failure().empty())
            GTEST_SKIP() << server_->Failure();
        ASSERT_TRUE(server_->SetDefault(kOffice));
        USE_PRIVATE_CUPS(*server_);
        printedBefore_ = server_->ReceivedDocuments().size();
    }

    // The document of the next job of this test as the print system received it (what the program sent),
    // empty when none came.
    std::filesystem::path NextJob() {
        for (int wait = 0; wait < 600; ++wait) {
            const std::vector<std::filesystem::path> received = server_->ReceivedDocuments();
            if (received.size() > printedBefore_) {
                printedBefore_ = received.size();
                return received.back();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return {};
    }

    // A preview of `pages` pages (rows of 30 mm) on the default printer with the toolkit's dialogs,
    // margins 15/20/15/15 mm.
    std::unique_ptr<TfPrintPv> Preview(PrintingServices& printing, int pages = 3) {
        auto form = std::make_unique<TfPrintPv>(PreviewPrinter::DefaultPrinter(),
                                                PreviewServices{printing, ui_, nullptr});
        form->tpDoc.SetTableDef(test::PagesDocument(pages));
        InfoSettings settings;
        settings.MarginLeft = 15;
        settings.MarginTop = 20;
        settings.MarginRight = 15;
        settings.MarginBottom = 15;
        form->InitForm(settings);
        return form;
    }

    static inline std::unique_ptr<test::PrivateCups> server_;
    std::size_t printedBefore_ = 0;
    FakeUiServices ui_;
    QtPrintingServices dialogs_;
    test::TempDir dir_;
};

// On a preview that has printed nothing yet, Page Setup shows the preview's margins and paper, and what
// it is left with is what the preview, a saved PDF and the next Page Setup show.
TEST_F(CupsDialogs, PageSetupOnAFreshPreviewShowsItsMarginsAndLaysOutOnThePaperChosen) {
    REQUIRE_TOOL("pdfinfo");
    std::unique_ptr<TfPrintPv> form = Preview(dialogs_);
    ASSERT_EQ(form->PreviewPicture().size(), test::SheetOnScreen(form->tpDoc.Metrics(), 215.9, 279.4));

    test::ShownSetup first;
    {
        const test::DialogAnswer answer("QPageSetupDialog", [&](QDialog& d) {
            first = test::ShownBy(d);
            test::ChoosePaper(d, QPageSize::A4);
            d.accept();
        });
        form->bPageSetup->click();
        ASSERT_TRUE(answer.Answered());
    }
    EXPECT_EQ(first.paper.id(), QPageSize::Letter);
    EXPECT_DOUBLE_EQ(first.left, 15);
    EXPECT_DOUBLE_EQ(first.top, 20);
    EXPECT_DOUBLE_EQ(first.right, 15);
    EXPECT_DOUBLE_EQ(first.bottom, 15);
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messageTexts().join("; ").toStdString();
    EXPECT_EQ(form->PreviewPicture().size(), test::SheetOnScreen(form->tpDoc.Metrics(), 210, 297));
    EXPECT_EQ(form->tpDoc.Margins()->top, 20);
    const auto saved = dir_.file("a4.pdf");
    form->SaveToPDF(saved.string());
    const test::PdfFacts pdf = test::PdfInfo(saved);
    EXPECT_NEAR(pdf.width, 595, 1.01);
    EXPECT_NEAR(pdf.height, 842, 1.01);

    // Opened again, it shows what it was left with.
    test::ShownSetup again;
    {
        const test::DialogAnswer answer("QPageSetupDialog", [&](QDialog& d) {
            again = test::ShownBy(d);
            d.reject();
        });
        form->bPageSetup->click();
    }
    EXPECT_EQ(again.paper.id(), QPageSize::A4);
    EXPECT_DOUBLE_EQ(again.top, 20);
    EXPECT_DOUBLE_EQ(again.bottom, 15);
}

// Page Setup chose A3; the print dialog, accepted without touching anything or through the printer's
// properties, prints on A3 and the preview stays on it.
TEST_F(CupsDialogs, ThePrintDialogPrintsOnThePaperThePreviewIsLaidOutOn) {
    REQUIRE_TOOL("pdfinfo");
    std::unique_ptr<TfPrintPv> form = Preview(dialogs_);
    {
        const test::DialogAnswer answer("QPageSetupDialog", [&](QDialog& d) {
            test::ChoosePaper(d, QPageSize::A3);
            d.accept();
        });
        form->bPageSetup->click();
    }
    ASSERT_EQ(form->PreviewPicture().size(), test::SheetOnScreen(form->tpDoc.Metrics(), 297, 420));
    {
        const test::DialogAnswer answer("QPrintDialog", [](QDialog& d) { d.accept(); });
        form->bPrint->click();
        ASSERT_TRUE(answer.Answered());
    }
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messageTexts().join("; ").toStdString();
    EXPECT_EQ(form->PreviewPicture().size(), test::SheetOnScreen(form->tpDoc.Metrics(), 297, 420));
    const std::filesystem::path printed = NextJob();
    ASSERT_FALSE(printed.empty()) << server_->ErrorLog();
    const test::PdfFacts pdf = test::PdfInfo(printed);
    EXPECT_NEAR(pdf.width, 842, 1.01);
    EXPECT_NEAR(pdf.height, 1191, 1.01);

    // The printer's properties, opened from the print dialog, show A3 too, and accepting them prints on it.
    test::ShownSetup properties;
    {
        const test::DialogAnswer answer("QPrintDialog", [&](QDialog& d) {
            const test::DialogAnswer inner("QPrintPropertiesDialog", [&](QDialog& p) {
                properties = test::ShownBy(p);
                p.accept();
            });
            auto* button = d.findChild<QPushButton*>(QStringLiteral("properties"));
            ASSERT_NE(button, nullptr);
            button->click();
            EXPECT_TRUE(inner.Answered());
            d.accept();
        });
        form->bPrint->click();
        ASSERT_TRUE(answer.Answered());
    }
    EXPECT_EQ(properties.paper.id(), QPageSize::A3);
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messageTexts().join("; ").toStdString();
    const std::filesystem::path again = NextJob();
    ASSERT_FALSE(again.empty()) << server_->ErrorLog();
    EXPECT_NEAR(test::PdfInfo(again).width, 842, 1.01);
    EXPECT_NEAR(test::PdfInfo(again).height, 1191, 1.01);
}

// A default queue whose only paper cannot hold a row of the document: the preview opens on A4 with a word
// naming the printer and its paper, and a PDF saved from it is A4.
TEST_F(CupsDialogs, ADefaultPrinterWhosePaperCannotHoldARowLeavesThePreviewOnA4) {
    REQUIRE_TOOL("pdfinfo");
    ASSERT_TRUE(server_->SetDefault(kLabel));
    test::ScriptedPrinting printing;
    std::unique_ptr<TfPrintPv> form;
    ASSERT_NO_THROW(form = Preview(printing));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].kind, MessageKind::Warning);
    EXPECT_TRUE(ui_.messages[0].text.contains("\"Label50\"")) << ui_.messages[0].text.toStdString();
    EXPECT_TRUE(ui_.messages[0].text.contains("A4")) << ui_.messages[0].text.toStdString();
    EXPECT_TRUE(ui_.messages[0].text.contains(QPrinterInfo::printerInfo(kLabel).defaultPageSize().name()))
        << ui_.messages[0].text.toStdString();
    EXPECT_EQ(form->PreviewPicture().size(), test::SheetOnScreen(form->tpDoc.Metrics(), 210, 297));
    EXPECT_EQ(form->lPageVal->text(), "1/3");
    const auto saved = dir_.file("offer.pdf");
    form->SaveToPDF(saved.string());
    const test::PdfFacts pdf = test::PdfInfo(saved);
    EXPECT_EQ(pdf.pages, 3);
    EXPECT_NEAR(pdf.width, 595, 1.01);
    EXPECT_NEAR(pdf.height, 842, 1.01);
    // The print dialog still reaches another printer: the document prints there.
    printing.printerName = QString::fromLatin1(kOffice);
    form->bPrint->click();
    EXPECT_EQ(ui_.messages.size(), 1u) << ui_.messageTexts().join("; ").toStdString();
    EXPECT_FALSE(NextJob().empty()) << server_->ErrorLog();
}

// The print dialog chooses the label queue, whose paper cannot hold a row: nothing is sent, and the
// preview, the printer and the next print stay on the queue and paper that worked.
TEST_F(CupsDialogs, ThePrintDialogChoosingTheLabelQueueSendsNothingAndKeepsThePreview) {
    test::ScriptedPrinting printing;
    std::unique_ptr<TfPrintPv> form = Preview(printing);
    form->NavBtnClick(form->bNext);
    const QImage shown = form->PreviewPicture();
    // As the toolkit's dialog leaves a printer chosen in it: on that printer's own paper.
    printing.printerName = QString::fromLatin1(kLabel);
    printing.paper = QPrinterInfo::printerInfo(kLabel).defaultPageSize();
    form->bPrint->click();
    EXPECT_EQ(ui_.messageTexts(),
              QStringList({"A row of the document is higher than the printable height of a "
                           "page; it cannot be printed."}));
    EXPECT_EQ(form->Printer().Printer().printerName(), kOffice);
    EXPECT_EQ(form->lPageVal->text(), "2/3");
    EXPECT_EQ(form->PreviewPicture(), shown);
    printing.printerName.reset();
    printing.paper.reset();
    form->bPrint->click();
    EXPECT_EQ(ui_.messages.size(), 1u) << ui_.messageTexts().join("; ").toStdString();
    const std::filesystem::path job = NextJob();
    ASSERT_FALSE(job.empty()) << server_->ErrorLog();
    EXPECT_EQ(server_->ReceivedDocuments().size(), printedBefore_) << "one job only";
    EXPECT_EQ(test::PdfInfo(job).pages, 3);
    EXPECT_NEAR(test::PdfInfo(job).width, 612, 1.01);
}

// A printer that cannot reach 6.35 mm at the top and 12.7 mm at the bottom: margins within 12.7 mm of the
// bottom are refused, and the pages leave both strips empty.
TEST_F(CupsDialogs, UnequalTopAndBottomMinimumMarginsKeepBothStripsEmpty) {
    const std::unique_ptr<QtPrinterMetrics> metrics = QtPrinterMetrics::forDefaultPrinter();
    const int p = metrics->printerDpi();
    const PixelRect paper = metrics->printerPaperRect();
    const PixelRect printable = metrics->printerWorkRect();
    EXPECT_EQ(printable.top, MMToPixels(p, 6.35));
    EXPECT_EQ(printable.bottom, paper.bottom - MMToPixels(p, 12.7));

    test::ScriptedPrinting printing;
    auto form = std::make_unique<TfPrintPv>(PreviewPrinter::DefaultPrinter(),
                                            PreviewServices{printing, ui_, nullptr});
    form->tpDoc.SetTableDef(test::PagesDocument(2));
    InfoSettings settings;
    settings.MarginLeft = settings.MarginRight = 15;
    settings.MarginTop = 7;
    settings.MarginBottom = 7;
    EXPECT_THROW(form->InitForm(settings), EPTWorkRect) << "7 mm at the bottom lies in the strip";
    settings.MarginBottom = 13;
    ui_.messages.clear();
    ASSERT_NO_THROW(form->InitForm(settings));
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messageTexts().join("; ").toStdString();
    const PixelRect work = form->tpDoc.WorkRect();
    EXPECT_GE(work.top, printable.top);
    EXPECT_LE(work.bottom, printable.bottom);

    // The preview at 100 % and the job as the queue received it (at the same resolution): the page number,
    // the lowest ink, ends above the bottom strip, and nothing lies in the top strip.
    REQUIRE_TOOL("pdftoppm");
    form->bPrint->click();
    EXPECT_TRUE(ui_.messages.empty()) << ui_.messageTexts().join("; ").toStdString();
    const std::filesystem::path received = NextJob();
    ASSERT_FALSE(received.empty()) << server_->ErrorLog();
    const std::string dpi = std::to_string(metrics->screenDpi());
    test::RunTool({"pdftoppm", "-r", dpi, "-f", "1", "-l", "1", "-png", "-singlefile", received.string(),
                   dir_.file("job").string()});
    form->NavBtnClick(form->bFirst);
    for (const QImage& page :
         {form->PreviewPicture(), QImage(QString::fromStdString(dir_.file("job.png").string()))}) {
        ASSERT_FALSE(page.isNull());
        int topInk = page.height(), bottomInk = -1;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    topInk = std::min(topInk, y);
                    bottomInk = std::max(bottomInk, y);
                }
        const double pixelsPerMM = metrics->screenDpi() / 25.4;
        EXPECT_GE(topInk, 6.35 * pixelsPerMM);
        EXPECT_LT(bottomInk, page.height() - 12.7 * pixelsPerMM);
        EXPECT_GT(bottomInk, page.height() - 20 * pixelsPerMM) << "the page number sits on the margin";
    }
}

} // namespace
} // namespace fluvora
