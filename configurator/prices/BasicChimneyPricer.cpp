#include "configurator/prices/BasicChimneyPricer.h"

#include "configurator/pricing/ChimneyAppraisal.h"
#include "configurator/pricing/ChimneyStatements.h"

namespace fluvora {

BasicChimneyPricer::BasicChimneyPricer(const PricingContext& ctx, const ChimneyCodeNamePairs& pairs,
                                       ChimneyCalculator& calculator, CalculatorErrorReport report)
    : ctx_(ctx), pairs_(pairs), calculator_(calculator), report_(std::move(report)) {}

BasicChimneyPricer::~BasicChimneyPricer() = default;

bool BasicChimneyPricer::GenerateAndPrice(Dataset& ds, std::int32_t chimneyId) {
    // The batch's rows are not committed yet: only its own connection sees them.
    const StoredChimney stored = ReadStoredChimney(ds, chimneyId, pairs_, ctx_.locale);
    if (!generator_ || generatorDataset_ != &ds) {
        generator_ = std::make_unique<PartsGenerator>(ctx_, ds, ds);
        generatorDataset_ = &ds;
    }
    const GenerationResult generated = generator_->Generate(chimneyId, stored.Record, calculator_);
    if (!generated.CalculatorError.empty()) {
        if (report_)
            report_(generated.CalculatorError);
        return false;
    }
    AppreciateOffersChimney(ctx_, chimneyId, stored.Record, ds, ds);
    return true;
}

} // namespace fluvora
