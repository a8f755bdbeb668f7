/*
 * Reads, matches and writes price files. FromIni copies the [Prices] lines into one character
 * block and indexes them through an open-addressing hash table; Find trims and hashes a catalogue
 * name the same way to look it up. ImportPriceList works in one transaction: it checks the
 * settings row and computes every part's new prices in memory, refusing before any write. It then
 * updates the parts through one prepared statement and stamps the import date. ExportPriceFile
 * writes each part's base price in the fixed '.' form.
 */
#include "configurator/prices/PriceFile.h"

#include "common/config/IniFile.h"
#include "common/core/DecimalText.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextTrim.h"
#include "common/db/Dataset.h"
#include "common/db/PreparedStatement.h"
#include "common/db/Transactions.h"
#include "configurator/prices/PriceFormula.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace fluvora {

namespace {

// Part names are matched as the INI reader matches keys: trimmed, ASCII case ignored. FNV-1a over the
// name with ASCII letters lowered, so names equal under that rule hash alike.
// Names mostly match byte for byte; only the others are compared letter by letter.
bool SameName(std::string_view a, std::string_view b) {
    // Names of different lengths are rejected first; the byte-for-byte test is tried before the
    // slower case-insensitive one.
    return a.size() == b.size() && (a == b || EqualsIgnoreAsciiCase(a, b));
}

// Only 'A' to 'Z' are lowered, so the hash agrees with the ASCII-only comparison of SameName and
// other bytes hash as they are.
std::uint32_t NameHash(std::string_view trimmedName) {
    std::uint32_t h = 2166136261u;
    for (char c : trimmedName) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        // The cast to unsigned char feeds bytes above 127 in as 128 to 255 rather than as
        // sign-extended values.
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

// The text becomes the exception's what(); the return after the switch covers a value outside the
// listed enumerators.
const char* RefusalText(PriceImportRefusal reason) {
    switch (reason) {
    case PriceImportRefusal::NotPriceFile:
        return "the file is not a price file";
    case PriceImportRefusal::NoCataloguePart:
        return "the price file names no part of the catalogue";
    case PriceImportRefusal::RateNotUsable:
        return "the exchange rate of the price settings is not above 0";
    case PriceImportRefusal::RateAboveBound:
        return "the exchange rate of the price settings is above the largest rate";
    case PriceImportRefusal::DecimalsOutOfRange:
        return "the decimals of the price settings are out of range";
    case PriceImportRefusal::ProfitOutOfRange:
        return "the profit of the price settings is out of range";
    case PriceImportRefusal::UnitPriceAboveBound:
        return "a unit price would be beyond the largest unit price";
    }
    return "the price file was refused";
}

struct ImportSettings {
    double rate = 0;
    double profit = 0;
    int decimals = 0;
};

// Reads the info row's decimals, rate and profit in the SQL number form; DatasetCloser closes the
// dataset on every way out, including a throw.
ImportSettings ReadImportSettings(Dataset& ds) {
    DatasetCloser closer(ds);
    ds.SetSQL("SELECT tizedesjegyek, valutaertek, haszon FROM info");
    ds.Open();
    ImportSettings s;
    const NumberLocale sql = NumberLocale::sql();
    s.decimals = StrToIntNonNeg(ds.FieldByName("tizedesjegyek").TextView(), sql);
    // Read as stored: a rate of 0 or below must be seen, not turned into something else.
    const std::string rate(TrimView(ds.FieldByName("valutaertek").TextView()));
    // A rate text that is no number becomes 0, which ImportPriceList then refuses as not usable
    // instead of pricing with it.
    try {
        s.rate = rate.empty() ? 0 : StrToFloatDot(rate);
    } catch (const std::invalid_argument&) {
        s.rate = 0;
    }
    s.profit = StrToAmount(ds.FieldByName("haszon").TextView(), sql);
    return s;
}

} // namespace

PriceImportRefused::PriceImportRefused(PriceImportRefusal reason)
    : std::runtime_error(RefusalText(reason)), reason_(reason) {}

// The value is kept as a double; Decimals() truncates it back to int for the DecimalsOutOfRange
// case.
PriceImportRefused::PriceImportRefused(PriceImportRefusal reason, double value)
    : std::runtime_error(RefusalText(reason)), reason_(reason), value_(value) {}

PriceImportRefused::PriceImportRefused(std::string partName, double price, int priceDecimals)
    : std::runtime_error(RefusalText(PriceImportRefusal::UnitPriceAboveBound)),
      reason_(PriceImportRefusal::UnitPriceAboveBound), partName_(std::move(partName)), value_(price),
      priceDecimals_(priceDecimals) {}

PriceExportRefused::PriceExportRefused(std::string partName)
    : std::runtime_error("a part name no line of a price file can carry"), partName_(std::move(partName)) {}

// A name without an extension gets ".prc" appended ("prices" -> "prices.prc").
std::string PriceFileName(std::string_view chosen) {
    std::filesystem::path path{std::string(chosen)};
    path.replace_extension(".prc");
    return path.string();
}

std::string PriceFileValueText(double base) {
    return ShortestText(base, ".");
}

// A single ',' with no '.' is taken as the decimal separator: "12,50" becomes "12.50" before
// parsing. "1,234,5" (two commas) and "1.234,5" (has '.') are passed on unchanged.
double PriceFileValue(std::string_view text) {
    static const NumberLocale kFixed = NumberLocale::sql();
    if (text.find('.') == std::string_view::npos) {
        const auto comma = text.find(',');
        if (comma != std::string_view::npos && text.find(',', comma + 1) == std::string_view::npos) {
            std::string value(text);
            value[comma] = '.';
            return StrToAmount(value, kFixed);
        }
    }
    return StrToAmount(text, kFixed);
}

PriceList::PriceList() = default;
PriceList::~PriceList() = default;
PriceList::PriceList(PriceList&&) noexcept = default;
PriceList& PriceList::operator=(PriceList&&) noexcept = default;

PriceList PriceList::FromIni(const IniFile& ini) {
    if (!ini.SectionExists(kPriceFileSection))
        throw PriceImportRefused(PriceImportRefusal::NotPriceFile);
    std::vector<IniFile::KeyLine> lines;
    std::size_t bytes = 0;
    // Lines without '=' are skipped here, so they neither take block space nor shadow a later line
    // of the same name.
    ini.ForEachKeyLine(kPriceFileSection, [&](const IniFile::KeyLine& line) {
        if (!line.hasEquals)
            return;
        lines.push_back(line);
        bytes += line.name.size() + line.value.size();
    });

    PriceList list;
    // The block is sized once for all names and values, so it never moves and the views into it
    // stay valid; the +1 keeps it non-empty when every line is empty.
    list.text_ = std::make_unique<char[]>(bytes + 1);
    list.entries_.reserve(lines.size());
    // The table is a power of two, at least 16 and at least twice the line count, so it stays at
    // most half full and every probe meets a free slot. For 40 lines: 16, 32 and 64 are below 80,
    // giving 128.
    std::size_t slotCount = 16;
    while (slotCount < 2 * lines.size())
        slotCount *= 2;
    list.slots_.assign(slotCount, Slot{});
    char* out = list.text_.get();
    // Copies a piece into the block at `out`, advances `out` past it and returns a view of the
    // copy.
    const auto keep = [&out](std::string_view piece) {
        std::copy(piece.begin(), piece.end(), out);
        const std::string_view kept(out, piece.size());
        out += piece.size();
        return kept;
    };
    for (const IniFile::KeyLine& line : lines) {
        const std::uint32_t hash = NameHash(line.name);
        std::size_t slot = hash & (slotCount - 1);
        bool known = false;
        // Linear probing wraps through the mask and stops at the first free slot, or at an earlier
        // entry of the same name.
        for (; list.slots_[slot].entry != 0; slot = (slot + 1) & (slotCount - 1)) {
            const Slot& s = list.slots_[slot];
            if (s.hash == hash && SameName(list.entries_[s.entry - 1].name, line.name)) {
                known = true;
                break;
            }
        }
        if (known)
            continue; // the first line of a name wins
        list.entries_.push_back(Entry{keep(line.name), keep(line.value)});
        // The slot stores the entry's index + 1, so the entry just pushed (index size() - 1) is
        // recorded as size().
        list.slots_[slot] = Slot{hash, static_cast<std::uint32_t>(list.entries_.size())};
    }
    return list;
}

const std::string_view* PriceList::Find(std::string_view partName) const {
    // A default-constructed list has no slots, so the mask below would wrap; any list without
    // entries answers nullptr before probing.
    if (entries_.empty())
        return nullptr;
    const std::string_view name = TrimView(partName);
    const std::uint32_t hash = NameHash(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot].entry != 0; slot = (slot + 1) & mask) {
        const Slot& s = slots_[slot];
        if (s.hash == hash && SameName(entries_[s.entry - 1].name, name))
            return &entries_[s.entry - 1].value;
    }
    return nullptr;
}

// Each part's base price is parsed as stored; non-numeric or blank text is written as 0. The INI
// is held in memory until SaveAs, so a refused name leaves the target file untouched.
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
        if (!IniFile::IsWritableKey(name.TextView()))
            throw PriceExportRefused(std::string(name.TextView()));
        ini.WriteString(kPriceFileSection, name.TextView(), PriceFileValueText(value));
    }
    // Saved only after every row is written, so a throw in the loop writes no file.
    ini.SaveAs(fileName);
    return count;
}

PriceImportResult ImportPriceList(Dataset& ds, const PriceList& prices, std::string_view today) {
    TransactionGuard transaction(ds);
    const ImportSettings settings = ReadImportSettings(ds);
    // The upper bound is tested before usability, so a rate both above the bound and unusable is
    // reported as RateAboveBound.
    if (RateAboveBound(settings.rate))
        throw PriceImportRefused(PriceImportRefusal::RateAboveBound);
    if (!RateIsUsable(settings.rate))
        throw PriceImportRefused(PriceImportRefusal::RateNotUsable);
    if (!DecimalsInRange(settings.decimals))
        throw PriceImportRefused(PriceImportRefusal::DecimalsOutOfRange, settings.decimals);
    if (!ProfitInRange(settings.profit))
        throw PriceImportRefused(PriceImportRefusal::ProfitOutOfRange, settings.profit);

    // Each catalogue part's new prices, matched while its row is read; nothing is written before every
    // part is known to take its price.
    struct NewPrices {
        std::int64_t id;
        double base;
        double price;
    };
    std::vector<NewPrices> parts;
    PriceImportResult result;
    {
        PreparedStatement catalogue(ds, "SELECT azon, nev FROM alkatreszek");
        const StatementReset reset(catalogue);
        while (catalogue.Step()) {
            const std::string_view name = catalogue.ColumnText(1);
            const std::string_view* value = prices.Find(name);
            // A part the file does not name keeps base 0 and so gets unit price 0, counted in
            // partsZero.
            NewPrices part{catalogue.ColumnInteger(0), 0.0, 0.0};
            if (value) {
                ++result.partsFound;
                part.base = PriceFileValue(*value);
            }
            // A value no price can be made of counts as unusable, like a text that is no number.
            if (!BasePriceIsUsable(part.base))
                part.base = 0;
            // The rate was checked above, so NewUnitPrice's own rate check cannot throw here.
            part.price = NewUnitPrice(part.base, settings.rate, settings.profit, settings.decimals);
            // A refusal here leaves the loop before any UPDATE, so the catalogue is unchanged.
            if (!PriceIsUsable(part.price))
                throw PriceImportRefused(std::string(name), part.price, settings.decimals);
            if (part.base == 0 || part.price == 0)
                ++result.partsZero;
            parts.push_back(part);
        }
    }
    result.partsInCatalogue = parts.size();
    // Raised before the update statement is prepared, so a file naming no catalogue part writes
    // nothing.
    if (result.partsFound == 0)
        throw PriceImportRefused(PriceImportRefusal::NoCataloguePart);

    // One statement for every part, its values bound: compiling a formatted text per part would cost
    // several times the update itself.
    PreparedStatement update(ds, "UPDATE alkatreszek SET egysegarhuf=?1, egysegar=?2 WHERE azon=?3");
    for (const NewPrices& part : parts) {
        update.Bind(1, part.base);
        update.Bind(2, part.price);
        update.Bind(3, part.id);
        update.Execute();
    }
    // The import date is written in the same transaction as the prices and is quoted as text.
    ds.SetSQL(FormatSQL("UPDATE info SET utolsoarfrissites=%s", {QuoteWith(today, "'")}));
    ds.Execute();
    // Committing only after every part and the date are written; a throw before this point skips
    // the commit.
    transaction.Commit();
    return result;
}

} // namespace fluvora
