#include "configurator/pricing/ChimneySave.h"

#include "common/db/Transactions.h"
#include "common/state/ProgramState.h"
#include "configurator/pricing/ChimneyChecks.h"
#include "configurator/pricing/ChimneyStatements.h"

namespace fluvora {

std::optional<PriceSummary> PriceChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                         const ChimneyRecord& record, ChimneyCalculator& calculator,
                                         const CalculatorErrorReport& report,
                                         std::optional<std::int32_t> editedId) {
    if (!ChimneyInputComplete(record)) {
        return std::nullopt;
    }
    GenerateChimneysParts(ctx, chimneyId, record, calculator, report);
    if (editedId)
        return AppreciateWorkingChimneyAsFiled(ctx, *editedId, record);
    return AppreciateOffersChimney(ctx, chimneyId, record);
}

namespace {

// What a save writes once its chimney row is in place (`ctx` names the chimney's offer): the parts, when
// `generate`, then the price. A calculator refusal leaves the chimney without generated rows; it is priced
// from the rows that remain (the hand-edited ones) and filed like any other.
void GenerateAndPrice(const PricingContext& ctx, Dataset& trs, bool generate, const ChimneyRecord& record,
                      ChimneyCalculator& calculator, ChimneySaveResult& result) {
    if (generate) {
        result.Generated = true;
        result.Generation = PartsGenerator(ctx, trs, trs).Generate(result.ChimneyId, record, calculator);
    }
    result.Summary = ChimneyAppraiser(ctx, trs, trs).Appreciate(result.ChimneyId, record);
}

// Runs the save's statements in one transaction on dsTrs: committed when `write` went through, rolled back
// when anything raised. The calculator's refusal is told once the transaction has ended, so no dialog waits
// while the database is locked.
template <typename Write>
ChimneySaveResult RunSave(const PricingContext& ctx, const CalculatorErrorReport& report, Write&& write) {
    Dataset& trs = ctx.datasets.dsTrs;
    ChimneySaveResult result;
    {
        TransactionGuard transaction(trs);
        write(trs, result);
        transaction.Commit();
    }
    result.Saved = true;
    if (!result.Generation.CalculatorError.empty() && report)
        report(result.Generation.CalculatorError);
    return result;
}

} // namespace

ChimneySaveResult SaveNewChimney(const PricingContext& ctx, const ChimneyRecord& record,
                                 ChimneyCalculator& calculator, const CalculatorErrorReport& report,
                                 const OfferCreation& createOffer) {
    const std::int32_t combination = ChimneyCombinationId(ctx.datasets.dsWrk, EditorChimneyKey(record));
    return RunSave(ctx, report, [&](Dataset& trs, ChimneySaveResult& result) {
        PricingContext saving = ctx;
        if (createOffer)
            saving.OfferId = createOffer(trs);
        result.OfferId = saving.OfferId;
        result.ChimneyId =
            InsertChimneyRow(trs, ChimneyInsertSql(record, saving.OfferId, combination, ctx.locale));
        // The working chimney's hand-edited rows, which its Price counted, go with the new chimney in
        // every mode: what Price showed is what is filed.
        result.ModifiedParts =
            MoveModifiedParts(trs, ctx.WorkingChimneyId, result.ChimneyId, saving.OfferId);
        GenerateAndPrice(saving, trs, record.Height > "0", record, calculator, result);
    });
}

ChimneySaveResult SaveEditedChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                    const ChimneyRecord& record, ChimneyCalculator& calculator,
                                    const CalculatorErrorReport& report, const RecordVersion& loaded) {
    const std::int32_t combination = ChimneyCombinationId(ctx.datasets.dsWrk, EditorChimneyKey(record));
    return RunSave(ctx, report, [&](Dataset& trs, ChimneySaveResult& result) {
        ExecuteRecordUpdate(trs, ChimneyUpdateSql(record, chimneyId, combination, ctx.locale), loaded);
        result.ChimneyId = chimneyId;
        result.OfferId = ctx.OfferId;
        GenerateAndPrice(ctx, trs, true, record, calculator, result);
    });
}

} // namespace fluvora
