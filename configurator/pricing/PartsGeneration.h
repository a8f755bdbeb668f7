#pragma once
// Parts generation: the generated part rows of one chimney replaced by the calculator's part list, priced
// from the catalogue. Hand-edited rows (modositva 'T') stay as they are.
#include "configurator/ChimneyRecord.h"
#include "configurator/pricing/CalculatorAnswer.h"
#include "configurator/pricing/ChimneyCalculator.h"
#include "configurator/pricing/PricingContext.h"

#include <cstdint>
#include <functional>
#include <string>

namespace fluvora {

// Shows the calculator's error text to the user (the page beeps and shows an error dialog with OK).
using CalculatorErrorReport = std::function<void(const std::string& text)>;

// One kemenyalkatreszei row of a generated part, as it is inserted.
struct GeneratedPartRow {
    std::string Kod;
    std::int32_t PartId = -1; // alkatreszek.azon, -1 when the catalogue lacks the part
    std::int32_t Quantity = 0;
    double UnitPrice = 0;
    double Net = 0;
    std::int32_t Flue = 0;
};

struct GenerationResult {
    // The calculator's error text; empty when it listed parts.
    std::string CalculatorError;
    std::vector<GeneratedPartRow> Rows;
};

// "INSERT INTO kemenyalkatreszei (...) VALUES (...)" of one generated row.
std::string GeneratedPartInsertSql(const GeneratedPartRow& row, std::int32_t offerId, std::int32_t chimneyId);

// Prices one part of the answer from the catalogue (lookups on dsWrk): part id and unit price of the
// catalogue row of its type and size code, net = quantity x unit price rounded to the current decimals
// when the part is priced. A part the catalogue lacks keeps id -1 and price 0.
GeneratedPartRow PriceAnswerPart(const PricingContext& ctx, const AnswerPart& part);

// In one transaction on dsTrs: deletes the chimney's generated rows, asks the calculator about `record`,
// reads the answer and inserts one priced row per part. A calculator error text is committed with the
// delete (the chimney is left without generated rows) and then reported through `report`. Any failure
// (an answer that cannot be read, a database error, a missing exchange rate) rolls everything back and
// passes on: the chimney's generated rows are as before or wholly replaced, never half.
GenerationResult GenerateChimneysParts(const PricingContext& ctx, std::int32_t chimneyId,
                                       const ChimneyRecord& record, ChimneyCalculator& calculator,
                                       const CalculatorErrorReport& report);

} // namespace fluvora
