/*
 * Prints one inner panel repeatedly over a grid of cells. The inner panel's size is this panel's
 * size divided by the column and row counts. Bounds and count changes resize the inner panel, and
 * Print moves its output cell by cell, with events around each cell.
 */
#include "pdf/RptGridPanel.h"

namespace fluvora::pdf {

TRptGridPanel::TRptGridPanel(std::string name)
    : TRptPanel(name), inner_(std::make_unique<TRptChildPanel>(name + "Child")) {
    // The qualified call skips TRptPanel::SetParent, which would redirect to ChildHost, and
    // ChildHost is the inner panel itself.
    inner_->TRptControl::SetParent(this);
    SizeInnerPanel();
}

TRptGridPanel::~TRptGridPanel() {
    inner_.reset();
}

void TRptGridPanel::SizeInnerPanel() {
    // This is integer division: a width of 185 over 3 columns gives cells 61 wide.
    if (inner_)
        inner_->SetBounds(0, 0, Width() / colCount_, Height() / rowCount_);
}

void TRptGridPanel::SetBounds(int left, int top, int width, int height) {
    TRptPanel::SetBounds(left, top, width, height);
    SizeInnerPanel();
}

void TRptGridPanel::SetColCount(int value) {
    if (value < 1 || Width() / value < 10)
        throw EPdfError("invalid colcount");
    colCount_ = value;
    SizeInnerPanel();
}

void TRptGridPanel::SetRowCount(int value) {
    if (value < 1 || Height() / value < 10)
        throw EPdfError("invalid rowcount");
    rowCount_ = value;
    SizeInnerPanel();
}

void TRptGridPanel::Print(TRptCanvas& canvas, const TRptBounds& rect) {
    if (BeforePrint)
        BeforePrint(*this, canvas, rect);
    const int cw = inner_->Width(), ch = inner_->Height();
    auto printCell = [&](int col, int row) {
        // Example: with rect.Left 10 and a cell width of 61, column 2 spans 132 to 193.
        TRptBounds cell{rect.Left + col * cw, rect.Top + row * ch, rect.Left + (col + 1) * cw,
                        rect.Top + (row + 1) * ch};
        if (BeforePrintChild)
            BeforePrintChild(*this, canvas, col, row, cell);
        inner_->Print(canvas, cell);
        if (AfterPrintChild)
            AfterPrintChild(*this, canvas, col, row, cell);
    };
    // pdHorz fills rows first, and pdVert fills columns first.
    if (PrintDirection == TPrintDirection::pdHorz) {
        for (int row = 0; row < rowCount_; ++row)
            for (int col = 0; col < colCount_; ++col)
                printCell(col, row);
    } else {
        for (int col = 0; col < colCount_; ++col)
            for (int row = 0; row < rowCount_; ++row)
                printCell(col, row);
    }
    if (AfterPrint)
        AfterPrint(*this, canvas, rect);
}

} // namespace fluvora::pdf
