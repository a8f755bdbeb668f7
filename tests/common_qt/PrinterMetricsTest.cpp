#include "common/qt/QtPrinterMetrics.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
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
