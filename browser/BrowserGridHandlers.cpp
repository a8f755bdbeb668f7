// The grid page's buttons, keys and double click.
#include "browser/Browser.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/EditorKinds.h"

#include <QStackedWidget>

namespace fluvora {

void TBrowser::ConnectGridPage() {
    TpGrid* g = w_.pGrid;
    if (g == nullptr)
        return;
    connect(g->bGridAdd, &QPushButton::clicked, this, [this] { bGridAddClick(); });
    connect(g->bGridEdit, &QPushButton::clicked, this, [this] { bGridEditClick(); });
    connect(g->bGridDelete, &QPushButton::clicked, this, [this] { bGridDeleteClick(); });
    connect(g->bGridChoose, &QPushButton::clicked, this, [this] { bGridChooseClick(); });
    connect(g->bGridCancel, &QPushButton::clicked, this, [this] { bGridCancelClick(); });
    connect(g->cbManualOnly, &QCheckBox::clicked, this, [this] { cbManualOnlyChange(); });
    connect(g->sgGrid, &QTableView::doubleClicked, this, [this] { sgGridDblClick(); });
    connect(g->sgGrid, &TStringGridView::keyReleased, this, [this](int key) { sgGridKeyUp(key); });
    // The selection model is replaced with the model only once (the model object stays), so one
    // connection serves every load.
    connect(g->sgGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { sgGridSelection(); });
    const std::pair<QPushButton*, GridPrint> prints[] = {
        {g->bGridPrintPriceoffer, GridPrint::Priceoffer},
        {g->bGridPrintPriceofferWithoutDiscount, GridPrint::PriceofferWithoutDiscount},
        {g->bGridPrintPartlist, GridPrint::Partlist},
        {g->bGridPrintPartlistWithoutPrices, GridPrint::PartlistWithoutPrices}};
    for (const auto& [button, which] : prints) {
        const GridPrint w = which;
        connect(button, &QPushButton::clicked, this, [this, w] {
            Guarded([this, w] {
                if (!RowRecordGone(ctx_.state.CurrentTableKind, CurrentRowId()))
                    P().print.PrintFromGrid(w, CurrentRowId());
            });
        });
    }
}

void TBrowser::bGridEditClick() {
    Guarded([this] { SetEditMode(ctx_.state.CurrentTableKind); });
}

void TBrowser::DeleteFlow() {
    const TDataTable kind = ctx_.state.CurrentTableKind;
    try {
        SetDeleteMode(kind);
        DeleteGridRecord(kind);
        if (book_.TableDone[ProgramState::Index(kind)])
            RefreshAfterChange(kind);
    } catch (...) {
        SetBrowseMode(kind);
        throw;
    }
    SetBrowseMode(kind);
}

void TBrowser::bGridDeleteClick() {
    Guarded([this] { DeleteFlow(); });
}

void TBrowser::bGridChooseClick() {
    Guarded([this] {
        ProgramState& s = ctx_.state;
        const TDataTable kind = s.CurrentTableKind;
        if (KindInfo(kind).quickChoice) {
            if (RowRecordGone(kind, CurrentRowId()))
                return; // the grid, read again, stays for another choice
            const QuickChoice choice = P().quick.Chosen(kind, CurrentRowId());
            if (choice.Refused)
                return; // the grid stays for another choice
            RenameOfferNode(choice.Renamed);
        }
        if (kind == dtChimneysParts && PartListInFrontOfChimneyEditor())
            ChimneyGridBehindEditor(); // the grid as the editor found it, for when the editor is left
        s.CurrentTableKind = dtOffersChimneys;
        ShowQuickChimneys();
        P().quick.BackFromGrid();
    });
}

void TBrowser::bGridCancelClick() {
    Guarded([this] {
        ctx_.state.CurrentTableKind = dtOffersChimneys;
        ShowQuickChimneys();
        P().quick.BackFromGrid();
    });
}

// Enter, Insert and Delete act by kind, whatever buttons the page shows: Insert adds an offer although
// the offers grid hides Add, Enter and double click open the customer and vendor editors in quick mode.
// One exception: the Delete key never deletes the record the quick flow has chosen, which the flow would
// then go on referring to.
void TBrowser::sgGridKeyUp(int key) {
    const ProgramState& s = ctx_.state;
    const TDataTable kind = s.CurrentTableKind;
    const TpGrid* g = w_.pGrid;
    const EditorKindInfo& info = KindInfo(kind);
    const bool enterKinds = info.rowKeys == GridRowKeys::AnyRow ||
                            (info.rowKeys == GridRowKeys::HandEditedRow && IsHandEditedRow(g->Row()));
    const bool rows = s.HasRows(kind);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (enterKinds && rows)
            Guarded([this, kind] { SetEditMode(kind); });
        break;
    case Qt::Key_Insert:
        if (info.insertKeyAdds)
            Guarded([this, kind] { SetAddMode(kind); });
        break;
    case Qt::Key_Delete:
        if (enterKinds && rows && !ChosenByQuickFlow(kind, CurrentRowId()))
            Guarded([this] { DeleteFlow(); });
        break;
    default:
        break;
    }
}

bool TBrowser::ChosenByQuickFlow(TDataTable kind, std::int32_t id) const {
    return quick_.QuickMode() && KindInfo(kind).quickChoice && id == quick_.ChosenId(kind);
}

void TBrowser::sgGridDblClick() {
    sgGridKeyUp(Qt::Key_Return);
}

void TBrowser::sgGridSelection() {
    if (ctx_.state.CurrentTableKind != dtChimneysParts)
        return;
    TpGrid* g = w_.pGrid;
    const bool editable = IsHandEditedRow(g->Row());
    g->bGridDelete->setEnabled(editable);
    g->bGridEdit->setEnabled(editable);
}

void TBrowser::bCPOKClick() {
    Guarded([this] {
        if (P().chimney.CorrectPartsValues())
            OKClick();
    });
}

void TBrowser::pNewAppLogoClick() {
    if (w_.pNewAppLogo != nullptr)
        w_.pNewAppLogo->hide();
}

void TBrowser::cbManualOnlyChange() {
    // The part rows again, with or without the hand-edited filter, at the position the user left.
    Guarded([this] { SwitchGridTo(dtChimneysParts); });
}

} // namespace fluvora
