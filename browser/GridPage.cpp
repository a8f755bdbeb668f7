/*
 * Builds the grid page: a bold caption, a read-only table view that selects whole rows over a
 * GridModel, and a button bar with the print buttons at its right. TpGrid translates between the
 * 1-based row numbers its callers use and the 0-based rows of the model. It reads and sets the top
 * row through the vertical scroll bar, which works because the view scrolls by whole items.
 * TStringGridView remembers the key pressed while it had focus, so only matching releases reach
 * keyReleased.
 */
#include "browser/GridPage.h"
#include "common/qt/Holders.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace fluvora {

TStringGridView::TStringGridView(QWidget* parent) : QTableView(parent) {}

void TStringGridView::keyPressEvent(QKeyEvent* event) {
    // Auto-repeated presses leave the recorded key alone, so holding a key still matches its final
    // release.
    if (!event->isAutoRepeat())
        pressedKey_ = event->key();
    QTableView::keyPressEvent(event);
}

void TStringGridView::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    // Only the release of a key pressed here acts: the Enter that closed a dialog was pressed there.
    const bool pressedHere = pressedKey_ == event->key();
    pressedKey_ = 0;
    // Example: Enter pressed in a dialog closes it, and its release arrives here with pressedKey_
    // 0, so no keyReleased is emitted.
    if (pressedHere)
        emit keyReleased(event->key());
}

void TStringGridView::focusOutEvent(QFocusEvent* event) {
    pressedKey_ = 0; // a key pressed before the focus went elsewhere is released elsewhere
    QTableView::focusOutEvent(event);
}

void SetShown(QWidget* control, bool shown) {
    control->setVisible(shown);
    control->setEnabled(shown);
}

TpGrid::TpGrid(QWidget* parent) : TPage("pGrid", parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    pGridCaption = Make<QLabel>("pGridCaption");
    QFont captionFont = pGridCaption->font();
    captionFont.setBold(true);
    pGridCaption->setFont(captionFont);
    pGridCaption->setMargin(4);
    layout->addWidget(pGridCaption);

    sgGrid = Make<TStringGridView>("sgGrid");
    // Parented to the view, so the model is deleted with it.
    model = new GridModel(sgGrid);
    sgGrid->setModel(model);
    sgGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    sgGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Per-item scrolling makes the vertical scroll bar's value the index of the top row, which
    // TopRow and SetTopRow rely on.
    sgGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    sgGrid->setWordWrap(false);
    sgGrid->verticalHeader()->hide(); // no fixed column
    sgGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row keeps this fixed height, and VisibleRowCount divides the viewport height by it.
    sgGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(sgGrid->font()).height() + 6);
    sgGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sgGrid->horizontalHeader()->setHighlightSections(false);
    layout->addWidget(sgGrid, 1);

    pGridButton = Make<QWidget>("pGridButton");
    auto* buttons = new QHBoxLayout(pGridButton);
    buttons->setContentsMargins(4, 4, 4, 4);
    auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), pGridButton);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    bGridAdd = button("bGridAdd", "Add");
    bGridDelete = button("bGridDelete", "Delete");
    bGridEdit = button("bGridEdit", "Edit");
    bGridChoose = button("bGridChoose", "Kiválaszt");
    bGridCancel = button("bGridCancel", "Cancel");
    bGridCancel->hide();
    cbManualOnly = new QCheckBox("Only Manual", pGridButton);
    cbManualOnly->setObjectName("cbManualOnly");
    SetShown(cbManualOnly, false);
    buttons->addWidget(cbManualOnly);
    // The stretch pushes pGridPrint, added after it, to the right end of the bar.
    buttons->addStretch(1);

    pGridPrint = new QWidget(pGridButton);
    pGridPrint->setObjectName("pGridPrint");
    auto* print = new QHBoxLayout(pGridPrint);
    print->setContentsMargins(0, 0, 0, 0);
    auto printButton = [this, print](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), pGridPrint);
        b->setObjectName(name);
        print->addWidget(b);
        return b;
    };
    bGridPrintPriceoffer = printButton("bGridPrintPriceoffer", "Print Priceoffer...");
    bGridPrintPriceofferWithoutDiscount =
        printButton("bGridPrintPriceofferWithoutDiscount", "Print Priceoffer Without Discount...");
    bGridPrintPartlist = printButton("bGridPrintPartlist", "Print Partlist...");
    bGridPrintPartlistWithoutPrices =
        printButton("bGridPrintPartlistWithoutPrices", "Print Partlist Without Prices...");
    buttons->addWidget(pGridPrint);
    layout->addWidget(pGridButton);
}

int TpGrid::Row() const {
    const QModelIndex current = sgGrid->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int TpGrid::TopRow() const {
    if (DataRows() == 0)
        return 0;
    // Example: a scroll bar value of 0 means model row 0 is on top, reported as row 1.
    return sgGrid->verticalScrollBar()->value() + 1;
}

void TpGrid::SetTopRow(int row) {
    if (row < 1 || row > DataRows())
        return;
    sgGrid->verticalScrollBar()->setValue(row - 1);
}

void TpGrid::SetRow(int row) {
    if (row < 1 || row > DataRows())
        return;
    // With no current index column() is -1, so the new current cell falls to column 0.
    const int column = std::max(sgGrid->currentIndex().column(), 0);
    const QModelIndex index = model->index(row - 1, column);
    sgGrid->setCurrentIndex(index);
    sgGrid->scrollTo(index, QAbstractItemView::EnsureVisible);
}

int TpGrid::VisibleRowCount() const {
    const int rowHeight = std::max(sgGrid->verticalHeader()->defaultSectionSize(), 1);
    // Integer division drops a partly visible row; the max with 1 avoids dividing by zero.
    return sgGrid->viewport()->height() / rowHeight;
}

std::int32_t TpGrid::RowId(int row) const {
    // Callers pass 1-based rows; the model's rows start at 0.
    return GetIntHolderValue(model, row - 1);
}

void TpGrid::MoveToFirstColumn() {
    const QModelIndex current = sgGrid->currentIndex();
    // Without a current cell the first data row is used.
    const int row = current.isValid() ? current.row() : 0;
    if (DataRows() > 0)
        sgGrid->setCurrentIndex(model->index(row, 0));
}

namespace {
constexpr int kColumnPadding = 14;
}

int TpGrid::HeaderWidth(int column) const {
    // The header font may differ from the cell font, so the header text is measured with its own
    // metrics.
    const QFontMetrics headerMetrics(sgGrid->horizontalHeader()->font());
    return headerMetrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) +
           kColumnPadding;
}

void TpGrid::SizeColumnsToContents() {
    // Measuring every cell of a large table would take longer than loading it: the candidates are the
    // longest texts of each column (by bytes), which hold the widest text in practice.
    const QFontMetrics cellMetrics(sgGrid->font());
    const GridTable& table = model->Table();
    for (int c = 0; c < model->columnCount(); ++c) {
        int width = HeaderWidth(c);
        // The candidate rows come from LongestCells with a limit of 16; a column with no rows
        // keeps its header width.
        for (int r : table.LongestCells(c, 16))
            width = std::max(width, cellMetrics.horizontalAdvance(model->CellText(r, c)) + kColumnPadding);
        sgGrid->setColumnWidth(c, width);
    }
}

} // namespace fluvora
