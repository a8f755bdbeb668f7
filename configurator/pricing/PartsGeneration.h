#pragma once
// Parts generation: the generated part rows of one chimney replaced by the calculator's part list, priced
// from the catalogue. Hand-edited rows (modositva 'T') stay as they are.
#include "common/db/KeySequence.h"
#include "common/db/PreparedStatement.h"
#include "configurator/pricing/CalculatorAnswer.h"
#include "configurator/pricing/ChimneyCalculator.h"
#include "configurator/pricing/ChimneyRecord.h"
#include "configurator/pricing/PricingContext.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

// The statements of parts generation, prepared once and run for every part of every chimney it generates:
// the catalogue lookup on `catalogue`, the delete of the generated rows and the inserts on `partRows`
// (both may be one dataset). It starts no transaction: its caller holds the one its unit of work needs, on
// `partRows`, before the generator is made. The rows of one chimney take one block of keys issued at once.
// Each catalogue row is looked up once: the catalogue does not change while a generator lives (no unit of
// work that generates parts writes it), and a batch asks for the same parts chimney after chimney.
class PartsGenerator {
public:
    PartsGenerator(const PricingContext& ctx, Dataset& partRows, Dataset& catalogue);
    ~PartsGenerator();
    PartsGenerator(const PartsGenerator&) = delete;
    PartsGenerator& operator=(const PartsGenerator&) = delete;

    // Prices one part of the answer from the catalogue: part id and unit price of the catalogue row of its
    // type and size code, net = quantity x unit price rounded to the current decimals when the part is
    // priced. A part the catalogue lacks keeps id -1 and price 0.
    GeneratedPartRow PriceAnswerPart(const AnswerPart& part);

    // Deletes the chimney's generated rows, asks the calculator about `record`, reads the answer and
    // inserts one priced row per part. A calculator error text leaves the chimney without generated rows
    // and comes back in the result. An answer that cannot be read, or that lists a part with a negative
    // quantity or a price that is not a finite number, raises CalculatorAnswerError before any row is
    // inserted. Any failure passes on, with the statements run so far left to the caller's transaction.
    GenerationResult Generate(std::int32_t chimneyId, const ChimneyRecord& record,
                              ChimneyCalculator& calculator);

private:
    struct CataloguePart {
        bool found = false;
        std::int32_t id = -1;
        double price = 0;    // egysegar
        double hufPrice = 0; // EGYSEGARHUF
    };
    const CataloguePart& Lookup(const std::string& typeCode, const std::string& sizeCode);

    PricingContext ctx_;
    Dataset& catalogue_;
    std::unordered_map<std::string, CataloguePart> known_;
    std::string keyScratch_;
    PreparedStatement deleteGenerated_;
    PreparedStatement lookup_;
    PreparedStatement insert_;
    KeyIssuer keys_;
};

// In one transaction on dsTrs (catalogue lookups on dsWrk): deletes the chimney's generated rows, asks the
// calculator about `record`, reads the answer and inserts one priced row per part. A calculator error text is
// committed with the delete (the chimney is left without generated rows) and then reported through `report`.
// Any failure (an answer that cannot be read or used, a database error, a missing exchange rate) rolls
// everything back and passes on: the chimney's generated rows are as before or wholly replaced, never half.
GenerationResult GenerateChimneysParts(const PricingContext& ctx, std::int32_t chimneyId,
                                       const ChimneyRecord& record, ChimneyCalculator& calculator,
                                       const CalculatorErrorReport& report);

} // namespace fluvora
