/*
 * Builds the SQL that reads, inserts and updates one palettak row, and loads a row into
 * PalletFields. Amounts cross in both directions as locale texts: LoadPallet formats them with
 * GeneralNumberText under `loc`, and the insert and update parse them back with StrToAmount under
 * `loc`. The same locale must therefore be passed both ways for a loaded value to be written back
 * unchanged.
 */
#include "browser/editors/PalletRecord.h"

#include "browser/editors/FieldExit.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/ValueDomains.h"

namespace fluvora {

namespace {
std::string Q(const std::string& s) {
    return QuoteWith(s, "'");
}
} // namespace

std::string PalletSelectSql(std::int32_t id) {
    return FormatSQL(
        "SELECT nev, ar, CSOMAGOLAS_AR, SULY, penznem, tizedesjegyek,ALAPERT FROM palettak WHERE azon=%d",
        {id});
}

std::string PalletInsertSql(std::int32_t key, const PalletFields& p, const NumberLocale& loc) {
    return FormatSQL(
        "INSERT INTO palettak (azon, nev, ar, CSOMAGOLAS_AR, SULY, penznem, tizedesjegyek, ALAPERT) VALUES "
        "(%d, %s, %g, %g, %g, %s, %d, %s)",
        {key, Q(p.nev), StrToAmount(p.ar, loc), StrToAmount(p.csomagolasAr, loc), StrToAmount(p.suly, loc),
         Q(p.penznem), StrToIntNonNeg(p.tizedesjegyek, loc), Q(BoolToFlag(p.alapert))});
}

// penznem and tizedesjegyek are absent from the SET list, so only PalletInsertSql ever writes
// them.
std::string PalletUpdateSql(const PalletFields& p, std::int32_t id, const NumberLocale& loc) {
    return FormatSQL("UPDATE palettak SET nev=%s, ar=%g, CSOMAGOLAS_AR=%g, SULY=%g, ALAPERT=%s WHERE azon=%d",
                     {Q(p.nev), StrToAmount(p.ar, loc), StrToAmount(p.csomagolasAr, loc),
                      StrToAmount(p.suly, loc), Q(BoolToFlag(p.alapert)), id});
}

PalletFields LoadPallet(Dataset& ds, std::int32_t id, const NumberLocale& loc) {
    DatasetCloser closer(ds);
    ds.SetSQL(PalletSelectSql(id));
    ds.Open();
    PalletFields p;
    // A missing row yields default PalletFields: empty texts and alapert false.
    if (ds.RecordCount() == 0)
        return p;
    p.nev = ds.FieldByName("nev").AsText();
    // SQLite hands back a FLOAT column as "4500.0"; the value is shown as its shortest text instead.
    p.ar = GeneralNumberText(ds.FieldByName("ar").AsFloat(), loc);
    p.csomagolasAr = GeneralNumberText(ds.FieldByName("CSOMAGOLAS_AR").AsFloat(), loc);
    p.suly = GeneralNumberText(ds.FieldByName("SULY").AsFloat(), loc);
    p.penznem = ds.FieldByName("penznem").AsText();
    // The decimals stay the stored text; unlike the amounts, they are not passed through
    // GeneralNumberText.
    p.tizedesjegyek = ds.FieldByName("tizedesjegyek").AsText();
    p.alapert = FlagIsTrue(ds.FieldByName("ALAPERT").TextView());
    return p;
}

} // namespace fluvora
