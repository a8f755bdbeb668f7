#pragma once
// A document laid out as the print entry points lay it out: A4 at 600 dpi, Arial Narrow 9, the page numbers
// "#p/#a" and the demo database's margins.
#include "output/documents/DocumentBlocks.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"
#include "tests/output/OutputFakes.h"

namespace fluvora::test {

struct LaidOutDocument {
    explicit LaidOutDocument(const DocumentLines& lines) {
        CellFont font;
        font.name = "Arial Narrow";
        font.size = 9;
        printer.SetFont(font);
        printer.SetPageNoFmt("#p/#a");
        printer.SetMargins(PageMarginsMM{20, 15, 15, 15});
        printer.SetTableDef(lines);
    }

    FixedMetrics metrics = FixedMetrics::A4();
    QtTextMeasurer measurer;
    TTablePrinter printer{metrics, measurer};
};

} // namespace fluvora::test
