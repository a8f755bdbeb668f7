// The first-run country copy and the checks a start makes before it writes to the database.
#include "app/MainWindow.h"
#include "browser/PartTypeNames.h"
#include "common/core/Quoting.h"
#include "common/db/DatabaseError.h"
#include "common/db/Datasets.h"
#include "common/db/KeySequence.h"
#include "common/db/Lookups.h"
#include "common/db/Transactions.h"
#include "common/qt/UiServices.h"

namespace fluvora {

namespace {

std::int64_t Count(Dataset& ds, const std::string& sql) {
    DatasetCloser closer(ds);
    ds.SetSQL(sql);
    ds.Open();
    return ds.FieldByName("DB").AsInteger();
}

// The country checks of the copy: exactly one INFO_ALL row, some vendors and some pallets.
bool CountryRowsPresent(Dataset& ds, const std::string& quotedCountry) {
    return Count(ds, FormatSQL("select count(*) as DB from INFO_ALL where ORSZAGKOD=%s", {quotedCountry})) ==
               1 &&
           Count(ds, FormatSQL("select count(*) as DB from ELADOK_ALL where ORSZAGKOD=%s", {quotedCountry})) >
               0 &&
           Count(ds, FormatSQL("select count(*) as DB from PALETTAK_ALL where ORSZAGKOD=%s",
                               {quotedCountry})) > 0;
}

bool IsFirstRun(Dataset& ds) {
    return Count(ds, "select count(*) as DB from ALKATRESZEK") <= 0;
}

} // namespace

bool TfMain::DatabaseAcceptable() {
    Dataset& ds = datasets_->dsWrk3;
    const std::string country = QuoteWith(state_.settings.ConfigCountry, "'");
    const std::string& file = state_.startup.DatabaseFileName;
    try {
        std::string source = "info";
        std::string where;
        if (IsFirstRun(ds)) {
            if (!CountryRowsPresent(ds, country))
                return FailStart(Text("serrfirstinitfailed"));
            source = "INFO_ALL"; // the row about to become the info row
            where = "where orszagkod=" + country;
        }
        DatasetCloser closer(ds);
        ds.SetSQL("SELECT programinfo, ADATBAZISVERZIO FROM " + source + " " + where);
        ds.Open();
        if (ds.FieldByName("ADATBAZISVERZIO").AsInteger() < 3) {
            ui_.beep();
            return FailStart(Text("serrimproperdatabase"));
        }
        if (ds.FieldByName("programinfo").TextView() != "dravolit")
            return FailStart(Text("serrdbcorrupt", {file}));
        return true;
    } catch (const DatabaseError& e) {
        // The real cause: a file another copy keeps locked is in use; one that is not a database of this
        // program (empty, cut short, of another schema, not SQLite at all) is corrupt.
        if (e.InUseByAnother())
            return FailStart(Text("serrdbbusy", {file}));
        return FailStart(Text("serrdbcorrupt", {file}));
    }
}

bool TfMain::KeySequenceReady() {
    Dataset& ds = datasets_->dsWrk3;
    try {
        AddKeySequence(ds);
        return true;
    } catch (const DatabaseError& e) {
        if (e.InUseByAnother())
            return FailStart(Text("serrdbbusy", {state_.startup.DatabaseFileName}));
        return FailStart(Text("serrdbupdate", {ds.SQL(), ds.ReturnText()}));
    }
}

bool TfMain::FirstRunInitOk() {
    Dataset& ds = datasets_->dsWrk3;
    const std::string country = QuoteWith(state_.settings.ConfigCountry, "'");
    bool copied = false;
    try {
        if (!IsFirstRun(ds))
            return true;
        if (!CountryRowsPresent(ds, country)) {
            StorePartTypeNames(ds);
            return false;
        }
        // One transaction: a copy that fails half way leaves every table as it was.
        TransactionGuard transaction(ds);
        const std::string statements[] = {
            "delete from info; ",
            FormatSQL("insert into info select * from info_all where orszagkod=%s;", {country}),
            "delete from ELADOK; ",
            FormatSQL("insert into ELADOK select "
                      "AZON,NEV,NEV2,CIM,TELEFONFAX,EMAIL,HONLAP,ALAPERT,AJANLAT_ERV from "
                      "ELADOK_ALL where orszagkod=%s;",
                      {country}),
            "delete from PALETTAK; ",
            FormatSQL(
                "insert into PALETTAK select \r\nazon, \r\nNEV, \r\nAR, \r\nCSOMAGOLAS_AR, \r\nPENZNEM, "
                "\r\nTIZEDESJEGYEK, \r\nALAPERT, \r\nSULY \r\nfrom PALETTAK_ALL where orszagkod=%s; ",
                {country}),
            "delete from ALKATRESZEK; ",
            "insert into alkatreszek select \r\nazon, \r\nNEV, \r\nALKATRESZTIPUSKOD, \r\nMERETKOD, "
            "\r\nEGYSEGAR, "
            "\r\nCIKKSZAM, \r\nDIMENZIOK, \r\nBOVITETTKOD, \r\nEGYSEGARHUF, \r\nUJEGYSAR, \r\nSULY, "
            "\r\nGENERALAS_MODJA \r\nfrom v_alkatreszek_all; ",
            "delete from KEMENYTIPUSOK; ",
            FormatSQL(
                "insert into KEMENYTIPUSOK select \r\nKOD, \r\nNEV, \r\nBEKOTES, \r\nLASBEKOTES, "
                "\r\nFUSTCSO, "
                "\r\nFUSTCSO45, \r\nFUSTCSOCSK, \r\nFUSTCSOGUMI, \r\nDISP_SORREND \r\nfrom KEMENYTIPUSOK_ALL "
                "where orszagkod=%s; ",
                {country}),
            "delete from KEMENYEK; ",
            "insert into KEMENYEK select \r\nAZON, \r\nKEMENYTIPUSKOD1, \r\nMERET1, \r\nKEMENYTIPUSKOD2, "
            "\r\nMERET2, "
            "\r\nSZELLOZO, \r\nERVENYES, \r\nALAPKEMENY \r\nfrom KEMENYEK_ALL a where (a.KEMENYTIPUSKOD1 in "
            "(select "
            "kod from kemenytipusok)) and \r\n((a.KEMENYTIPUSKOD2 in (select kod from kemenytipusok)) or "
            "(coalesce(kemenytipuskod2,'') || '*'='*'))",
        };
        for (const std::string& sql : statements) {
            ds.SetSQL(sql);
            ds.Execute();
        }
        // The country's vendors and pallets keep their keys: none is given to a new record afterwards.
        MarkKeysPresent(ds);
        transaction.Commit();
        copied = true;
    } catch (const DatabaseError& e) {
        // A database another program holds for writing is no failed copy: the start says it is in use, and
        // the names would only wait for it again.
        if (e.InUseByAnother())
            throw;
        copied = false;
    } catch (const std::exception&) {
        copied = false;
    }
    // The part types' display names are rewritten on every first run, also after a failed copy.
    const bool stored = StorePartTypeNames(ds);
    return copied && stored;
}

} // namespace fluvora
