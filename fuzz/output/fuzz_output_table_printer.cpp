// Feeds arbitrary bytes as a table-layout document to the table printer: parse, lay out with the real
// fonts, paginate and paint the first and last page small. Only the printer's own rejections and the XML
// reader's error may come out.
#include "common/core/PrinterMetrics.h"
#include "common/core/Rounding.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TableLayoutDocument.h"
#include "output/tableprinter/TablePrinter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {} // namespace

// The font library keeps its configuration for the life of the process; that is no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Deliberately never destroyed: at exit Qt's own globals are gone before a static destructor would run.
    static QGuiApplication* const app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fluvora::FixedPrinterMetrics metrics = fluvora::FixedPrinterMetrics::A4();
    static fluvora::QtTextMeasurer measurer; // font metrics are cached across inputs, as in the program
    fluvora::TTablePrinter printer(metrics, measurer);
    printer.SetPageNoFmt("#p/#a");
    printer.SetPageFooterText({"footer"});
    printer.SetTableDef({std::string(reinterpret_cast<const char*>(data), size)});
    try {
        const int count = printer.PageCount();
        QImage image(fluvora::MulDivRound(4961, 600, 24), fluvora::MulDivRound(7016, 600, 24),
                     QImage::Format_RGB32);
        QPainter painter(&image);
        fluvora::QPainterCanvas canvas(painter);
        if (count > 0) {
            printer.DrawPage(canvas, 1, 24);
            printer.DrawPage(canvas, count, 24);
        }
    } catch (const fluvora::ETableOutputError&) {
    } catch (const fluvora::ETPXmlSyntax&) {
    }
    return 0;
}
