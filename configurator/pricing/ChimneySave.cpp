#include "configurator/pricing/ChimneySave.h"

#include "common/db/Transactions.h"
#include "common/state/ProgramState.h"
#include "configurator/pricing/ChimneyChecks.h"
#include "configurator/pricing/ChimneyStatements.h"

namespace fluvora {

std::optional<PriceSummary> PriceChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                         const ChimneyRecord& record, ChimneyCalculator& calculator,
                                         const CalculatorErrorReport& report) {
    if (!ChimneyInputComplete(record)) {
        return std::nullopt;
    }
    GenerateChimneysParts(ctx, chimneyId, record, calculator, report);
    return AppreciateOffersChimney(ctx, chimneyId, record);
}

ChimneySaveResult SaveNewChimney(const PricingContext& ctx, const ChimneyRecord& record,
                                 ChimneyCalculator& calculator, const CalculatorErrorReport& report) {
    Dataset& dsCom = ctx.datasets.dsCom;
    const std::int32_t combination = ChimneyCombinationId(ctx.datasets.dsWrk, EditorChimneyKey(record));
    dsCom.SetSQL(ChimneyInsertSql(record, ctx.OfferId, combination, ctx.locale));
    dsCom.Execute();
    ChimneySaveResult result;
    result.ChimneyId = LastInsertId(dsCom);
    if (ctx.QuickMode) {
        result.ModifiedParts =
            MoveModifiedParts(dsCom, ProgramState::WorkingChimneyId, result.ChimneyId, ctx.OfferId);
    }
    if (record.Height > "0") {
        result.Generated = true;
        result.Generation = GenerateChimneysParts(ctx, result.ChimneyId, record, calculator, report);
    }
    result.Summary = AppreciateOffersChimney(ctx, result.ChimneyId, record);
    return result;
}

ChimneySaveResult SaveEditedChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                    const ChimneyRecord& record, ChimneyCalculator& calculator,
                                    const CalculatorErrorReport& report, const RecordVersion& loaded) {
    Dataset& dsCom = ctx.datasets.dsCom;
    const std::int32_t combination = ChimneyCombinationId(ctx.datasets.dsWrk, EditorChimneyKey(record));
    ExecuteRecordUpdate(dsCom, ChimneyUpdateSql(record, chimneyId, combination, ctx.locale), loaded);
    ChimneySaveResult result;
    result.ChimneyId = chimneyId;
    result.Generated = true;
    result.Generation = GenerateChimneysParts(ctx, chimneyId, record, calculator, report);
    result.Summary = AppreciateOffersChimney(ctx, chimneyId, record);
    return result;
}

} // namespace fluvora
