#pragma once
// The engine's side of the Price button and of saving a chimney (table kind 13): what runs after the page's
// checks and dialogs.
#include "common/db/RecordVersion.h"
#include "configurator/pricing/ChimneyAppraisal.h"
#include "configurator/pricing/ChimneyRecord.h"
#include "configurator/pricing/ModifiedParts.h"
#include "configurator/pricing/PartsGeneration.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace fluvora {

// PriceChimney: when the editor's input is complete (ChimneyInputComplete), generates the chimney's parts
// and prices it; nullopt when it is not complete (nothing happens then). With `editedId` (the Price button
// of an edited chimney, which prices the working chimney) the summary is the price OK will file for that
// chimney: its hand-edited rows are counted in, without being written anywhere.
std::optional<PriceSummary> PriceChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                         const ChimneyRecord& record, ChimneyCalculator& calculator,
                                         const CalculatorErrorReport& report,
                                         std::optional<std::int32_t> editedId = std::nullopt);

// A step a save runs first inside its transaction: creates the offer the new chimney goes into (a quick
// chimney's own offer) with statements on the transaction's dataset, and returns its key.
using OfferCreation = std::function<std::int32_t(Dataset& ds)>;

struct ChimneySaveResult {
    // The save was committed whole. A calculator refusal is saved too: its text is in
    // Generation.CalculatorError and was reported after the commit. False only where the caller stopped the
    // save before writing (a notice not confirmed, a record another copy changed).
    bool Saved = false;
    std::int32_t ChimneyId = 0;
    // The offer the chimney went into: the one created by the OfferCreation step, else the context's.
    std::int32_t OfferId = -1;
    // A new chimney: what became of the working chimney's hand-edited rows.
    ModifiedPartsMove ModifiedParts = ModifiedPartsMove::NothingToMove;
    // Whether parts were generated (a new chimney of height "0" gets none) and their result.
    bool Generated = false;
    GenerationResult Generation;
    PriceSummary Summary;
};

// A save is one unit of work in one transaction on dsTrs, where every statement that must see the save's
// own rows runs (catalogue combination lookups run before it, on dsWrk). Committed whole, or rolled back
// whole. A calculator refusal is no failure of the save: the chimney row is written, its generated rows are
// deleted, it is priced from the rows that remain, and the refusal is reported through `report` once the
// transaction has ended (no dialog waits while the database is locked). An answer that cannot be read or
// used (CalculatorAnswerError), a changed record (RecordChangedError) and a database error leave the
// database exactly as it was; the exceptions pass on.

// Saving a new chimney into offer ctx.OfferId (or the offer `createOffer` makes), after the save checks
// passed: the INSERT, the new id, the working chimney's hand-edited rows moved over, parts generated when the
// height text compares above "0", then pricing.
ChimneySaveResult SaveNewChimney(const PricingContext& ctx, const ChimneyRecord& record,
                                 ChimneyCalculator& calculator, const CalculatorErrorReport& report,
                                 const OfferCreation& createOffer = {});

// Saving an edited chimney, after the checks and NoticeModifiedParts were answered: the UPDATE, parts
// generated whatever the height, then pricing.
// `loaded` is the row as the editor read it: when another copy of the program changed it since, nothing is
// written and RecordChangedError is raised.
ChimneySaveResult SaveEditedChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                    const ChimneyRecord& record, ChimneyCalculator& calculator,
                                    const CalculatorErrorReport& report, const RecordVersion& loaded = {});

} // namespace fluvora
