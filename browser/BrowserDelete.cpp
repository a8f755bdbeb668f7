// Deleting the grid's record: refusals, confirmations, the cascades in one transaction.
#include "browser/Browser.h"
#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/Lookups.h"
#include "common/db/Transactions.h"
#include "common/qt/CommonText.h"

namespace fluvora {

namespace {

void Run(Dataset& ds, const std::string& sql) {
    ds.SetSQL(sql);
    ds.Execute();
}

} // namespace

bool TBrowser::IsUnreferenced(const char* table, const char* column, std::int32_t id) {
    return LookupAggregate(ctx_.datasets.dsCom, table, "count(*)", FormatSQL("WHERE %s=%d", {column, id})) ==
           0;
}

void TBrowser::DeleteGridRecord(TDataTable kind) {
    ProgramState& s = ctx_.state;
    const std::size_t k = ProgramState::Index(kind);
    const std::int32_t id = s.SelectedRecordId[k];
    Dataset& com = ctx_.datasets.dsCom;
    Dataset& trs = ctx_.datasets.dsTrs;
    UiServices& ui = ctx_.ui;

    struct Refusal {
        const char* table;
        const char* column;
        const char* warning;
    };
    auto refuse = [&](const Refusal& r) {
        if (IsUnreferenced(r.table, r.column, id))
            return false;
        ui.showWarning(CommonText(r.warning));
        return true;
    };

    switch (kind) {
    case dtCustomers:
        if (refuse({"ajanlatok", "vevoazon", "swrncannotdeletecustomer"}) ||
            !ui.askYesNo(CommonText("scnfdeletecustomer")))
            return;
        Run(com, FormatSQL("DELETE FROM vevok WHERE azon=%d", {id}));
        break;
    case dtVendors:
        if (refuse({"ajanlatok", "eladoazon", "swrncannotdeletevendor"}) ||
            !ui.askYesNo(CommonText("scnfdeletevendor")))
            return;
        Run(com, FormatSQL("DELETE FROM eladok WHERE azon=%d", {id}));
        break;
    case dtPalettes:
        if (refuse({"ajanlatkemenyei", "palettaazon", "swrncannotdeletepalette"}) ||
            !ui.askYesNo(CommonText("scnfdeletepalette")))
            return;
        Run(com, FormatSQL("DELETE FROM palettak WHERE azon=%d", {id}));
        break;
    case dtOffers: {
        if (!ui.askYesNo(CommonText("scnfdeleteoffer")))
            return;
        TransactionGuard transaction(trs);
        Run(trs, FormatSQL("DELETE FROM kemenyalkatreszei WHERE ajanlatazon=%d", {id}));
        Run(trs, FormatSQL("DELETE FROM ajanlatkemenyei WHERE ajanlatazon=%d", {id}));
        Run(trs, FormatSQL("DELETE FROM ajanlatok WHERE azon=%d", {id}));
        transaction.Commit();
        break;
    }
    case dtOffersChimneys: {
        if (!ui.askYesNo(CommonText("scnfdeleteofferschimney")))
            return;
        TransactionGuard transaction(trs);
        Run(trs, FormatSQL("DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=%d", {id}));
        Run(trs, FormatSQL("DELETE FROM ajanlatkemenyei WHERE azon=%d", {id}));
        transaction.Commit();
        break;
    }
    case dtChimneysParts:
        if (!P().chimney.CheckPartDeletion(id) || !ui.askYesNo(CommonText("scnfdeletechimneyspart")))
            return;
        if (!P().chimney.DeletePartRow(id, PartList()))
            return;
        break;
    case dtDiscounts:
        if (!ui.askYesNo(CommonText("scnfdeletediscount")))
            return;
        Run(com, FormatSQL("DELETE FROM engedmenyek WHERE azon=%d", {id}));
        break;
    default:
        return;
    }

    // The row to select afterwards: the one below, else the one above.
    const TpGrid* g = w_.pGrid;
    const int count = s.GridRowCount[k];
    const int r = g->Row();
    book_.TableDone[k] = true;
    s.AfterDeleteRecordId[k] = 0;
    if (count > r)
        s.AfterDeleteRecordId[k] = g->RowId(r + 1);
    else if (count == r && count > 1)
        s.AfterDeleteRecordId[k] = g->RowId(r - 1);
    const int top = g->TopRow();
    s.AfterDeleteRow[k] = top >= 1 && top <= count ? top : 1;
}

} // namespace fluvora
