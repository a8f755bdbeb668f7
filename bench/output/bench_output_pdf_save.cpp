// Saving the price offer of 40 chimneys as a PDF at 150 dpi (paint every page, encode it as JPEG, write the
// file) against the JPEG encoding of the same page pictures alone, in the same run: the whole save should
// take at most 1.8 times the encoding. The peak memory of a save of 10 and of 40 pages shows how it grows
// with the number of pages. And one page turn of the preview at zoom 100 should stay below 20 ms.
#include "BenchOfferFolder.h"
#include "bench/support/BenchMain.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/qt/FakeUiServices.h"
#include "common/state/AppState.h"
#include "common/state/InfoSettings.h"
#include "output/documents/PrintPriceoffer.h"
#include "output/preview/PdfPages.h"
#include "output/preview/PreviewPrinter.h"
#include "output/preview/QtPrintingServices.h"
#include "output/preview/TfPrintPv.h"
#include "output/printing/PreviewGeometry.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"
#include "pdf/PdfPicture.h"
#include "pdf/RptReport.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace fluvora;

constexpr int kOffer40 = 1;  // the 40-chimney offer
constexpr int kOffer10p = 2; // offers long enough for 10 and 40 pages
constexpr int kOffer40p = 3;
constexpr int kDpi = 150;
constexpr int kQuality = 90;

// Bytes the allocator has handed out and not got back (heap and mapped blocks).
double LiveBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

struct Rig {
    bench::BenchOfferFolder folder{{{kOffer40, 40}, {kOffer10p, 73}, {kOffer40p, 310}}};
    Datasets datasets;
    AppState app;
    FixedPrinterMetrics metrics = FixedPrinterMetrics::A4();
    QtTextMeasurer measurer;
    Rig() {
        RegisterCommonTexts(Resources());
        datasets.SetFileName(folder.database());
        app.locale = NumberLocale::hungarian();
        app.info.VatPercent = 27;
    }
    DocumentLines Write(int offer) {
        DocumentLines lines;
        PrintPriceoffer(DocumentSources{datasets, app, "2024. 03. 15."}, offer, true, lines);
        return lines;
    }
    // A table printer laid out with the offer, margins as the settings give them.
    std::unique_ptr<TTablePrinter> Document(int offer) {
        auto printer = std::make_unique<TTablePrinter>(metrics, measurer);
        CellFont font;
        font.name = "Arial Narrow";
        font.size = 9;
        printer->SetFont(font);
        printer->SetPageNoFmt("#p/#a");
        printer->SetTableDef(Write(offer));
        printer->SetMargins(PageMarginsMM{20, 15, 15, 15});
        printer->PageCount();
        return printer;
    }
    std::string Target(const char* name) const { return (folder.folder() / name).string(); }
};

std::unique_ptr<Rig>& RigHolder() {
    static std::unique_ptr<Rig> rig;
    return rig;
}

Rig& TheRig() {
    return *RigHolder();
}

void SaveWhole(benchmark::State& state, int offer) {
    Rig& rig = TheRig();
    const std::unique_ptr<TTablePrinter> document = rig.Document(offer);
    pdf::TRptReport report;
    report.FileName = rig.Target("offer.pdf");
    for (auto _ : state)
        WritePdfPages(*document, report, kDpi, kQuality, nullptr);
    state.counters["pages"] = document->PageCount();
}

// The whole save: paint every page at 150 dpi, encode, write the file.
void BM_SavePdf150(benchmark::State& state) {
    SaveWhole(state, kOffer40);
}
BENCHMARK(BM_SavePdf150)->Unit(benchmark::kMillisecond);

// The peer: the JPEG encoding of the same page pictures alone.
void BM_EncodePages150(benchmark::State& state) {
    Rig& rig = TheRig();
    const std::unique_ptr<TTablePrinter> document = rig.Document(kOffer40);
    const PixelSize size = PaperPixels(rig.metrics.printerPaperRect(), 600, kDpi);
    std::vector<QImage> pictures;
    for (int page = 1; page <= document->PageCount(); ++page) {
        QImage picture(size.width, size.height, QImage::Format_RGB32);
        QPainter painter(&picture);
        QPainterCanvas canvas(painter);
        document->DrawPage(canvas, page, kDpi);
        painter.end();
        pictures.push_back(std::move(picture));
    }
    for (auto _ : state)
        for (const QImage& picture : pictures) {
            pdf::TPdfJpegPicture jpeg =
                pdf::TPdfJpegPicture::Encode(picture.constBits(), picture.width(), picture.height(),
                                             static_cast<std::size_t>(picture.bytesPerLine()), kQuality,
                                             pdf::TPdfJpegPicture::TPixelLayout::plBgrx);
            benchmark::DoNotOptimize(jpeg.Bytes().data());
        }
    state.counters["pages"] = static_cast<double>(pictures.size());
}
BENCHMARK(BM_EncodePages150)->Unit(benchmark::kMillisecond);

// Peak memory of one save: the most the allocator had handed out above what it held before the save,
// sampled after every page (when the page's bitmap and all JPEG pictures so far are held), for 10 and 40
// pages.
void BM_SavePdfPeakMemory(benchmark::State& state) {
    Rig& rig = TheRig();
    const int offer = state.range(0) == 10 ? kOffer10p : kOffer40p;
    const std::unique_ptr<TTablePrinter> document = rig.Document(offer);
    double above = 0;
    for (auto _ : state) {
        pdf::TRptReport report;
        report.FileName = rig.Target("memory.pdf");
        const double before = LiveBytes();
        double peak = before;
        WritePdfPages(*document, report, kDpi, kQuality, [&](int) { peak = std::max(peak, LiveBytes()); });
        above = peak - before;
    }
    state.counters["pages"] = document->PageCount();
    state.counters["peak_above_start_MB"] = above / (1024.0 * 1024.0);
}
BENCHMARK(BM_SavePdfPeakMemory)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

// One page turn of the preview at zoom 100: paint the page into the picture and show it.
void BM_PreviewPageTurn(benchmark::State& state) {
    Rig& rig = TheRig();
    FakeUiServices ui;
    QtPrintingServices printing;
    auto printer =
        std::make_unique<PreviewPrinter>(std::make_unique<FixedPrinterMetrics>(FixedPrinterMetrics::A4()),
                                         std::make_unique<QPrinter>(QPrinter::HighResolution));
    TfPrintPv form(std::move(printer), PreviewServices{printing, ui, nullptr});
    form.tpDoc.SetTableDef(rig.Write(kOffer40));
    InfoSettings settings;
    settings.MarginLeft = 20;
    settings.MarginTop = settings.MarginRight = settings.MarginBottom = 15;
    form.InitForm(settings);
    const int pages = form.tpDoc.PageCount();
    int page = 1;
    for (auto _ : state) {
        page = page % pages + 1;
        form.NavBtnClick(page == 1 ? static_cast<QObject*>(form.bFirst) : form.bNext);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PreviewPageTurn)->Unit(benchmark::kMillisecond);

} // namespace

int fluvora::bench::RunBenchmarks(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RigHolder() = std::make_unique<Rig>();
    benchmark::RunSpecifiedBenchmarks();
    RigHolder().reset();
    benchmark::Shutdown();
    return 0;
}
