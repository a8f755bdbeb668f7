#pragma once
// The engine's side of the Price button and of saving a chimney (table kind 13): what runs after the page's
// checks and dialogs.
#include "common/db/RecordVersion.h"
#include "configurator/ChimneyRecord.h"
#include "configurator/pricing/ChimneyAppraisal.h"
#include "configurator/pricing/ModifiedParts.h"
#include "configurator/pricing/PartsGeneration.h"

#include <cstdint>
#include <optional>

namespace fluvora {

// PriceChimney: when the editor's input is complete (ChimneyInputComplete), generates the chimney's parts
// and prices it; nullopt when it is not complete (nothing happens then).
std::optional<PriceSummary> PriceChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                         const ChimneyRecord& record, ChimneyCalculator& calculator,
                                         const CalculatorErrorReport& report);

struct ChimneySaveResult {
    std::int32_t ChimneyId = 0;
    // Quick mode of a new chimney: what became of the working chimney's hand-edited rows.
    ModifiedPartsMove ModifiedParts = ModifiedPartsMove::NothingToMove;
    // Whether parts were generated (a new chimney of height "0" gets none) and their result.
    bool Generated = false;
    GenerationResult Generation;
    PriceSummary Summary;
};

// Saving a new chimney into offer ctx.OfferId, after the save checks passed: the INSERT on dsCom, the new
// id, in quick mode the working chimney's hand-edited rows moved over, parts generated when the height
// text compares above "0", then pricing. Statement by statement: when a later step fails the new row
// stays, and the failure passes on.
ChimneySaveResult SaveNewChimney(const PricingContext& ctx, const ChimneyRecord& record,
                                 ChimneyCalculator& calculator, const CalculatorErrorReport& report);

// Saving an edited chimney, after the checks and NoticeModifiedParts were answered: the UPDATE on dsCom,
// parts generated whatever the height, then pricing.
// `loaded` is the row as the editor read it: when another copy of the program changed it since, nothing is
// written and RecordChangedError is raised.
ChimneySaveResult SaveEditedChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                    const ChimneyRecord& record, ChimneyCalculator& calculator,
                                    const CalculatorErrorReport& report, const RecordVersion& loaded = {});

} // namespace fluvora
