#pragma once
// What the chimney editor hands to the subsystems built around it. The pricing engine saves and prices
// the chimney and names a new one; the quick-offer flow decides the OK button, the append box and the
// Excel export button. The editor is told of each through TChimneyEditor::SetPricing / SetQuickFlow;
// while one is missing the editor does without it (see the setters). The manual part page, built on the
// editor, answers the editor's pricing about its rows through PartRowChecksPort.
#include "common/qt/EditorInterface.h"

#include <cstdint>
#include <string>

namespace fluvora {

class TChimneyEditor;

class ChimneyPricingPort {
public:
    virtual ~ChimneyPricingPort() = default;
    // SaveEditorsContent(13): the save checks, then the INSERT or UPDATE, parts generation and pricing as
    // one unit of work. Done (with the new key in add mode) only when the chimney was written; a failed
    // check or the calculator's refusal shows its message and returns "not done"; an answer that cannot be
    // read or used and database errors pass on as exceptions. Whenever nothing was written the editor keeps
    // its input.
    [[nodiscard]] virtual SaveResult SaveChimney(TChimneyEditor& editor) = 0;
    // The Price button (bOCPriceClick): designation, the hand-edited parts notice, parts generation and
    // pricing of the working chimney, the buttons that pricing enables.
    virtual void PriceChimney(TChimneyEditor& editor) = 0;
    // The default name of a new chimney of an offer ("n. - offer name").
    virtual std::string NextChimneyName(std::int32_t offerId) = 0;
    // The part list's hand-edited rows priced in the price settings the copy took over.
    virtual void PriceHandEditedRowsAgain() = 0;
};

class ChimneyQuickFlowPort {
public:
    virtual ~ChimneyQuickFlowPort() = default;
    // The chimney editor's OK button and the append box after a change.
    virtual void bOCOKEnable() = 0;
    // Shows or hides the Excel export button and sets its enabled state.
    virtual void bOCExcelExportEnable(bool enable) = 0;
};

// What the editor's pricing asks of the manual part page, which is built on the editor and so is reached
// through this port (TChimneyPricing::SetPartsEditor).
class PartRowChecksPort {
public:
    virtual ~PartRowChecksPort() = default;
    // The delete guard of a hand-edited row: false (after the message) when the part list's offer keeps
    // other price settings than today's, or (after a beep) when less than nothing would remain of its part
    // on its flue.
    virtual bool CheckPartDeletion(std::int32_t rowId) = 0;
    // The page's field checks before OK.
    virtual bool CorrectPartsValues() = 0;
};

} // namespace fluvora
