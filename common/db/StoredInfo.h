#pragma once
// The info row's business settings as they are stored now. Two copies of the program may share the
// database: what one copy holds in memory (AppState::info) may be older than the row, which the other copy
// changed. A unit of work that depends on a setting reads it here, inside its own transaction.
#include "common/state/InfoSettings.h"

namespace fluvora {

class Dataset;

// Every field of InfoSettings from the one info row (on ds, closed again); the defaults of InfoSettings
// when the table has no row. CurrencyCode and InfoCurrency are both penznem.
InfoSettings ReadStoredInfo(Dataset& ds);

// The fields a price depends on: currency, decimals, exchange rate (4 decimals) and the daily-rate mode.
bool SamePriceSettings(const InfoSettings& a, const InfoSettings& b);

} // namespace fluvora
