// Price files come from other installations: any bytes go through the INI reader and the import on an
// in-memory catalogue. Nothing may crash, and the import is whole or nothing: refused or failed, every
// price stays as it was; done, every part holds the base price its file line gives (0 without one, or with
// one that is no usable amount), its unit price follows it, no stored price is beyond what a net can hold at
// the row's decimals, and the closing counts name every part whose base or unit price came out 0. Settings
// stored out of range (a rate not above 0 or above the bound, decimals beyond those prices carry) are
// refused for that reason, and only those; a valid base price never becomes 0 for the decimals' sake: where
// they cannot keep its unit price the import is refused for that reason.
#include "common/config/IniFile.h"
#include "common/core/Format.h"
#include "common/db/Dataset.h"
#include "configurator/prices/PriceFile.h"
#include "configurator/prices/PriceFormula.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace fluvora;

// The two tables the import reads and writes, with a few parts whose names cover accents, case, blanks
// and a shared name; ORIG keeps each base price as it was before the import.
constexpr const char* kCatalogue[] = {
    "CREATE TABLE info (TIZEDESJEGYEK INTEGER, VALUTAERTEK FLOAT, HASZON FLOAT, UTOLSOARFRISSITES "
    "VARCHAR(30))",
    "CREATE TABLE alkatreszek (azon INTEGER PRIMARY KEY, NEV VARCHAR(150), EGYSEGAR FLOAT, EGYSEGARHUF "
    "FLOAT, "
    "ORIG FLOAT)",
    "INSERT INTO alkatreszek (nev, egysegar, egysegarhuf) VALUES ('Alpha', 64, 5200), ('Béta NV14', 103.02, "
    "8370), ('gamma', 0, 0), ('Twin', 1, 100), ('Twin', 2, 200), (' Spaced ', 3, 300), ('Ékes', 4, 400)",
    "UPDATE alkatreszek SET orig = egysegarhuf",
};

bool Same(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fabs(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the settings row's rate and decimals, so refusals of a rate of 0 or below (or one
    // that is 0 at its 4 decimals), of a rate above the bound and of decimals an older row holds are reached
    // too, and the bound itself, at which most unit prices come out 0.
    const double rates[] = {81.25, 1, 0, -3, 400.5, 0.00004, 1000000, 1000000.0001, 1e300};
    constexpr std::size_t kRates = sizeof rates / sizeof rates[0];
    const double rate = rates[data[0] % kRates];
    const int decimalChoices[] = {2, 0, 1, 3, 4, 99};
    const int decimals = decimalChoices[(data[0] / kRates) % 6];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

    Dataset ds("dsTrs");
    ds.SetFileName(":memory:");
    for (const char* sql : kCatalogue) {
        ds.SetSQL(sql);
        ds.Execute();
    }
    ds.SetSQL(FormatSQL("INSERT INTO info VALUES (%d, %g, 5, 'before')", {decimals, rate}));
    ds.Execute();

    bool imported = false;
    bool priceRefused = false;
    PriceImportResult result;
    PriceList prices;
    try {
        prices = PriceList::FromIni(IniFile::FromText(text));
        result = ImportPriceList(ds, prices, "after");
        imported = true;
    } catch (const PriceImportRefused& refused) {
        priceRefused = refused.Reason() == PriceImportRefusal::UnitPriceAboveBound;
        const bool settingsRefused = refused.Reason() == PriceImportRefusal::RateNotUsable ||
                                     refused.Reason() == PriceImportRefusal::RateAboveBound ||
                                     refused.Reason() == PriceImportRefusal::DecimalsOutOfRange;
        // A file that is no price file is refused for that before the settings are read.
        if (settingsRefused && RateIsUsable(rate) && DecimalsInRange(decimals))
            std::abort(); // refused for the settings without cause
        if (refused.Reason() == PriceImportRefusal::RateAboveBound && !RateAboveBound(rate))
            std::abort(); // a rate named above the bound that is not
    }
    if (imported && (!RateIsUsable(rate) || !DecimalsInRange(decimals)))
        std::abort();       // prices computed from settings out of range
    bool beyond = false;    // a valid base price whose unit price would be beyond the bound
    std::size_t zeroed = 0; // parts whose base or unit price is 0

    ds.SetSQL("SELECT nev, egysegarhuf, egysegar, orig, (SELECT utolsoarfrissites FROM info) AS stamp FROM "
              "alkatreszek");
    ds.Open();
    for (; !ds.Eof(); ds.Next()) {
        const double base = ds.FieldByName("egysegarhuf").AsFloat();
        const std::string stamp = ds.FieldByName("stamp").AsText();
        const std::string_view* line = prices.Find(ds.FieldByName("nev").TextView());
        const double value = line ? PriceFileValue(*line) : 0;
        const double expected = BasePriceIsUsable(value) ? value : 0;
        if (RateIsUsable(rate) && DecimalsInRange(decimals) &&
            !PriceIsUsable(NewUnitPrice(expected, rate, 5, decimals)))
            beyond = true;
        if (!imported) {
            if (!Same(base, ds.FieldByName("orig").AsFloat()) || stamp != "before")
                std::abort(); // a refused import changed something
            continue;
        }
        if (!Same(base, expected) || stamp != "after")
            std::abort(); // a part missed its price
        const double unit = ds.FieldByName("egysegar").AsFloat();
        if (!Same(unit, NewUnitPrice(expected, rate, 5, decimals)))
            std::abort(); // the unit price does not follow the base
        if (!BasePriceIsUsable(base) || !PriceIsUsable(unit))
            std::abort(); // a stored price no amount can be made of
        zeroed += base == 0 || unit == 0;
    }
    ds.Close();
    if (imported && result.partsZero != zeroed)
        std::abort(); // the closing message counts other parts than those set to 0
    if (priceRefused != beyond)
        std::abort(); // refused for a unit price without cause, or one beyond the bound stored
    return 0;
}
