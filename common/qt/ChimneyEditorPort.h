#pragma once
// What the saved-data browser asks of the chimney editor and its pricing (configurator/): the guard and
// check of a hand-edited part row, its delete with the chimney's new price, clearing the editor's price
// summary and the designation of the chimney being edited. No default bodies: a seam nobody fills does not
// compile.
#include "common/qt/EditorInterface.h"
#include "common/state/InfoSettings.h"

#include <cstdint>
#include <string>

namespace fluvora {

class ChimneyEditorPort {
public:
    virtual ~ChimneyEditorPort() = default;
    // The delete guard of a hand-edited part row of the part list's chimney: false refuses (the message was
    // shown), also when its offer keeps other price settings than today's.
    virtual bool CheckPartDeletion(std::int32_t partRowId) = 0;
    // Deletes the hand-edited part row of the part list's chimney and prices that chimney again, in one unit
    // of work (a failure leaves both as they were and passes on). False when what another copy did meanwhile
    // refused it (the message was shown) and nothing was deleted.
    virtual bool DeletePartRow(std::int32_t partRowId, PartListChimney chimney) = 0;
    // The part page's values allow OK (its own check before the common OK).
    virtual bool CorrectPartsValues() = 0;
    // The chimney editor's price summary back to zero.
    virtual void ResetPriceSummary() = 0;
    // The designation of the chimney in the editor (type codes, sizes, ventilation, height), which the
    // name of its offer carries after it was saved.
    virtual std::string EditorDesignation() = 0;
    // The price settings as a unit of work read them stored (another copy may have changed them): where they
    // differ from those this copy holds, the copy takes them over as the chimney editor's own refusals do
    // (memory, the window's caption, the working chimney's hand-edited rows priced in them).
    virtual void PriceSettingsStored(const InfoSettings& stored) = 0;
};

} // namespace fluvora
