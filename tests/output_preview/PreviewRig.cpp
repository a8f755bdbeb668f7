/*
 * Implements the preview tests' shared helpers. ScriptedPrinting answers the print, page-setup and
 * modal calls from its public fields, counting or recording each call. A4Printer and
 * RefusingPrinter wrap fixed A4 metrics and a QPrinter in a PreviewPrinter; the refusing one's
 * engines accept every page but fail at the end of the job. PreviewRig joins a TfPrintPv to the
 * scripted printing and fake UI and loads a PagesDocument into it. PdfInfo parses the text pdfinfo
 * prints, and BlockDifference compares two images by the mean grey of their blocks.
 */
#include "PreviewRig.h"

#include "common/core/Rounding.h"
#include "common/state/InfoSettings.h"
#include "support/OutsideTools.h"
#include "tests/output/OutputFakes.h"

#include <QMap>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>

#include <climits>
#include <cmath>
#include <sstream>

namespace fluvora::test {

bool ScriptedPrinting::ExecutePrintDialog(QPrinter& printer, QWidget*) {
    // The count and whileOpen come before the accept check, so both happen even when the dialog is
    // declined; copies, printer name and paper are applied only on acceptance.
    ++printDialogs;
    if (whileOpen)
        whileOpen();
    if (!acceptPrint)
        return false;
    printer.setCopyCount(copies);
    if (printerName)
        printer.setPrinterName(*printerName);
    if (paper)
        printer.setPageSize(*paper);
    return true;
}

bool ScriptedPrinting::ExecutePageSetupDialog(QPrinter& printer, MarginSet& margins, QWidget*) {
    // The margins are recorded before any answer replaces them, so pageSetupShown holds what the
    // dialog was given, whether it is accepted or declined.
    pageSetupShown.push_back(margins);
    if (!acceptPageSetup)
        return false;
    margins = pageSetupAnswer;
    if (pageSetupPaper)
        printer.setPageSize(*pageSetupPaper);
    return true;
}

void ScriptedPrinting::ShowModal(QDialog& form) {
    // No event loop runs: onModal inspects the form synchronously and ShowModal returns at once.
    ++modalRuns;
    if (onModal)
        onModal(form);
}

std::unique_ptr<PreviewPrinter> A4Printer(const std::string& pdfOutput) {
    auto metrics = std::make_unique<FixedMetrics>(FixedMetrics::A4());
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdfOutput));
    // The fixed metrics' sheet: A4 whose outer 100 pixels at 600 dpi cannot be printed, so the preview
    // stays on it when a dialog has set the printer up.
    const double edge = 100 * 25.4 / 600;
    const QMarginsF unprintable(edge, edge, edge, edge);
    // The edge (about 4.23 mm) is passed both as the layout's margins and as its minimum margins.
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, unprintable,
                                       QPageLayout::Millimeter, unprintable));
    return std::make_unique<PreviewPrinter>(std::move(metrics), std::move(printer));
}

namespace {

// Draws nothing and fails at the end of every job.
class RefusingPaintEngine : public QPaintEngine {
public:
    explicit RefusingPaintEngine(int& jobs) : QPaintEngine(QPaintEngine::AllFeatures), jobs_(jobs) {}
    // Each begin counts one job. Returning false from end is the only failure this engine reports,
    // so every page paints but the job as a whole fails.
    bool begin(QPaintDevice*) override {
        ++jobs_;
        return true;
    }
    bool end() override { return false; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    int& jobs_;
};

// An A4 sheet at 600 dpi without unprintable edges; it keeps whatever the printer is set to.
class SheetPrintEngine : public QPrintEngine {
public:
    bool newPage() override { return true; }
    bool abort() override { return false; }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }
    // Width and height come from MMToPixels at 600 dpi (210 mm is about 4961 px). Every metric not
    // listed, the dpi values among them, falls to the default and returns 600.
    int metric(QPaintDevice::PaintDeviceMetric metric) const override {
        switch (metric) {
        case QPaintDevice::PdmWidth:
            return MMToPixels(kDpi, 210);
        case QPaintDevice::PdmHeight:
            return MMToPixels(kDpi, 297);
        case QPaintDevice::PdmWidthMM:
            return 210;
        case QPaintDevice::PdmHeightMM:
            return 297;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmNumColors:
            return INT_MAX;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return kDpi;
        }
    }
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override { properties_[key] = value; }
    // Page layout and resolution are fixed, whatever a dialog set, so the sheet stays
    // unprintable-edge-free A4 at 600 dpi. Copy count reads 1 until one is set. Any other key,
    // such as the printer name, returns the last value stored, or an empty QVariant.
    QVariant property(PrintEnginePropertyKey key) const override {
        if (key == PPK_QPageLayout)
            return QVariant::fromValue(
                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        if (key == PPK_Resolution)
            return kDpi;
        if (key == PPK_CopyCount)
            return properties_.value(key, 1);
        return properties_.value(key);
    }

private:
    static constexpr int kDpi = 600;
    QMap<PrintEnginePropertyKey, QVariant> properties_;
};

// Made before the printer and gone after it, as the printer does not own its engines.
struct RefusingEngines {
    explicit RefusingEngines(int& jobs) : paint(jobs) {}
    SheetPrintEngine print;
    RefusingPaintEngine paint;
};

// Base classes are built in the order listed, so the RefusingEngines base exists before the
// QPrinter base takes its engines and is destroyed after it.
class RefusingQPrinter : private RefusingEngines, public QPrinter {
public:
    RefusingQPrinter(const std::string& name, int& jobs) : RefusingEngines(jobs) {
        // Named on the engine: QPrinter takes only a name of the system's printers.
        print.setProperty(QPrintEngine::PPK_PrinterName, QString::fromStdString(name));
        // Replaces the QPrinter's own engines; painting on this printer goes only to these two.
        setEngines(&print, &paint);
    }
};

} // namespace

std::unique_ptr<PreviewPrinter> RefusingPrinter(const std::string& name, int& jobs) {
    return std::make_unique<PreviewPrinter>(std::make_unique<FixedMetrics>(FixedMetrics::A4()),
                                            std::make_unique<RefusingQPrinter>(name, jobs));
}

// With pages of zero or less, the result holds only the XML declaration and an empty tables
// element.
std::vector<std::string> PagesDocument(int pages) {
    std::vector<std::string> lines{R"(<?xml version="1.0" encoding="UTF-8"?>)", "<tables>"};
    for (int p = 1; p <= pages; ++p)
        lines.push_back(R"(<table width="100%" borderWidth="0.25mm" fontName="Arial" fontSize="14">)"
                        R"(<row minHeight="30mm"><col width="0">Page )" +
                        std::to_string(p) + "</col></row></table>");
    lines.push_back("</tables>");
    return lines;
}

// Members are built in declaration order, so dir already exists when its file path is taken.
// Because form is declared last, it is destroyed before the ui and printing members it was handed.
PreviewRig::PreviewRig(int pages) {
    form = std::make_unique<TfPrintPv>(A4Printer(dir.file("print.pdf").string()),
                                       PreviewServices{printing, ui, nullptr});
    form->tpDoc.SetTableDef(PagesDocument(pages));
}

void PreviewRig::InitForm(double left, double top, double right, double bottom) {
    // A default InfoSettings with only its four margins (millimetres) changed.
    InfoSettings info;
    info.MarginLeft = left;
    info.MarginTop = top;
    info.MarginRight = right;
    info.MarginBottom = bottom;
    form->InitForm(info);
}

QSize SheetOnScreen(const PrinterMetrics& metrics, double widthMM, double heightMM) {
    const int p = metrics.printerDpi();
    // The sheet is first sized in printer pixels at the metrics' printer dpi, then PaperPixels
    // maps that rectangle from printer dpi to screen dpi.
    const PixelSize size =
        PaperPixels(PixelRect{0, 0, MMToPixels(p, widthMM), MMToPixels(p, heightMM)}, p, metrics.screenDpi());
    return QSize(size.width, size.height);
}

PdfFacts PdfInfo(const std::filesystem::path& pdf) {
    PdfFacts info;
    // pages stays -1 when the output has no "Pages:" line. When a line has no colon, find gives
    // npos and npos + 1 wraps to 0, so the whole line is parsed.
    std::istringstream lines(RunTool({"pdfinfo", pdf.string()}).out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line.substr(line.find(':') + 1));
        if (line.rfind("Pages:", 0) == 0)
            fields >> info.pages;
        // For "Page size: 595.276 x 841.89 pts (A4)" the fields read width 595.276, "x", height
        // 841.89, "pts", and paper "(A4)" with its brackets.
        if (line.rfind("Page size:", 0) == 0) {
            std::string x, pts;
            fields >> info.width >> x >> info.height >> pts >> info.paper;
        }
    }
    return info;
}

double BlockDifference(const QImage& a, const QImage& b, int block) {
    // 255 is returned for different sizes, for a non-positive block, and (below) when not even one
    // whole block fits.
    if (a.size() != b.size() || block <= 0)
        return 255;
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    double total = 0;
    int blocks = 0;
    // Only whole blocks count; any partial strip at the right or bottom edge is skipped.
    for (int by = 0; by + block <= ga.height(); by += block)
        for (int bx = 0; bx + block <= ga.width(); bx += block) {
            double sa = 0, sb = 0;
            for (int y = by; y < by + block; ++y) {
                const uchar* ra = ga.constScanLine(y);
                const uchar* rb = gb.constScanLine(y);
                for (int x = bx; x < bx + block; ++x) {
                    sa += ra[x];
                    sb += rb[x];
                }
            }
            // The block's sum difference is divided by block² to give its mean grey difference. At
            // block 4, an all-0 block against an all-255 one gives |0 - 4080| / 16 = 255.
            total += std::abs(sa - sb) / (block * block);
            ++blocks;
        }
    return blocks == 0 ? 255 : total / blocks;
}

} // namespace fluvora::test
