#pragma once
// The grid page pGrid: the title, the grid sgGrid over one table kind and the button panel below it.
// Rows are numbered as the user sees them: row 0 is the header, data rows are 1 to the row count.
#include "browser/GridModel.h"
#include "common/qt/TPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <cstdint>

namespace fluvora {

// The grid view; reports released keys (the grid acts on key-up).
class TStringGridView : public QTableView {
    Q_OBJECT
public:
    explicit TStringGridView(QWidget* parent);
signals:
    void keyReleased(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int pressedKey_ = 0;
};

class TpGrid : public TPage {
    Q_OBJECT
public:
    explicit TpGrid(QWidget* parent);

    QLabel* pGridCaption;
    TStringGridView* sgGrid;
    GridModel* model;
    QWidget* pGridButton;
    QPushButton* bGridAdd;
    QPushButton* bGridDelete;
    QPushButton* bGridEdit;
    QPushButton* bGridChoose;
    QPushButton* bGridCancel;
    QCheckBox* cbManualOnly;
    QWidget* pGridPrint;
    QPushButton* bGridPrintPriceoffer;
    QPushButton* bGridPrintPriceofferWithoutDiscount;
    QPushButton* bGridPrintPartlist;
    QPushButton* bGridPrintPartlistWithoutPrices;

    // Data rows shown (the grid's row count less the header row).
    int DataRows() const { return model->rowCount(); }
    // The current data row, 0 when there is none.
    int Row() const;
    // The first visible data row, 0 when there are no rows.
    int TopRow() const;
    void SetTopRow(int row);
    // Makes the row current (and visible).
    void SetRow(int row);
    // Rows that fit completely in the visible area.
    int VisibleRowCount() const;
    // The key of a data row (its holder), 0 for none.
    std::int32_t RowId(int row) const;
    // The text of a data row's cell.
    QString CellText(int row, int column) const { return model->CellText(row - 1, column); }
    // The grid's current cell moves to column 0 of the current row.
    void MoveToFirstColumn();
    // Sizes every column to its widest content (header included).
    void SizeColumnsToContents();
    // The width a column needs for its header text.
    int HeaderWidth(int column) const;
};

// Shown and enabled, or hidden and disabled.
void SetShown(QWidget* control, bool shown);

} // namespace fluvora
