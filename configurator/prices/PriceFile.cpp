#include "configurator/prices/PriceFile.h"

#include "common/config/IniFile.h"
#include "common/core/DecimalText.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/TextTrim.h"
#include "common/db/Dataset.h"
#include "common/db/PreparedStatement.h"
#include "common/db/Transactions.h"
#include "configurator/prices/PriceFormula.h"

#include <filesystem>
#include <vector>

namespace fluvora {

namespace {

// Part names are matched as the INI reader matches keys: trimmed, ASCII case ignored.
std::string NameKey(std::string_view name) {
    std::string key(TrimView(name));
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

const char* RefusalText(PriceImportRefusal reason) {
    switch (reason) {
    case PriceImportRefusal::NotPriceFile:
        return "the file is not a price file";
    case PriceImportRefusal::NoCataloguePart:
        return "the price file names no part of the catalogue";
    case PriceImportRefusal::RateNotUsable:
        return "the exchange rate of the price settings is not above 0";
    }
    return "the price file was refused";
}

struct ImportSettings {
    double rate = 0;
    double profit = 0;
    int decimals = 0;
};

ImportSettings ReadImportSettings(Dataset& ds) {
    DatasetCloser closer(ds);
    ds.SetSQL("SELECT tizedesjegyek, valutaertek, haszon FROM info");
    ds.Open();
    ImportSettings s;
    const NumberLocale sql = NumberLocale::sql();
    s.decimals = StrToIntNonNeg(ds.FieldByName("tizedesjegyek").TextView(), sql);
    // Read as stored: a rate of 0 or below must be seen, not turned into something else.
    const std::string rate(TrimView(ds.FieldByName("valutaertek").TextView()));
    try {
        s.rate = rate.empty() ? 0 : StrToFloatDot(rate);
    } catch (const std::invalid_argument&) {
        s.rate = 0;
    }
    s.profit = StrToAmount(ds.FieldByName("haszon").TextView(), sql);
    return s;
}

struct CataloguePart {
    std::int32_t id;
    std::string name;
};

std::vector<CataloguePart> ReadCatalogueParts(Dataset& ds) {
    DatasetCloser closer(ds);
    ds.SetSQL("SELECT azon, nev FROM alkatreszek");
    ds.Open();
    std::vector<CataloguePart> parts;
    parts.reserve(ds.RecordCount());
    const Field id = ds.FieldByName("azon");
    const Field name = ds.FieldByName("nev");
    for (; !ds.Eof(); ds.Next())
        parts.push_back({static_cast<std::int32_t>(id.AsInteger()), name.AsText()});
    return parts;
}

} // namespace

PriceImportRefused::PriceImportRefused(PriceImportRefusal reason)
    : std::runtime_error(RefusalText(reason)), reason_(reason) {}

std::string PriceFileName(std::string_view chosen) {
    std::filesystem::path path{std::string(chosen)};
    path.replace_extension(".prc");
    return path.string();
}

std::string PriceFileValueText(double base) {
    return ShortestText(base, ".");
}

double PriceFileValue(std::string_view text) {
    std::string value(text);
    if (value.find('.') == std::string::npos) {
        const auto comma = value.find(',');
        if (comma != std::string::npos && value.find(',', comma + 1) == std::string::npos)
            value[comma] = '.';
    }
    return StrToAmount(value, NumberLocale::sql());
}

PriceList PriceList::FromIni(const IniFile& ini) {
    if (!ini.SectionExists(kPriceFileSection))
        throw PriceImportRefused(PriceImportRefusal::NotPriceFile);
    PriceList list;
    for (const std::string& line : ini.ReadSectionValues(kPriceFileSection)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        list.values_.try_emplace(NameKey(std::string_view(line).substr(0, eq)), line.substr(eq + 1));
    }
    return list;
}

const std::string* PriceList::Find(std::string_view partName) const {
    const auto it = values_.find(NameKey(partName));
    return it == values_.end() ? nullptr : &it->second;
}

std::size_t ExportPriceFile(Dataset& ds, const std::string& fileName) {
    DatasetCloser closer(ds);
    ds.SetSQL("SELECT egysegarhuf, nev FROM alkatreszek");
    ds.Open();
    IniFile ini;
    const Field base = ds.FieldByName("egysegarhuf");
    const Field name = ds.FieldByName("nev");
    std::size_t count = 0;
    for (; !ds.Eof(); ds.Next(), ++count) {
        double value = 0;
        try {
            const std::string_view text = TrimView(base.TextView());
            value = text.empty() ? 0 : StrToFloatDot(text);
        } catch (const std::invalid_argument&) {
            value = 0; // what an import of the field's text would make of it
        }
        ini.WriteString(kPriceFileSection, name.TextView(), PriceFileValueText(value));
    }
    ini.SaveAs(fileName);
    return count;
}

PriceImportResult ImportPriceList(Dataset& ds, const PriceList& prices, std::string_view today) {
    TransactionGuard transaction(ds);
    const ImportSettings settings = ReadImportSettings(ds);
    if (!RateIsUsable(settings.rate))
        throw PriceImportRefused(PriceImportRefusal::RateNotUsable);
    const std::vector<CataloguePart> parts = ReadCatalogueParts(ds);

    PriceImportResult result;
    result.partsInCatalogue = parts.size();
    std::vector<const std::string*> values;
    values.reserve(parts.size());
    for (const CataloguePart& part : parts) {
        values.push_back(prices.Find(part.name));
        if (values.back())
            ++result.partsFound;
    }
    if (result.partsFound == 0)
        throw PriceImportRefused(PriceImportRefusal::NoCataloguePart);

    // One statement for every part, its values bound: compiling a formatted text per part would cost
    // several times the update itself.
    PreparedStatement update(ds, "UPDATE alkatreszek SET egysegarhuf=?1, egysegar=?2 WHERE azon=?3");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const double base = values[i] ? PriceFileValue(*values[i]) : 0.0;
        const double price = NewUnitPrice(base, settings.rate, settings.profit, settings.decimals);
        if (base == 0)
            ++result.partsZero;
        update.Bind(1, base);
        update.Bind(2, price);
        update.Bind(3, parts[i].id);
        update.Execute();
    }
    ds.SetSQL(FormatSQL("UPDATE info SET utolsoarfrissites=%s", {QuoteWith(today, "'")}));
    ds.Execute();
    transaction.Commit();
    return result;
}

} // namespace fluvora
