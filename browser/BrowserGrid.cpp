// The grid: loading a kind, its title and headers, the buttons per kind and mode, and positions.
#include "browser/Browser.h"
#include "browser/GridSql.h"
#include "common/core/CodeLists.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/RecordExistence.h"
#include "common/qt/CommonText.h"
#include "common/qt/EditorKinds.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStackedWidget>

namespace fluvora {

// Gathers what the statement needs: the quick-flow ids, the offer node for an offer's chimneys,
// the part-list chimney for part rows and the manual-only filter. The kind and the row count are
// stored only after the load succeeds.
void TBrowser::SelectGridContent(TDataTable kind) {
    if (!IsTableKind(kind))
        return;
    ProgramState& s = ctx_.state;
    GridStatementInput in;
    in.QuickMode = quick_.QuickMode();
    in.QuickVendorId = quick_.QuickVendorId();
    in.QuickCustomerId = quick_.QuickCustomerId();
    if (kind == dtOffersChimneys)
        in.OfferId = SelectedNodeId();
    if (kind == dtChimneysParts) {
        const PartListChimney list = PartList();
        in.ChimneyId = list.ChimneyId;
        in.ChimneyName = list.Name;
    }
    in.ManualOnly = w_.pGrid->cbManualOnly->isChecked();

    // Only the part list formats money, with the currency's decimals and the number locale.
    std::optional<MoneyFormat> money;
    if (kind == dtChimneysParts)
        money = MoneyFormat{ctx_.app.info.CurrencyDecimals, ctx_.locale};
    Dataset& ds = ctx_.datasets.dsCom;
    DatasetCloser closer(ds);
    // A failing statement raises here: the grid keeps its rows and the kind its memory.
    w_.pGrid->model->Load(ds, GridQuery{GridStatement(kind, in), KindHasKey(kind), money});
    const int rows = w_.pGrid->model->Table().RowCount();
    LoadGridCaptions(kind);
    SizeGridColumns(kind);
    // New rows start at the left edge: an empty grid has no scroll bar to bring back a scrolled header.
    w_.pGrid->sgGrid->horizontalScrollBar()->setValue(0);
    w_.pGrid->sgGrid->horizontalHeader()->setOffset(0);
    s.CurrentTableKind = kind;
    s.GridRowCount[ProgramState::Index(kind)] = rows;
}

// Headers follow the resource caption list by position: with 5 columns and 3 captions, columns 4
// and 5 get empty headers, and surplus captions are dropped.
void TBrowser::LoadGridCaptions(TDataTable kind) {
    if (!IsTableKind(kind))
        return;
    w_.pGrid->pGridCaption->setText(QString::fromStdString(TableKindCaption(kind)));
    const std::vector<std::string> items = ReadCaptionList(ResStr("common", GridHeaderListId(kind)));
    QStringList headers;
    for (int c = 0; c < w_.pGrid->model->columnCount(); ++c)
        headers << (static_cast<std::size_t>(c) < items.size()
                        ? QString::fromStdString(items[static_cast<std::size_t>(c)])
                        : QString());
    w_.pGrid->model->SetHeaders(headers);
}

void TBrowser::SizeGridColumns(TDataTable kind) {
    if (!IsTableKind(kind))
        return;
    w_.pGrid->SizeColumnsToContents();
    if (kind == dtChimneysParts) {
        // Every row names the same chimney: its column stays narrow, but wide enough for its header.
        QTableView* grid = w_.pGrid->sgGrid;
        // Columns are sized to contents above, so this only narrows column 0; column 1 gets at
        // least 40 pixels, or its header's width if that is larger.
        if (grid->columnWidth(0) > 200)
            grid->setColumnWidth(0, 200);
        grid->setColumnWidth(1, std::max(40, w_.pGrid->HeaderWidth(1)));
    }
}

// Rows count from 1. Any last-column text other than the boolean list's first caption marks the
// row hand-edited, an empty cell included. A row out of range, or a grid without columns, is not
// hand-edited.
bool TBrowser::IsHandEditedRow(int row) const {
    const TpGrid* g = w_.pGrid;
    if (row < 1 || row > g->DataRows() || g->model->columnCount() == 0)
        return false;
    const QString no = QString::fromStdString(CaptionAt(ResStr("common", "scapboolean"), 0));
    return g->CellText(row, g->model->columnCount() - 1) != no;
}

// The manual-only box is hidden for every kind and shown again only for the part list in
// StorageOrderMode.
void TBrowser::ShowGrid(TDataTable kind) {
    TpGrid* g = w_.pGrid;
    const ProgramState& s = ctx_.state;
    const bool quick = quick_.QuickMode();
    const bool rows = s.HasRows(kind);
    const bool storage = ctx_.app.settings.StorageOrderMode;
    SetShown(g->cbManualOnly, false);
    CaptionChooseButton(kind);
    if (rows && (kind != dtChimneysParts || storage))
        g->MoveToFirstColumn();

    switch (kind) {
    case dtCustomers:
    case dtVendors:
    case dtDiscounts:
    case dtPalettes:
        g->pGridButton->setVisible(true);
        SetShown(g->bGridAdd, true);
        g->pGridPrint->setVisible(false);
        // In quick mode, pallets keep Delete and Edit beside Choose, while customers, vendors and
        // discounts offer only Add, Choose and Cancel.
        if (!quick) {
            SetShown(g->bGridDelete, rows);
            SetShown(g->bGridEdit, rows);
            SetShown(g->bGridChoose, false);
            SetShown(g->bGridCancel, false);
        } else if (kind == dtPalettes) {
            SetShown(g->bGridDelete, rows);
            SetShown(g->bGridEdit, rows);
            SetShown(g->bGridChoose, rows);
        } else {
            SetShown(g->bGridChoose, rows);
            SetShown(g->bGridCancel, true);
            SetShown(g->bGridDelete, false);
            SetShown(g->bGridEdit, false);
        }
        break;
    case dtOffers:
        g->pGridButton->setVisible(true);
        SetShown(g->bGridDelete, rows);
        SetShown(g->bGridEdit, rows);
        g->bGridPrintPartlist->setVisible(false);
        g->bGridPrintPartlistWithoutPrices->setVisible(false);
        // The price-offer printouts appear only outside quick mode; in quick mode Add, Choose and
        // Cancel take their place.
        if (!quick) {
            SetShown(g->bGridAdd, false);
            g->pGridPrint->setVisible(true);
            SetShown(g->bGridPrintPriceoffer, rows);
            SetShown(g->bGridPrintPriceofferWithoutDiscount, rows);
            SetShown(g->bGridChoose, false);
            SetShown(g->bGridCancel, false);
        } else {
            SetShown(g->bGridAdd, true);
            SetShown(g->bGridChoose, rows);
            SetShown(g->bGridCancel, true);
        }
        break;
    case dtOffersChimneys:
        g->pGridButton->setVisible(true);
        SetShown(g->bGridAdd, quick);
        SetShown(g->bGridDelete, rows);
        SetShown(g->bGridEdit, rows);
        g->pGridPrint->setVisible(true);
        g->bGridPrintPriceoffer->setVisible(false);
        g->bGridPrintPriceofferWithoutDiscount->setVisible(false);
        SetShown(g->bGridPrintPartlist, storage && rows);
        SetShown(g->bGridPrintPartlistWithoutPrices, rows);
        SetShown(g->bGridChoose, false);
        SetShown(g->bGridCancel, false);
        break;
    case dtChimneysParts:
        g->pGridPrint->setVisible(false);
        // Delete and Edit stay visible but are enabled only on a hand-edited current row, and
        // sgGridSelection keeps that in step as the row changes. Outside StorageOrderMode the part
        // list offers no button.
        if (storage) {
            const bool editable = rows && IsHandEditedRow(g->Row());
            g->pGridButton->setVisible(true);
            SetShown(g->bGridAdd, true);
            g->bGridDelete->setVisible(true);
            g->bGridDelete->setEnabled(editable);
            g->bGridEdit->setVisible(true);
            g->bGridEdit->setEnabled(editable);
            SetShown(g->bGridCancel, false);
            SetShown(g->cbManualOnly, true);
            SetShown(g->bGridChoose, PartListLeadsBack(kind));
        } else {
            for (QWidget* w :
                 std::initializer_list<QWidget*>{g->bGridAdd, g->bGridEdit, g->bGridDelete, g->bGridCancel,
                                                 g->bGridChoose, g->cbManualOnly})
                SetShown(w, false);
        }
        break;
    default: // the catalogue kinds
        g->pGridButton->setVisible(false);
        SetShown(g->bGridChoose, false);
        SetShown(g->bGridCancel, false);
        break;
    }
    w_.nbUI->setCurrentWidget(g);
    if (w_.pNewAppLogo != nullptr)
        w_.pNewAppLogo->hide();
}

// True only for the part list in StorageOrderMode, reached either in quick mode or from the
// chimney editor; Choose then reads as a return.
bool TBrowser::PartListLeadsBack(TDataTable kind) const {
    // The part list in front of the chimney editor leads back to it.
    return kind == dtChimneysParts && ctx_.app.settings.StorageOrderMode &&
           (quick_.QuickMode() || PartListInFrontOfChimneyEditor());
}

void TBrowser::CaptionChooseButton(TDataTable kind) {
    w_.pGrid->bGridChoose->setText(CommonText(PartListLeadsBack(kind) ? "scapreturn" : "scapchoose"));
}

// Acts only while the grid page shows a table kind. A keyed kind finds its row again by key: row 5
// with key 42, reloaded at row 3, becomes current at 3 with the top row at most 3. A vanished key,
// or an unkeyed kind, keeps row 5 if 5 rows remain.
void TBrowser::ReloadGridRows() {
    const TDataTable kind = ctx_.state.CurrentTableKind;
    TpGrid* g = w_.pGrid;
    if (w_.nbUI->currentWidget() != g || !IsTableKind(kind))
        return;
    // The same row current afterwards: by its key, or where it stood for a kind without one.
    const int row = g->Row();
    const int top = g->TopRow();
    const std::int32_t id = KindHasKey(kind) && row >= 1 ? g->RowId(row) : 0;
    SelectGridContent(kind);
    int again = row;
    if (id != 0)
        for (int r = 1; r <= g->DataRows(); ++r)
            if (g->RowId(r) == id)
                again = r;
    if (again >= 1 && again <= g->DataRows()) {
        g->SetTopRow(std::min(top, again));
        g->SetRow(again);
    }
    ShowGrid(kind);
}

// Only editable, keyed kinds with a nonzero id are checked. True means the warning was shown and
// the grid reloaded, so the caller goes no further with that row.
bool TBrowser::RowRecordGone(TDataTable kind, std::int32_t id) {
    if (!IsEditableKind(kind) || !KindHasKey(kind) || id == 0 || RecordExists(ctx_.datasets.dsWrk, kind, id))
        return false;
    // Keys are never given twice: the row stands for nothing now, and no other record is opened under it.
    ctx_.ui.showWarning(GoneRecordText(kind));
    ReloadGridRows();
    return true;
}

// The row and the top row must both lie between 1 and the stored row count, else the saved
// position is cleared: with 10 rows, row 12 clears it.
void TBrowser::SaveGridSelectedRowInfo(TDataTable kind) {
    if (!KindKeepsGridPosition(kind))
        return;
    const TpGrid* g = w_.pGrid;
    const int count = ctx_.state.GridRowCount[ProgramState::Index(kind)];
    const int row = g->Row();
    const int top = g->TopRow();
    GridPosition& pos = ctx_.state.SavedGridPositions[ProgramState::Index(kind)];
    if (row >= 1 && row <= count && top >= 1 && top <= count)
        pos = GridPosition{row, top};
    else
        pos = GridPosition{};
}

// In quick mode, the choosing kinds select the flow's chosen record. Kinds that keep their
// position get it back, and the rest start at the first row.
void TBrowser::LoadGridSelectedRowInfo(TDataTable kind) {
    TpGrid* g = w_.pGrid;
    const ProgramState& s = ctx_.state;
    const int count = s.GridRowCount[ProgramState::Index(kind)];
    const bool rows = count > 0;
    auto set = [g](int top, int row) {
        g->SetTopRow(top);
        g->SetRow(row);
    };
    const bool quickChoice = quick_.QuickMode() && KindInfo(kind).quickChoice;
    if (quickChoice) {
        const std::int32_t id = quick_.ChosenId(kind);
        if (id == -1) {
            if (rows)
                set(1, 1);
            return;
        }
        // RowOfKey counts from 0 and grid rows from 1; below 1 the position stays as loaded. A
        // chosen last row keeps the row above in view: of 8 rows, row 8 is shown from top row 7.
        const int r = g->model->Table().RowOfKey(id) + 1;
        if (r >= 1)
            set(r == count && r > 1 ? r - 1 : r, r);
        return;
    }
    if (KindKeepsGridPosition(kind)) {
        const GridPosition pos = s.SavedGridPositions[ProgramState::Index(kind)];
        if (pos.Row <= count && pos.TopRow <= count)
            set(pos.TopRow, pos.Row);
        else if (rows)
            set(1, 1);
        return;
    }
    if (rows) // kinds 13 and 14
        set(1, 1);
}

// Positions the grid by the kind's mode and leaves it as loaded in any other mode. After add or
// edit, the top row is 1 when the view holds more rows than run from r to the end, else r: of 20
// rows with 10 visible, row 18 gives top 1 and row 5 gives top 5.
void TBrowser::SetGridSelectedRowInfoAfterModify(TDataTable kind) {
    if (!IsEditableKind(kind))
        return;
    TpGrid* g = w_.pGrid;
    const ProgramState& s = ctx_.state;
    const std::size_t k = ProgramState::Index(kind);
    const int count = s.GridRowCount[k];
    const TProgramMode mode = s.TableModes[k];
    if (mode == pmAdd || mode == pmEdit) {
        if (mode == pmAdd && !KindInfo(kind).selectsAddedRow)
            return;
        const std::int32_t id = mode == pmAdd ? InsertedId(kind) : s.SelectedRecordId[k];
        const int r = g->model->Table().RowOfKey(id) + 1;
        if (r < 1)
            return;
        const int n = count - r + 1;
        g->SetTopRow(g->VisibleRowCount() > n ? 1 : r);
        g->SetRow(r);
    } else if (mode == pmDelete) {
        // The neighbour DeleteGridRecord picked, zero when there was none. Its saved top row is
        // used unless the grid now has fewer rows.
        const int r = g->model->Table().RowOfKey(s.AfterDeleteRecordId[k]) + 1;
        if (r < 1 || s.AfterDeleteRecordId[k] == 0)
            return;
        if (s.AfterDeleteRow[k] <= count)
            g->SetTopRow(s.AfterDeleteRow[k]);
        else if (count > 0)
            g->SetTopRow(1);
        g->SetRow(r);
    }
}

// The order matters: the kind being left saves its position before the load overwrites
// CurrentTableKind and the row count. The buttons come last, once the rows and the current row are
// known.
void TBrowser::SwitchGridTo(TDataTable kind) {
    SaveGridSelectedRowInfo(ctx_.state.CurrentTableKind);
    SelectGridContent(kind);
    LoadGridSelectedRowInfo(kind);
    ShowGrid(kind);
}

void TBrowser::ShowManualOnlyBox() {
    QCheckBox* box = w_.pGrid->cbManualOnly;
    if (!box->isVisibleTo(w_.pGrid))
        box->setVisible(true);
    if (!box->isEnabled())
        box->setEnabled(true);
}

void TBrowser::ChooseFromGrid(TDataTable kind) {
    SwitchGridTo(kind);
}

// While stored, this chimney takes precedence in PartList() and makes
// PartListInFrontOfChimneyEditor possible.
void TBrowser::ShowPartList(PartListChimney chimney) {
    editorsPartList_ = chimney;
    ShowManualOnlyBox();
    SwitchGridTo(dtChimneysParts);
}

// The sources in order: the chimney given to ShowPartList, then in quick mode the working chimney
// with the quick offer, else the selected tree node and its parent.
PartListChimney TBrowser::PartList() const {
    if (editorsPartList_)
        return *editorsPartList_;
    if (quick_.QuickMode())
        return {ctx_.state.WorkingChimneyId, quick_.QuickOfferId()};
    // A chimney node of the tree and its offer's node.
    return {SelectedNodeId(), SelectedNodeParentId()};
}

bool TBrowser::PartListInFrontOfChimneyEditor() const {
    return editorsPartList_ && !quick_.QuickMode() && ctx_.state.InAddOrEditMode(dtOffersChimneys);
}

// Prepares for when the editor is left: the saved position first, then the added or edited chimney
// selected over it, then the buttons.
void TBrowser::ChimneyGridBehindEditor() {
    SelectGridContent(dtOffersChimneys);
    LoadGridSelectedRowInfo(dtOffersChimneys);
    SetGridSelectedRowInfoAfterModify(dtOffersChimneys);
    ShowGrid(dtOffersChimneys);
}

// The tree is updated before the grid reload. Positioning acts only in add, edit or delete mode,
// so callers run this before the mode is reset, as DeleteFlow does before SetBrowseMode.
void TBrowser::RefreshAfterChange(TDataTable kind) {
    UpdateTreeViewAfterModify(kind);
    SelectGridContent(kind);
    SetGridSelectedRowInfoAfterModify(kind);
    ShowGrid(kind);
}

} // namespace fluvora
