/*
 * Same per-chimney flow as the basic generator: the saved chimney is read, its parts are
 * generated, and then the appraiser stores the chimney's own price. It keeps one set of statements
 * prepared on the batch's dataset and rebuilds them only when another dataset is passed.
 */
#include "configurator/prices/BasicChimneyPricer.h"

#include "configurator/pricing/ChimneyAppraisal.h"
#include "configurator/pricing/ChimneyStatements.h"

namespace fluvora {

// The reader, generator and appraiser are prepared together on one dataset and live as long as
// that dataset stays the batch's.
struct BasicChimneyPricer::Statements {
    Statements(const PricingContext& ctx, Dataset& ds)
        : reader(ds), generator(ctx, ds, ds), appraiser(ctx, ds, ds) {}
    StoredChimneyReader reader;
    PartsGenerator generator;
    ChimneyAppraiser appraiser;
};

BasicChimneyPricer::BasicChimneyPricer(const PricingContext& ctx, const ChimneyCodeNamePairs& pairs,
                                       ChimneyCalculator& calculator, CalculatorErrorReport report)
    : ctx_(ctx), pairs_(pairs), calculator_(calculator), report_(std::move(report)) {}

BasicChimneyPricer::~BasicChimneyPricer() = default;

bool BasicChimneyPricer::GenerateAndPrice(Dataset& ds, std::int32_t chimneyId) {
    // The batch's rows are not committed yet: only its own connection sees them.
    if (!statements_ || preparedOn_ != &ds) {
        statements_.reset();
        statements_ = std::make_unique<Statements>(ctx_, ds);
        preparedOn_ = &ds;
    }
    const StoredChimney stored = statements_->reader.Read(chimneyId, pairs_, ctx_.locale);
    const GenerationResult generated = statements_->generator.Generate(chimneyId, stored.Record, calculator_);
    // A refused chimney returns false before the appraiser runs, so only chimneys whose parts were
    // generated get an appraisal stored here.
    if (!generated.CalculatorError.empty()) {
        if (report_)
            report_(generated.CalculatorError);
        return false;
    }
    statements_->appraiser.Store(chimneyId, stored.Record);
    return true;
}

} // namespace fluvora
