#include "PreviewRig.h"

#include "common/state/InfoSettings.h"
#include "tests/output/OutputFakes.h"

#include <QPrinter>

#include <cmath>

namespace fluvora::test {

bool ScriptedPrinting::ExecutePrintDialog(QPrinter& printer, QWidget*) {
    ++printDialogs;
    if (!acceptPrint)
        return false;
    printer.setCopyCount(copies);
    if (paper)
        printer.setPageSize(*paper);
    return true;
}

bool ScriptedPrinting::ExecutePageSetupDialog(QPrinter&, MarginSet& margins, QWidget*) {
    pageSetupShown.push_back(margins);
    if (!acceptPageSetup)
        return false;
    margins = pageSetupAnswer;
    return true;
}

void ScriptedPrinting::ShowModal(QDialog& form) {
    ++modalRuns;
    if (onModal)
        onModal(form);
}

std::unique_ptr<PreviewPrinter> A4Printer(const std::string& pdfOutput) {
    auto metrics = std::make_unique<FixedMetrics>(FixedMetrics::A4());
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdfOutput));
    printer->setPageSize(QPageSize(QPageSize::A4));
    return std::make_unique<PreviewPrinter>(std::move(metrics), std::move(printer));
}

std::vector<std::string> PagesDocument(int pages) {
    std::vector<std::string> lines{R"(<?xml version="1.0" encoding="UTF-8"?>)", "<tables>"};
    for (int p = 1; p <= pages; ++p)
        lines.push_back(R"(<table width="100%" borderWidth="0.25mm" fontName="Arial" fontSize="14">)"
                        R"(<row minHeight="30mm"><col width="0">Page )" +
                        std::to_string(p) + "</col></row></table>");
    lines.push_back("</tables>");
    return lines;
}

PreviewRig::PreviewRig(int pages) {
    form = std::make_unique<TfPrintPv>(A4Printer(dir.file("print.pdf").string()),
                                       PreviewServices{printing, ui, nullptr});
    form->tpDoc.SetTableDef(PagesDocument(pages));
}

void PreviewRig::InitForm(double left, double top, double right, double bottom) {
    InfoSettings info;
    info.MarginLeft = left;
    info.MarginTop = top;
    info.MarginRight = right;
    info.MarginBottom = bottom;
    form->InitForm(info);
}

double BlockDifference(const QImage& a, const QImage& b, int block) {
    if (a.size() != b.size() || block <= 0)
        return 255;
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    double total = 0;
    int blocks = 0;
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
            total += std::abs(sa - sb) / (block * block);
            ++blocks;
        }
    return blocks == 0 ? 255 : total / blocks;
}

} // namespace fluvora::test
