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

bool TBrowser::IsUnreferenced(Dataset& ds, const char* table, const char* column, std::int32_t id) {
    return LookupAggregate(ds, table, "count(*)", FormatSQL("WHERE %s=%d", {column, id})) == 0;
}

void TBrowser::DeleteGridRecord(TDataTable kind) {
    ProgramState& s = ctx_.state;
    const std::size_t k = ProgramState::Index(kind);
    const std::int32_t id = s.SelectedRecordId[k];
    Dataset& com = ctx_.datasets.dsCom;
    Dataset& trs = ctx_.datasets.dsTrs;
    UiServices& ui = ctx_.ui;

    // A customer, vendor or pallet in use is not deleted. The check is asked before the question, and
    // again with the delete in one write transaction: an offer or chimney another copy files for the
    // record meanwhile either keeps it or finds it gone.
    struct Master {
        const char* table;
        const char* refTable;
        const char* refColumn;
        const char* warning;
        const char* question;
    };
    auto deleteUnreferenced = [&](const Master& m) {
        if (!IsUnreferenced(com, m.refTable, m.refColumn, id)) {
            ui.showWarning(CommonText(m.warning));
            return false;
        }
        if (!ui.askYesNo(CommonText(m.question)))
            return false;
        bool inUse = false;
        {
            TransactionGuard transaction(trs);
            inUse = !IsUnreferenced(trs, m.refTable, m.refColumn, id);
            if (!inUse) {
                Run(trs, FormatSQL("DELETE FROM %s WHERE azon=%d", {m.table, id}));
                transaction.Commit();
            }
        }
        if (inUse)
            ui.showWarning(CommonText(m.warning));
        return !inUse;
    };

    switch (kind) {
    case dtCustomers:
        if (!deleteUnreferenced(
                {"vevok", "ajanlatok", "vevoazon", "swrncannotdeletecustomer", "scnfdeletecustomer"}))
            return;
        break;
    case dtVendors:
        if (!deleteUnreferenced(
                {"eladok", "ajanlatok", "eladoazon", "swrncannotdeletevendor", "scnfdeletevendor"}))
            return;
        break;
    case dtPalettes:
        if (!deleteUnreferenced({"palettak", "ajanlatkemenyei", "palettaazon", "swrncannotdeletepalette",
                                 "scnfdeletepalette"}))
            return;
        break;
    case dtOffers: {
        if (!ui.askYesNo(CommonText("scnfdeleteoffer")))
            return;
        // The offer's saved chimneys and part rows go with it. A working chimney (a negative key) that a
        // running copy prices for this offer is that copy's to clear; its save then finds the offer gone.
        TransactionGuard transaction(trs);
        Run(trs,
            FormatSQL("DELETE FROM kemenyalkatreszei WHERE ajanlatazon=%d AND ajanlatkemenyeazon>=0", {id}));
        Run(trs, FormatSQL("DELETE FROM ajanlatkemenyei WHERE ajanlatazon=%d AND azon>=0", {id}));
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
