#pragma once
#include <string>

namespace fluvora {

// The business settings of the database's info row, as the program holds them while it runs.
struct InfoSettings {
    double VatPercent = 0;
    bool ItemisedDetail = false;
    std::string DatabaseCountry;
    double MarginTop = 0, MarginLeft = 0, MarginRight = 0, MarginBottom = 0;
    bool DailyCurrencyRate = false;
    std::string CurrencyRateFrom;
    double CurrencyRate = 0;
    std::string InfoCurrency;
    std::string BaseCurrency;
    int CurrencyDecimals = 0;
    std::string CurrencyCode;
    // When the prices were last refreshed, as the info row holds it (the window caption shows it).
    std::string LastPriceRefresh;
};

} // namespace fluvora
