/*
 * Generates one chimney's part rows for the basic-chimney batch. The saved chimney is read with
 * the code/name pairs, the calculator's part list is generated and priced, and any refusal text
 * goes to the report callback. Statements holds the reader and the generator, both prepared on one
 * dataset. They are rebuilt when GenerateParts gets another dataset, or after PriceIn drops them
 * because the settings changed.
 */
#include "configurator/prices/BasicChimneyGenerator.h"

#include "configurator/pricing/ChimneyStatements.h"

namespace fluvora {

struct BasicChimneyGenerator::Statements {
    Statements(const PricingContext& ctx, Dataset& ds) : reader(ds), generator(ctx, ds, ds) {}
    StoredChimneyReader reader;
    PartsGenerator generator;
};

// ctx_ is built from the caller's context with settings_ in the place of its price settings, so
// PriceIn's stored settings are what ctx_ prices with.
BasicChimneyGenerator::BasicChimneyGenerator(const PricingContext& ctx, const ChimneyCodeNamePairs& pairs,
                                             ChimneyCalculator& calculator, CalculatorErrorReport report)
    : settings_(ctx.info), ctx_{ctx.datasets,  settings_,   ctx.locale,
                                ctx.QuickMode, ctx.OfferId, ctx.WorkingChimneyId},
      pairs_(pairs), calculator_(calculator), report_(std::move(report)) {}

void BasicChimneyGenerator::PriceIn(const InfoSettings& stored) {
    // Dropping the statements makes the next GenerateParts prepare them again from ctx_ with the
    // new settings.
    settings_ = stored;
    statements_.reset(); // prepared with the settings of before
}

BasicChimneyGenerator::~BasicChimneyGenerator() = default;

bool BasicChimneyGenerator::GenerateParts(Dataset& ds, std::int32_t chimneyId) {
    // The batch's rows are not committed yet: only its own connection sees them.
    if (!statements_ || preparedOn_ != &ds) {
        // The old statements are released before new ones are prepared on `ds`, so the two sets
        // never exist at once.
        statements_.reset();
        statements_ = std::make_unique<Statements>(ctx_, ds);
        preparedOn_ = &ds;
    }
    const StoredChimney stored = statements_->reader.Read(chimneyId, pairs_, ctx_.locale);
    const GenerationResult generated = statements_->generator.Generate(chimneyId, stored.Record, calculator_);
    // A non-empty error text is the calculator's refusal; the report callback is optional and only
    // called when set.
    if (!generated.CalculatorError.empty()) {
        if (report_)
            report_(generated.CalculatorError);
        return false;
    }
    return true;
}

} // namespace fluvora
