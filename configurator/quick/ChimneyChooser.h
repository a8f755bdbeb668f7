#pragma once
// The chimney-type choice page: its buttons laid out from the catalogue, the pictures of the type under
// the mouse, and a click that starts a quick chimney of that type in the chimney editor.
#include "common/qt/EditorInterface.h"
#include "configurator/editor/ChimneyEditor.h"
#include "configurator/pages/TpChoose.h"

#include <memory>

namespace fluvora {

class TChimneyChooser {
public:
    TChimneyChooser(TpChoose& page, TChimneyEditor& editor, EditorHost& host,
                    TChimneyEditor::GuardedRunner runGuarded = {});
    ~TChimneyChooser();

    // Start-up: each catalogue type (and the double chimney) gets its button in a slot of the designed
    // span; buttons without a row stay hidden and disabled. Database errors pass on.
    void SetChimneyChooseBtns();
    // The mouse over a button: only its two pictures show.
    void btnCTMouseEnter(ChooseButton button);
    // A button pressed: a new quick chimney of that type.
    void btnCTClick(ChooseButton button);

private:
    class EventHook;
    TpChoose& page_;
    TChimneyEditor& editor_;
    EditorHost& host_;
    TChimneyEditor::GuardedRunner runGuarded_;
    std::unique_ptr<EventHook> hook_;
};

} // namespace fluvora
