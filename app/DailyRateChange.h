#pragma once
// A new daily rate and the catalogue's unit prices: whether a change of the rate converts them, and the
// statements that do. Several copies may share the database, and nobody may wait for a user while this copy
// holds the write lock, so the check runs twice: before the user is asked (no transaction open) and again
// on the row as stored, inside the one transaction that converts.
#include "common/state/InfoSettings.h"

#include <string>

namespace fluvora {

class Dataset;
struct NumberLocale;

enum class DailyRateStep {
    Convert,            // the new rate differs from the stored one: convert the unit prices with it
    NothingToDo,        // the new rate is stored already, or is 0 (a rate of 0 never rewrites prices)
    ChangedMeanwhile,   // another copy stored another rate since this copy read it
    RateOutOfRange,     // the new rate cannot divide a base price: not above 0 or above kMaxCurrencyRate
    DecimalsOutOfRange, // the stored price decimals (older data) are more than a unit price keeps
    PriceOutOfRange,    // at the new rate a unit price would be beyond kMaxPrice: nothing was converted
};

// fromRate: the rate the change started from, as this copy read it; toRate: the new rate; storedRate and
// storedDecimals: the info row now. Rates compare at their 4 decimals.
DailyRateStep CheckDailyRateChange(double fromRate, double toRate, double storedRate, int storedDecimals);

// Inside the caller's write transaction on `trs`, with `stored` the row read in it: checks the change once
// more and, when it is to convert, gives every catalogue part the unit price of its base price divided by
// the new rate at the stored decimals (NewUnitPrice with no profit: exact, a half going up) and stores the
// rate with the moment it is valid from. Returns the step; a refusal (PriceOutOfRange too, found before
// anything is written) wrote nothing, and the caller rolls back and tells its user once the transaction
// is gone.
DailyRateStep ConvertAtDailyRate(Dataset& trs, const InfoSettings& stored, double fromRate, double toRate,
                                 const std::string& validFrom, const NumberLocale& loc);

} // namespace fluvora
