#include "common/qt/QtPrinterMetrics.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

using namespace fluvora;

TEST(QtPrinterMetrics, WithoutAPrinterBothRectanglesAreA4AtTheFallbackResolution) {
    QtPrinterMetrics metrics(nullptr, 300);
    EXPECT_FALSE(metrics.hasPrinter());
    EXPECT_EQ(metrics.printerDpi(), 300);
    EXPECT_EQ(metrics.printerWorkRect(), (PixelRect{0, 0, 2480, 3508}));
    EXPECT_EQ(metrics.printerPaperRect(), (PixelRect{0, 0, 2480, 3508}));
    EXPECT_GT(metrics.screenDpi(), 0);

    QtPrinterMetrics standard(nullptr);
    EXPECT_EQ(standard.printerDpi(), 600);
    EXPECT_EQ(standard.printerPaperRect(), (PixelRect{0, 0, 4961, 7016}));
}

TEST(QtPrinterMetrics, ThisMachinesDefaultPrinterOrTheFallback) {
    auto metrics = QtPrinterMetrics::forDefaultPrinter(300);
    ASSERT_NE(metrics, nullptr);
    if (!metrics->hasPrinter()) {
        EXPECT_EQ(metrics->printerWorkRect(), A4PaperRect(300));
    }
    EXPECT_TRUE(RectContainsRect(metrics->printerPaperRect(), metrics->printerWorkRect()));
}

TEST(QtPrinterMetrics, AskAPrinterForItsResolutionPaperAndPrintableArea) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(300);
    printer->setPageSize(QPageSize(QPageSize::A5));
    printer->setPageOrientation(QPageLayout::Landscape);
    // Wide page margins of a page setup are not the printable area.
    printer->setPageMargins(QMarginsF(30, 30, 30, 30), QPageLayout::Millimeter);
    QtPrinterMetrics metrics(std::move(printer), 600);
    ASSERT_TRUE(metrics.hasPrinter());
    EXPECT_EQ(metrics.printerDpi(), 300);
    EXPECT_EQ(metrics.printerPaperRect(), (PixelRect{0, 0, 2480, 1748}));
    const PixelRect work = metrics.printerWorkRect();
    EXPECT_TRUE(RectContainsRect(metrics.printerPaperRect(), work));
    EXPECT_GT(work.width(), 2480 - 2 * 354); // wider than the page-setup margins allow
    EXPECT_GT(work.height(), 1748 - 2 * 354);
}

// Where the printer tells no default paper (or there is no printer), its printer object is given A4.
TEST(QtPrinterMetrics, APrinterThatTellsNoPaperStartsOnA4) {
    EXPECT_EQ(DefaultPaperOf(QPrinterInfo()).id(), QPageSize::A4);
}

// The sheet of a printer a dialog set up, at the caller's layout resolution, not the printer's own; another
// paper chosen for the printer shows at once.
TEST(PrinterSheetMetrics, TheSheetThePrinterIsSetToAtTheLayoutResolution) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const PrinterSheetMetrics metrics(printer, 600, 96);
    EXPECT_EQ(metrics.printerDpi(), 600);
    EXPECT_EQ(metrics.printerPaperRect(), (PixelRect{0, 0, 5100, 6600}));
    EXPECT_EQ(metrics.printerWorkRect(), (PixelRect{0, 0, 5100, 6600}));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(5, 5, 5, 5),
                                      QPageLayout::Millimeter, QMarginsF(5, 5, 5, 5)));
    EXPECT_EQ(metrics.printerPaperRect(), (PixelRect{0, 0, 4961, 3496}));
    EXPECT_EQ(metrics.printerWorkRect(), (PixelRect{118, 118, 4961 - 118, 3496 - 118}));
}
