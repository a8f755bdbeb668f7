#include "configurator/pricing/ChimneySave.h"

#include "common/db/RecordExistence.h"
#include "common/db/Transactions.h"
#include "configurator/pricing/ChimneyChecks.h"
#include "configurator/pricing/ChimneyStatements.h"
#include "configurator/pricing/PaletteList.h"
#include "configurator/pricing/PriceSettingsCheck.h"

namespace fluvora {

PricesChangedError::PricesChangedError(PriceSummary filed)
    : std::runtime_error("The prices were changed since the chimney was priced."), filed_(std::move(filed)) {}

namespace {

// The chimney a unit works on must still be there, as it was loaded (before anything else is asked: a
// deleted chimney is told as such, whatever went with it).
struct EditedChimney {
    std::int32_t id = 0;
    const RecordVersion* loaded = nullptr;
};

// Runs a unit's statements in one transaction on dsTrs, priced with the settings stored now (checked
// against this copy's and the offer's first) and with the chosen pallet still there: committed when `write`
// went through, rolled back when anything raised. The calculator's refusal is told once the transaction has
// ended, so no dialog waits while the database is locked.
template <typename Write>
void RunUnit(const PricingContext& ctx, std::int32_t offerId, EditedChimney edited,
             const ChimneyRecord& record, const CalculatorErrorReport& report, GenerationResult& generation,
             Write&& write) {
    Dataset& trs = ctx.datasets.dsTrs;
    {
        TransactionGuard transaction(trs);
        // The loaded version's check tells a deleted row from a changed one; without one, the row is asked
        // for.
        if (edited.loaded != nullptr && edited.loaded->Known())
            CheckRecordUnchanged(trs, *edited.loaded);
        else if (edited.id != 0)
            RequireRecord(trs, dtOffersChimneys, edited.id);
        const InfoSettings stored = RequireTodaysPriceSettings(trs, ctx.info, offerId);
        RequireChosenPallet(trs, record);
        const PricingContext unit{ctx.datasets,  stored,      ctx.locale,
                                  ctx.QuickMode, ctx.OfferId, ctx.WorkingChimneyId};
        write(trs, unit);
        transaction.Commit();
    }
    if (!generation.CalculatorError.empty() && report)
        report(generation.CalculatorError);
}

// What a save writes once its chimney row and part list are in place (`ctx` names the chimney's offer): the
// parts, when `generate`, then the price, which must be what the editor shows when it shows one. A
// calculator refusal leaves the chimney without generated rows; it is priced from the rows that remain
// (the hand-edited ones) and filed like any other.
void GenerateAndPrice(const PricingContext& ctx, Dataset& trs, bool generate, const ChimneyRecord& record,
                      ChimneyCalculator& calculator, const ChimneySession& session,
                      ChimneySaveResult& result) {
    if (generate) {
        result.Generated = true;
        result.Generation = PartsGenerator(ctx, trs, trs).Generate(result.ChimneyId, record, calculator);
    }
    result.Summary = ChimneyAppraiser(ctx, trs, trs).Appreciate(result.ChimneyId, record);
    // A calculator that refuses the chimney now files it without generated rows, and says so.
    const bool refused = !result.Generation.CalculatorError.empty();
    if (session.shown && !refused && !SameFigures(result.Summary, *session.shown))
        throw PricesChangedError(result.Summary);
}

} // namespace

std::optional<PriceSummary> PriceChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                         const ChimneyRecord& record, ChimneyCalculator& calculator,
                                         const CalculatorErrorReport& report,
                                         std::optional<std::int32_t> seedFrom) {
    if (!ChimneyInputComplete(record))
        return std::nullopt;
    PriceSummary summary;
    GenerationResult generation;
    const EditedChimney edited{seedFrom.value_or(0)};
    RunUnit(ctx, ctx.OfferId, edited, record, report, generation,
            [&](Dataset& trs, const PricingContext& unit) {
                if (seedFrom)
                    CopyKeptParts(trs, *seedFrom, chimneyId, unit.OfferId);
                generation = PartsGenerator(unit, trs, trs).Generate(chimneyId, record, calculator);
                summary = ChimneyAppraiser(unit, trs, trs).Appreciate(chimneyId, record);
            });
    return summary;
}

ChimneySaveResult SaveNewChimney(const PricingContext& ctx, const ChimneyRecord& record,
                                 ChimneyCalculator& calculator, const CalculatorErrorReport& report,
                                 const OfferCreation& createOffer, const ChimneySession& session) {
    const std::int32_t combination = ChimneyCombinationId(ctx.datasets.dsWrk, EditorChimneyKey(record));
    ChimneySaveResult result;
    // The offer a save creates is made in today's settings; only an existing one is checked.
    const std::int32_t existing = createOffer ? -1 : ctx.OfferId;
    RunUnit(
        ctx, existing, {}, record, report, result.Generation, [&](Dataset& trs, const PricingContext& unit) {
            const std::int32_t offerId = createOffer ? createOffer(trs) : unit.OfferId;
            const PricingContext saving{unit.datasets,  unit.info, unit.locale,
                                        unit.QuickMode, offerId,   unit.WorkingChimneyId};
            result.OfferId = offerId;
            result.ChimneyId = InsertChimneyRow(trs, record, offerId, combination, ctx.locale);
            // The working chimney's hand-edited rows, which its Price counted, go with the new chimney in
            // every mode: what Price showed is what is filed.
            result.ModifiedParts = MoveModifiedParts(trs, ctx.WorkingChimneyId, result.ChimneyId, offerId);
            GenerateAndPrice(saving, trs, record.Height > "0", record, calculator, session, result);
        });
    result.Saved = true;
    return result;
}

ChimneySaveResult SaveEditedChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                    const ChimneyRecord& record, ChimneyCalculator& calculator,
                                    const CalculatorErrorReport& report, const RecordVersion& loaded,
                                    const ChimneySession& session) {
    const std::int32_t combination = ChimneyCombinationId(ctx.datasets.dsWrk, EditorChimneyKey(record));
    ChimneySaveResult result;
    result.ChimneyId = chimneyId;
    result.OfferId = ctx.OfferId;
    const EditedChimney edited{chimneyId, &loaded};
    RunUnit(ctx, ctx.OfferId, edited, record, report, result.Generation,
            [&](Dataset& trs, const PricingContext& unit) {
                trs.SetSQL(ChimneyUpdateSql(record, chimneyId, combination, ctx.locale));
                trs.Execute();
                if (session.partListInWorking)
                    ReplaceKeptParts(trs, ctx.WorkingChimneyId, chimneyId, unit.OfferId);
                GenerateAndPrice(unit, trs, true, record, calculator, session, result);
            });
    result.Saved = true;
    return result;
}

} // namespace fluvora
