/*
 * Makes a private copy of a named database fixture for one test, points the datasets at that copy
 * and fills `info` with HU defaults that tests may change. The helpers below (Exec, Rows, Scalar
 * and the Add writers) each open their own SqliteDb connection to the file on every call, outside
 * the dataset layer. The free functions turn a file's rows into comparable text and write canned
 * calculator answers.
 */
#include "PricingDb.h"

#include "common/core/CommonTexts.h"
#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Transactions.h"

namespace fluvora::test {

namespace {
// Turns a double into an SQL number literal with FormatSQL's "%g", so prices such as 1e308 pass as
// numbers.
std::string Num(double v) {
    return FormatSQL("%g", {v});
}
} // namespace

// `file_` is built from `dir_`, which relies on `dir_` being declared before `file_` in the class.
// Each PricingDb has its own temporary directory, so copy_file never finds an existing target.
PricingDb::PricingDb(const std::string& fixture) : file_(dir_.file("dravolit.sdb")) {
    std::filesystem::copy_file(DbFixture(fixture), file_);
    datasets_.SetFileName(file_.string());
    info.VatPercent = 27;
    info.DatabaseCountry = "HU";
    info.CurrencyRate = 1;
    info.CurrencyCode = "HUF";
    info.CurrencyDecimals = 0;
    RegisterTexts();
}

// std::to_string prints the double rate in fixed notation, for example 400 as "400.000000".
void PricingDb::StorePriceSettings() const {
    Exec("UPDATE info SET penznem='" + info.CurrencyCode + "', tizedesjegyek=" +
         std::to_string(info.CurrencyDecimals) + ", valutaertek=" + std::to_string(info.CurrencyRate) +
         ", daily_currency_rate='" + (info.DailyCurrencyRate ? "T" : "F") + "'");
}

ChimneyRecord OneFlue(const std::string& type, const std::string& height) {
    ChimneyRecord r;
    r.Flue[0].TypeName = r.Flue[0].TypeCode = type;
    r.Flue[0].Size = "14";
    r.Height = height;
    r.Name = "Chimney";
    return r;
}

std::vector<SqlRow> PricingDb::Rows(const std::string& sql) const {
    const SqliteDb db(file_);
    return db.Rows(sql);
}

std::string PricingDb::Scalar(const std::string& sql) const {
    const SqliteDb db(file_);
    return db.Scalar(sql);
}

void PricingDb::Exec(const std::string& sql) const {
    const SqliteDb db(file_, true);
    db.Exec(sql);
}

// The new key is read back as max(azon) on a fresh connection, because the insert ran on a
// different connection. This relies on the new row taking the highest key.
std::int32_t PricingDb::AddOffer(const std::string& name, const std::string& currency, int decimals,
                                 double rate) {
    Exec("INSERT INTO ajanlatok (nev, penznem, tizedesjegyek, VALUTAERTEK) VALUES ('" + name + "', '" +
         currency + "', " + std::to_string(decimals) + ", " + Num(rate) + ")");
    return std::stoi(Scalar("SELECT max(azon) FROM ajanlatok"));
}

std::int32_t PricingDb::AddPart(const std::string& type, const std::string& size, double price,
                                double hufPrice) {
    Exec("INSERT INTO alkatreszek (NEV, ALKATRESZTIPUSKOD, MERETKOD, EGYSEGAR, EGYSEGARHUF) VALUES ('" +
         type + " " + size + "', '" + type + "', '" + size + "', " + Num(price) + ", " + Num(hufPrice) + ")");
    return std::stoi(Scalar("SELECT max(azon) FROM alkatreszek"));
}

// LastInsertId is asked of the same dataset that ran the INSERT, so the offer stays inside
// whatever transaction the caller has open on `ds`.
std::int32_t PricingDb::CreateQuickOffer(Dataset& ds) {
    ds.SetSQL("INSERT INTO ajanlatok (nev, eladoazon, vevoazon, kelt, megjegyzesek, penznem, tizedesjegyek, "
              "VALUTAERTEK) VALUES ('Customer - 2024.01.15. - QV14 - 8 m.', 1, 1, '2024.01.15.', "
              "'Original offer', 'HUF', 0, 1)");
    ds.Execute();
    return LastInsertId(ds);
}

// alkatreszazon is always 0 and kurto always 1. A row added as ("HAND", 2, 5, 10, "T") is listed
// by PartRows as "HAND|0|2|5.0|10.0|1|T".
void PricingDb::AddPartRow(std::int32_t chimneyId, const std::string& kod, int quantity, double price,
                           double net, const std::string& modified, std::int32_t offer) {
    Exec("INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, mennyiseg, "
         "egysegar, "
         "nettoertek, kurto, modositva) VALUES ('" +
         kod + "', " + std::to_string(offer) + ", " + std::to_string(chimneyId) + ", 0, " +
         std::to_string(quantity) + ", " + Num(price) + ", " + Num(net) + ", 1, '" + modified + "')");
}

std::vector<std::string> PricingDb::PartRows(std::int32_t chimneyId) const {
    std::vector<std::string> lines;
    for (const SqlRow& r :
         Rows("SELECT kod, alkatreszazon, mennyiseg, egysegar, nettoertek, kurto, modositva FROM "
              "kemenyalkatreszei WHERE ajanlatkemenyeazon=" +
              std::to_string(chimneyId) + " ORDER BY azon")) {
        std::string line;
        for (std::size_t i = 0; i < r.size(); ++i) {
            // NULL columns show as "<null>", so they stay distinct from empty text.
            line += (i ? "|" : "") + r[i].value_or("<null>");
        }
        lines.push_back(line);
    }
    return lines;
}

std::string UserRowsOf(const std::filesystem::path& file) {
    const SqliteDb db(file, true);
    std::string text;
    // The three tables are written in a fixed order with a header line each, so equal texts mean
    // equal rows in every table.
    for (const char* table : {"ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei"}) {
        text += std::string(table) + ":\n";
        for (const SqlRow& r : db.Rows(std::string("SELECT * FROM ") + table + " ORDER BY azon")) {
            for (std::size_t i = 0; i < r.size(); ++i)
                text += (i ? "|" : "") + r[i].value_or("<null>");
            text += "\n";
        }
    }
    return text;
}

std::string PriceDisagreementsOf(const std::filesystem::path& file) {
    const SqliteDb db(file, true);
    // Chimney -1, the working chimney, is skipped. A chimney with no part rows is checked against
    // a unit price of 0. When every chimney agrees, group_concat gives NULL, which coalesce turns
    // into "".
    return db.Scalar(
        "SELECT coalesce(group_concat(azon || ': ' || egysegar || '/' || nettoertek, ', '), '') FROM "
        "ajanlatkemenyei ak WHERE ak.azon <> -1 AND (ak.egysegar <> (SELECT coalesce(sum(k.mennyiseg * "
        "k.egysegar), 0) FROM kemenyalkatreszei k WHERE k.ajanlatkemenyeazon = ak.azon) OR ak.nettoertek <> "
        "ak.egysegar * ak.mennyiseg)");
}

std::string CannedAnswer(const std::string& error, const std::vector<CannedPart>& parts) {
    // `error` goes in unescaped, so callers pass markup already escaped (for example
    // "&lt;QX&gt;"). Every part gets KOD "x".
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ALKATRESZLISTA>\r\n  <ERROR>" + error +
                    "</ERROR>\r\n";
    for (const CannedPart& p : parts) {
        s += "  <ALKATRESZEK>\r\n    <KOD>x</KOD>\r\n    <MENNYISEG>" + p.quantity +
             "</MENNYISEG>\r\n    <KURTO>" + p.flue + "</KURTO>\r\n    <ALKATRESZTIPUSKOD>" + p.type +
             "</ALKATRESZTIPUSKOD>\r\n    <MERETKOD>" + p.size + "</MERETKOD>\r\n    <ARAKELL>" + p.priced +
             "</ARAKELL>\r\n  </ALKATRESZEK>\r\n";
    }
    return s + "</ALKATRESZLISTA>\r\n";
}

// Called from every PricingDb constructor.
void RegisterTexts() {
    RegisterCommonTexts(Resources());
}

} // namespace fluvora::test
