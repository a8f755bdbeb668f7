// Texts of a language file where a printout uses them: the footer lines, the caption before the quick-order
// number and the overwrite question's template. The input is split at NUL bytes into those three texts and
// the quick-order number. The footer lines must give back the text without its line breaks, the page-number
// text must hold the caption as written, and a page painted with them through the canvas that leaves out
// white on white must equal the page painted directly.
#include "common/core/PrinterMetrics.h"
#include "common/core/ResourceStrings.h"
#include "common/core/Rounding.h"
#include "output/printing/BlankAwareCanvas.h"
#include "output/printing/PrintTexts.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace fluvora;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// The text with every line break (CR LF, LF, CR) as LF and one break at the very end dropped.
std::string Normalised(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// The first page painted directly, or through the canvas that leaves out white on white after the last
// page painted through it first (as the PDF pages are painted one over the other).
QImage Paint(TTablePrinter& printer, bool leaveOutWhite) {
    QImage image(MulDivRound(4961, 600, 24), MulDivRound(7016, 600, 24), QImage::Format_RGB32);
    image.fill(Qt::red);
    if (!leaveOutWhite) {
        QPainter painter(&image);
        QPainterCanvas target(painter);
        printer.DrawPage(target, 1, 24);
        return image;
    }
    std::optional<BlankAwareCanvas> canvas;
    for (int page : {printer.PageCount(), 1}) {
        QPainter painter(&image);
        QPainterCanvas target(painter);
        if (canvas)
            canvas->StartPage(target);
        else
            canvas.emplace(target);
        printer.DrawPage(*canvas, page, 24);
    }
    return image;
}

} // namespace

// The font library keeps its configuration for the life of the process; that is no leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Deliberately never destroyed: at exit Qt's own globals are gone before a static destructor would run.
    static QGuiApplication* const app = new QGuiApplication(*argc, *argv);
    (void)app;
    RegisterPrintPreviewResources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> parts(4);
    std::size_t part = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part + 1 < parts.size())
            ++part;
        else
            parts[part] += static_cast<char>(data[i]);
    }
    const std::string& footer = parts[0];
    const std::string& caption = parts[1];
    const std::string& order = parts[2];
    const std::string& question = parts[3];

    const std::vector<std::string> lines = TextLines(footer);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Require(lines[i].find_first_of("\r\n") == std::string::npos);
        joined += (i > 0 ? "\n" : "") + lines[i];
    }
    Require(joined == Normalised(footer));

    const std::string additional = QuickChimneyPageNoText(caption, order, NumberLocale::hungarian());
    Require(additional == caption + ": " + order + " ");

    Resources().set("printpv.sfileexistsoverwrite", question);
    (void)OverwriteQuestion(order, NumberLocale::english());
    // The same translated template names a printer and its paper.
    Resources().set("printpv.sdefaultpapertoosmall", question);
    (void)DefaultPaperTooSmallText(order, caption, NumberLocale::english());

    static fluvora::FixedPrinterMetrics metrics = fluvora::FixedPrinterMetrics::A4();
    static QtTextMeasurer measurer;
    TTablePrinter printer(metrics, measurer);
    printer.SetPageNoFmt("#p/#a");
    printer.SetPageFooterText(lines);
    printer.SetPageNoAdditionalText(additional);
    printer.SetTableDef({R"(<tables><table borderWidth="0.25mm" width="100%" bgColor="#ffffff">)",
                         R"(<row bgColor="#ffffff"><col width="30%">Offer</col><col width="0">)" +
                             std::string("Quick chimney</col></row>"),
                         R"(<row><col width="0" bgColor="#ccffff">1 000</col></row></table></tables>)"});
    try {
        if (printer.PageCount() > 0)
            Require(Paint(printer, true) == Paint(printer, false));
    } catch (const ETableOutputError&) {
        // Footer lines that leave no room for a row: the printer's own rejection.
    }
    return 0;
}
