#pragma once
// A copy of an installed database fixture with the seven datasets pointed at it, the business settings
// the tests choose, a calculator with a canned answer, and small writers of answers and rows.
#include "common/core/NumberLocale.h"
#include "common/db/Datasets.h"
#include "common/state/InfoSettings.h"
#include "configurator/pricing/ChimneyCalculator.h"
#include "configurator/pricing/ChimneyRecord.h"
#include "configurator/pricing/PricingContext.h"
#include "data/Sqlite.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fluvora::test {

// Offers, chimneys and part rows of a database file, every column of every row in key order: two files
// with equal texts hold the same user data. A read-write connection opens the file first, so a journal a
// killed process left behind is rolled back as the program's next start would.
std::string UserRowsOf(const std::filesystem::path& file);
// The chimneys (the working chimney aside) whose stored unit price or net value the part rows do not give:
// the unit price must be the sum of quantity x unit price over the rows and the net value the unit price
// times the chimney's quantity. Holds as computed only for whole prices, no discount and 0 decimals.
std::string PriceDisagreementsOf(const std::filesystem::path& file);

class PricingDb {
public:
    explicit PricingDb(const std::string& fixture = "installed_hu");

    Datasets& ds() { return datasets_; }
    const std::filesystem::path& file() const { return file_; }
    // Raw access from outside the dataset layer, to judge what was written.
    std::vector<SqlRow> Rows(const std::string& sql) const;
    std::string Scalar(const std::string& sql) const;
    void Exec(const std::string& sql) const;

    // HUF settings of the HU fixture (VAT 27 %, 0 decimals, rate 1, no daily rate); tests change them.
    InfoSettings info;
    NumberLocale locale = NumberLocale::hungarian();
    bool quickMode = false;
    std::int32_t offerId = -1;
    PricingContext ctx() { return PricingContext{datasets_, info, locale, quickMode, offerId}; }
    // The price settings of `info` (currency, decimals, rate, daily-rate mode) stored in the info row, as
    // the copy that holds them would find them.
    void StorePriceSettings() const;

    // An offer row with currency, decimals and rate; returns its azon.
    std::int32_t AddOffer(const std::string& name, const std::string& currency, int decimals, double rate);
    // A catalogue part; returns its azon.
    std::int32_t AddPart(const std::string& type, const std::string& size, double price, double hufPrice);
    // The offer of a quick chimney as a save creates it (OfferCreation): one INSERT on the save's dataset.
    static std::int32_t CreateQuickOffer(Dataset& ds);
    // A part row of a chimney.
    void AddPartRow(std::int32_t chimneyId, const std::string& kod, int quantity, double price, double net,
                    const std::string& modified, std::int32_t offer = 0);
    // The chimney's part rows as "kod|alkatreszazon|mennyiseg|egysegar|nettoertek|kurto|modositva" lines,
    // in key order.
    std::vector<std::string> PartRows(std::int32_t chimneyId) const;
    std::string UserRows() const { return UserRowsOf(file_); }

private:
    TempDir dir_;
    std::filesystem::path file_;
    Datasets datasets_;
};

// The editor's values of a chimney of one flue of type `type` (code and name alike), size 14, named
// "Chimney".
ChimneyRecord OneFlue(const std::string& type, const std::string& height);

// One part line of a canned answer.
struct CannedPart {
    std::string type, size;
    std::string quantity = "1";
    std::string flue = "1";
    std::string priced = "T";
};
// An answer document as the calculator writes it: ERROR and one ALKATRESZEK element per part.
std::string CannedAnswer(const std::string& error, const std::vector<CannedPart>& parts);

// Answers every request with the same text and keeps the requests.
class CannedCalculator : public ChimneyCalculator {
public:
    explicit CannedCalculator(std::string answer) : answer(std::move(answer)) {}
    std::string Collect(const std::string& request) override {
        requests.push_back(request);
        return answer;
    }
    std::string answer;
    std::vector<std::string> requests;
};

// Registers the built-in texts once.
void RegisterTexts();

} // namespace fluvora::test
