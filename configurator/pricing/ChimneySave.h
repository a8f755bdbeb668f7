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
#include <stdexcept>

namespace fluvora {

// Every unit of work here first reads, inside its transaction, what it depends on: the price settings as
// stored and the offer (RequireTodaysPriceSettings: PriceSettingsChangedError, OfferPriceSettingsError,
// RecordDeletedError), and every other record its rows point at (RecordDeletedError). Each is committed
// whole or rolled back whole; the exceptions pass on with nothing written.

// The Price button of the chimney editor, in every mode: the chimney `chimneyId` (the copy's working
// chimney) of offer ctx.OfferId (-1: none chosen yet) generated and priced with the editor's values, when
// the input is complete (ChimneyInputComplete; nullopt otherwise, and nothing happens). `seedFrom`, on the
// first Price of an edited chimney's session: that chimney, which must still exist, first gives its
// hand-edited rows to the working chimney, which from then on is the session's whole part list. The chosen
// pallet, whose charge the summary shows, must still exist too.
std::optional<PriceSummary> PriceChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                         const ChimneyRecord& record, ChimneyCalculator& calculator,
                                         const CalculatorErrorReport& report,
                                         std::optional<std::int32_t> seedFrom = std::nullopt);

// A step a save runs first inside its transaction: creates the offer the new chimney goes into (a quick
// chimney's own offer) with statements on the transaction's dataset, and returns its key.
using OfferCreation = std::function<std::int32_t(Dataset& ds)>;

// What the chimney editor's session brings to its OK.
struct ChimneySession {
    // The figures the editor's summary shows from this session's Price (and the part rows saved since);
    // none when it shows none. The save then files these figures or nothing (PricesChangedError).
    std::optional<PriceSummary> shown;
    // An edited chimney whose part list is the working chimney (its session's Price ran): OK replaces the
    // chimney's hand-edited rows by the working chimney's. Otherwise they stay as they are.
    bool partListInWorking = false;
};

// The chimney as the save would file it is priced otherwise than the editor's summary shows (another copy
// changed the catalogue's prices or the VAT meanwhile). Nothing was written.
class PricesChangedError : public std::runtime_error {
public:
    explicit PricesChangedError(PriceSummary filed);
    const PriceSummary& Filed() const { return filed_; }

private:
    PriceSummary filed_;
};

struct ChimneySaveResult {
    // The save was committed whole. A calculator refusal is saved too: its text is in
    // Generation.CalculatorError and was reported after the commit. False only where the caller stopped the
    // save before writing (a notice not confirmed).
    bool Saved = false;
    std::int32_t ChimneyId = 0;
    // The offer the chimney went into: the one created by the OfferCreation step, else the context's.
    std::int32_t OfferId = -1;
    // What became of the working chimney's hand-edited rows.
    ModifiedPartsMove ModifiedParts = ModifiedPartsMove::NothingToMove;
    // Whether parts were generated (a new chimney of height "0" gets none) and their result.
    bool Generated = false;
    GenerationResult Generation;
    PriceSummary Summary;
};

// A save is one unit of work in one transaction on dsTrs, where every statement that must see the save's
// own rows runs (catalogue combination lookups run before it, on dsWrk). A calculator refusal is no failure
// of the save: the chimney row is written, its generated rows are deleted, it is priced from the rows that
// remain, and the refusal is reported through `report` once the transaction has ended (no dialog waits
// while the database is locked). An answer that cannot be read or used (CalculatorAnswerError), a changed
// record (RecordChangedError), a deleted one (RecordDeletedError), other price settings, other prices than
// the summary shows and a database error leave the database exactly as it was; the exceptions pass on.

// Saving a new chimney into offer ctx.OfferId (or the offer `createOffer` makes), after the save checks
// passed: the INSERT, the new id, the working chimney's hand-edited rows moved over, parts generated when the
// height text compares above "0", then pricing. The offer and the chosen pallet must exist.
ChimneySaveResult SaveNewChimney(const PricingContext& ctx, const ChimneyRecord& record,
                                 ChimneyCalculator& calculator, const CalculatorErrorReport& report,
                                 const OfferCreation& createOffer = {}, const ChimneySession& session = {});

// Saving an edited chimney, after the checks and NoticeModifiedParts were answered: the UPDATE, the
// hand-edited rows of the session's part list, parts generated whatever the height, then pricing.
// `loaded` is the row as the editor read it: when another copy changed it since, nothing is written and
// RecordChangedError is raised (RecordDeletedError when it deleted it).
ChimneySaveResult SaveEditedChimney(const PricingContext& ctx, std::int32_t chimneyId,
                                    const ChimneyRecord& record, ChimneyCalculator& calculator,
                                    const CalculatorErrorReport& report, const RecordVersion& loaded = {},
                                    const ChimneySession& session = {});

} // namespace fluvora
