// Laying out and paginating a 60-page offer at the printer resolution, and painting one page of it at
// 150 dpi, with the real fonts. Goals on this machine's class: layout under 200 ms, a page under 50 ms.
// Each layout starts with a new text measurer, as the first layout of a document in the program does: no
// width is known yet. Compare the layout with the same benchmark built from the sources before a change,
// run alternately on the same machine.
#include "bench/support/BenchMain.h"
#include "common/core/PrinterMetrics.h"
#include "common/core/Rounding.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace fluvora;

std::vector<std::string> OfferDocument(int items) {
    std::vector<std::string> d{
        R"(<?xml version="1.0" encoding="UTF-8"?>)", "<tables>",
        R"(<table borderWidth="0.25mm" width="100%" borderLeft="no" borderTop="no" borderRight="no" borderBottom="no" fontName="Arial Narrow" fontSize="10" hAlign="center" lineSpace="1mm" padding="1mm" vAlign="center">)",
        R"(<row fontSize="16" fontStyleBold="yes"><col width="0">OFFER</col></row>)"};
    for (int i = 1; i <= items; ++i) {
        const std::string n = std::to_string(i);
        d.push_back(
            R"(<row><col width="0"><row fontSize="9" vAlign="top" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes">)"
            R"(<col width="0" hAlign="left" fontStyleBold="yes">)" +
            n + R"(. Chimney LKX-)" + n + R"( - 8.33 lm</col><col width="11%" hAlign="right">)" + n +
            R"( pcs</col><col width="11%" bgColor="#ccffff" hAlign="right">1234.00</col></row>)");
        d.push_back(
            R"(<row fontSize="8" borderLeft="yes" borderTop="yes" borderRight="yes" borderBottom="yes"><col width="0" hAlign="left">Weight )" +
            n +
            R"( kg, 2 Cleaner Door, Estuarine Taper, Base rain protector, a cover for the top and a moulder ring with its brace set</col><col width="22%"></col></row></col></row>)");
        d.push_back(R"(<row minHeight="2.5mm"/>)");
    }
    d.push_back("</table></tables>");
    return d;
}

constexpr int kItems = 1180; // 60 pages

void BM_LayoutSixtyPages(benchmark::State& state) {
    FixedPrinterMetrics metrics = FixedPrinterMetrics::A4();
    const std::vector<std::string> document = OfferDocument(kItems);
    int pages = 0;
    for (auto _ : state) {
        QtTextMeasurer measurer;
        TTablePrinter printer(metrics, measurer);
        printer.SetPageNoFmt("#p/#a");
        printer.SetPageFooterText({"footer line"});
        printer.SetTableDef(document);
        pages = printer.PageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutSixtyPages)->Unit(benchmark::kMillisecond);

void BM_PaintOnePageAt150(benchmark::State& state) {
    FixedPrinterMetrics metrics = FixedPrinterMetrics::A4();
    QtTextMeasurer measurer;
    TTablePrinter printer(metrics, measurer);
    printer.SetPageNoFmt("#p/#a");
    printer.SetPageFooterText({"footer line"});
    printer.SetTableDef(OfferDocument(kItems));
    const int pages = printer.PageCount();
    QImage image(MulDivRound(4961, 600, 150), MulDivRound(7016, 600, 150), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        printer.DrawPage(canvas, pages / 2, 150);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PaintOnePageAt150)->Unit(benchmark::kMillisecond);

} // namespace

int fluvora::bench::RunBenchmarks(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
