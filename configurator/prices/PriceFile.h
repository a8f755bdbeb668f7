#pragma once
// Price files (.prc): the catalogue's HUF base prices as an INI file with one section [Prices] and one
// line per part name, name=base price. Values are written and read in one fixed form ('.' as the decimal
// separator, no grouping), so a file travels between installations whatever their locales.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

class Dataset;
class IniFile;

inline constexpr std::string_view kPriceFileSection = "Prices";

// The chosen file name with its extension replaced by ".prc" ("prices.txt" -> "prices.prc").
std::string PriceFileName(std::string_view chosen);

// A base price as the file holds it: the shortest text of the value with '.'.
std::string PriceFileValueText(double base);
// A value of a price file as a 2-decimal amount. Blanks are ignored; a ',' in a value without '.' is the
// decimal separator of a file written under a comma locale. Text that is no number, or a negative
// number, gives 0.
double PriceFileValue(std::string_view text);

// Why an import refuses a file or a database before writing anything.
enum class PriceImportRefusal {
    NotPriceFile,    // the file has no [Prices] section
    NoCataloguePart, // no line of the file names a part of the catalogue
    RateNotUsable,   // the settings row's rate is not above 0 (at its 4 decimals): no price can be divided by
                     // it
    RateAboveBound,  // the settings row's rate is above kMaxCurrencyRate (older data)
    DecimalsOutOfRange, // the settings row's decimals are outside 0 to kMaxPriceDecimals (older data)
    ProfitOutOfRange,   // the settings row's profit is outside 0 to kMaxProfitPercent (older data)
    // A valid base price of the file gives a unit price beyond kMaxPrice with the settings row's rate and
    // profit
    UnitPriceAboveBound,
};

class PriceImportRefused : public std::runtime_error {
public:
    explicit PriceImportRefused(PriceImportRefusal reason);
    // DecimalsOutOfRange: the decimals stored; ProfitOutOfRange: the profit stored.
    PriceImportRefused(PriceImportRefusal reason, double value);
    // UnitPriceAboveBound: the part whose unit price would be beyond the bound, and that price at the
    // settings row's decimals.
    PriceImportRefused(std::string partName, double price, int priceDecimals);
    PriceImportRefusal Reason() const { return reason_; }
    const std::string& PartName() const { return partName_; }
    int Decimals() const { return static_cast<int>(value_); }
    double Value() const { return value_; }
    int PriceDecimals() const { return priceDecimals_; }

private:
    PriceImportRefusal reason_;
    std::string partName_;
    double value_ = 0;
    int priceDecimals_ = 0;
};

// The [Prices] lines of a price file by part name: names trimmed and compared ignoring ASCII case, the
// first line of a name wins (as the INI reader's own lookups do); lines without '=' carry nothing. The
// names and values are kept back to back in one block, found through a table of their hashes: a file of
// many thousand parts is read and matched without an allocation per line or per lookup.
class PriceList {
public:
    PriceList();
    ~PriceList();
    PriceList(PriceList&&) noexcept;
    PriceList& operator=(PriceList&&) noexcept;

    // Raises PriceImportRefused(NotPriceFile) when the file has no [Prices] section.
    static PriceList FromIni(const IniFile& ini);

    // The value text of a part name; nullptr when the file does not name it. Valid as long as the list.
    const std::string_view* Find(std::string_view partName) const;
    // The number of distinct names.
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        std::string_view name;
        std::string_view value;
    };
    // Open addressing over a power-of-two table. A slot holds its name's hash, so a probe reads an entry
    // only when the hashes agree, and the entry's index + 1 (0: a free slot).
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t entry = 0;
    };
    std::unique_ptr<char[]> text_;
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
};

// A part whose name no line of a price file can carry back (it has '=' or a line break, or starts with ';',
// which makes the line a comment): nothing is exported.
class PriceExportRefused : public std::runtime_error {
public:
    explicit PriceExportRefused(std::string partName);
    const std::string& PartName() const { return partName_; }

private:
    std::string partName_;
};

// Writes the base price of every catalogue part into a new price file (parts of equal names share one
// line, the last part's price standing). The file is replaced whole through a temporary file, or not at
// all: a part name no line can hold raises PriceExportRefused before anything is written. Returns the
// number of parts written.
std::size_t ExportPriceFile(Dataset& ds, const std::string& fileName);

struct PriceImportResult {
    std::size_t partsInCatalogue = 0;
    std::size_t partsFound = 0; // catalogue parts whose name the file holds
    std::size_t partsZero = 0;  // catalogue parts whose base price or unit price became 0
};

// Sets every catalogue part's base price from the list and its unit price by the settings row's rate,
// profit and decimals, then the last-import date (`today`, as the locale writes it): one transaction on
// `ds`. A value that is no usable base price (BasePriceIsUsable) gives the part 0, as a text that is no
// number does. Refuses (PriceImportRefused) before writing anything when the settings row's rate, decimals or
// profit are out of their range (RateIsUsable, DecimalsInRange, ProfitInRange), when the list names no part
// of the catalogue, or when a usable base price gives a unit price beyond kMaxPrice (PriceIsUsable): a valid
// price is never replaced by 0 for the settings' sake. A database failure rolls every change back and passes
// on.
PriceImportResult ImportPriceList(Dataset& ds, const PriceList& prices, std::string_view today);

} // namespace fluvora
