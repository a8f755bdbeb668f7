#pragma once
// The chimney editor's pricing as the user meets it: the Price button (bOCPriceClick), the save of table
// kind 13 with its checks and dialogs, and what the browser asks of the editor's pricing (the part-row
// guard and check, pricing a chimney again, the summary, the designation). The numbers come from the
// pricing engine (configurator/pricing); this class turns its results and refusals into dialogs and
// buttons.
#include "common/qt/ChimneyEditorPort.h"
#include "configurator/editor/ChimneyEditor.h"
#include "configurator/editor/ChimneyEditorPorts.h"
#include "configurator/pricing/ChimneyCalculator.h"
#include "configurator/pricing/ChimneySave.h"
#include "configurator/pricing/PartsGeneration.h"
#include "configurator/pricing/PricingContext.h"

#include <cstdint>
#include <string>

namespace fluvora {

class TChimneyPricing : public ChimneyPricingPort, public ChimneyEditorPort {
public:
    TChimneyPricing(TChimneyEditor& editor, ChimneyCalculator& calculator);

    // The part page answers CheckPartDeletion and CorrectPartsValues.
    void SetPartsEditor(PartRowChecksPort* parts) { parts_ = parts; }
    // The calculator asked from now on (tests hand in canned answers).
    void SetCalculator(ChimneyCalculator& calculator) { calculator_ = &calculator; }

    // --- ChimneyPricingPort ---
    // SaveEditorsContent(13): in edit mode EditedChimneyAsLoaded first, then RunSaveChecks, then
    // WriteChimney.
    SaveResult SaveChimney(TChimneyEditor& editor) override;
    // bOCPriceClick: the designation at the head of the name, the hand-edited parts notice, parts generation
    // and pricing of the working chimney when its input is complete, then the buttons of a priced chimney.
    void PriceChimney(TChimneyEditor& editor) override;
    std::string NextChimneyName(std::int32_t offerId) override;

    // The edited chimney is still as edit mode loaded it; else the refusal (deleted, or changed by another
    // copy) is shown and false. Nothing is written.
    bool EditedChimneyAsLoaded(TChimneyEditor& editor);
    // The save checks of kind 13 in their order, each failure shown with its dialog and focus (the last one
    // asks about the moulder ring); false stops the save and changes nothing.
    bool RunSaveChecks(TChimneyEditor& editor);
    // A quick chimney goes into the chosen offer only while that offer's price settings (currency, decimals)
    // are today's, in which the chimney is priced; else the error is shown and false. True outside quick
    // mode and with no offer chosen.
    bool QuickOfferTakesTodaysPrices();
    // The chimney written after the checks passed, in one unit of work: add mode inserts it into the offer
    // (the one `createOffer` makes inside the same transaction, else the part list's offer), carries the
    // working chimney's hand-edited rows over, generates its parts when the height is above "0" and prices
    // it; edit mode asks about the hand-edited rows it files first (NoticeModifiedParts), then updates,
    // files the session's part list, regenerates and prices. Saved, with the new key in add mode, only
    // when the chimney was written. What another copy did meanwhile refuses it (the editor's RunUnit tells
    // it); a price other than the summary shows (prices changed meanwhile) is told, and the chimney priced
    // again as it stands, for the next OK. A calculator refusal files the chimney without generated rows,
    // priced from its hand-edited ones, and is shown once the save has been committed; an answer that
    // cannot be read or used (CalculatorAnswerError, whose message is for the user) and database errors
    // pass on, with nothing written. The editor keeps its input whenever the result is not Saved.
    ChimneySaveResult WriteChimney(TChimneyEditor& editor, const OfferCreation& createOffer = {});
    // NoticeModifiedParts: true when the chimney has no hand-edited rows, or the user answered Yes to the
    // notice.
    bool NoticeModifiedParts(std::int32_t chimneyId);
    // The session's part list (the working chimney) generated and priced from what is typed, in one unit of
    // work, and its summary shown as what OK files; an edited chimney's first Price brings its hand-edited
    // rows in. Refused (told by the editor's RunUnit) when another copy changed what it depends on.
    enum class Priced { Done, Incomplete, Refused };
    Priced PriceWorkingChimney(TChimneyEditor& editor);
    // After the price settings were taken over: the part list's hand-edited rows priced in them.
    void PriceHandEditedRowsAgain() override;

    // --- ChimneyEditorPort ---
    bool CheckPartDeletion(std::int32_t partRowId) override;
    // The delete and the repricing as one unit of work; the summary shown on the chimney editor. False when
    // it was refused (told to the user) and nothing was deleted.
    bool DeletePartRow(std::int32_t partRowId, PartListChimney chimney) override;
    bool CorrectPartsValues() override;
    void ResetPriceSummary() override;
    std::string EditorDesignation() override;
    void PriceSettingsStored(const InfoSettings& stored) override;

    // The pricing context of the running program: in quick mode the quick offer, else `treeOfferId`.
    PricingContext Context(std::int32_t treeOfferId);

private:
    CalculatorErrorReport ErrorReport();
    Session& Ctx() { return editor_.Ctx(); }

    TChimneyEditor& editor_;
    ChimneyCalculator* calculator_;
    PartRowChecksPort* parts_ = nullptr;
};

} // namespace fluvora
