#pragma once
// The editable kinds' pages: the control names of each kind's page, caption texts, OK/Cancel buttons,
// default focus fields and how the editor controls are stretched to the page width. Qt-free, so the
// mode machinery, the editors and the tests read one table.
#include "common/core/ValueDomains.h"

#include <span>

namespace fluvora {

struct EditorKindInfo {
    TDataTable kind;
    const char* page;            // page of nbUI
    const char* captionPanel;    // panel that shows the add or edit caption
    const char* addCaption;      // common.* identifier
    const char* quickAddCaption; // kind 13 in quick mode, else nullptr
    const char* editCaption;     // common.* identifier
    const char* okButton;
    const char* cancelButton;
    const char* focusAfterAdd; // default focus; editors with conditions choose their own
    const char* focusAfterEdit;
};

// The seven editable kinds; nullptr for any other kind.
const EditorKindInfo* EditorKind(TDataTable kind);
std::span<const EditorKindInfo> EditorKinds();

// One stretching rule: the control's width, height or left edge from its parent's size.
struct EditorSizeRule {
    enum What { Width, Height, Left, LeftAtFraction };
    const char* control;
    What what;
    int margin;                      // W - margin or H - margin (Width, Left, Height)
    const char* neighbour = nullptr; // LeftAtFraction: placed at the control's left + margin
    double fraction = 0;             // LeftAtFraction
};

// The stretching rules of a kind's page (empty for 13, 15 and the catalogue kinds); OK and Cancel
// placement (left W-212 and W-108) is added by the mode machinery for kinds 1, 2, 3, 12, 14.
std::span<const EditorSizeRule> EditorSizeRules(TDataTable kind);
// Kinds whose OK and Cancel buttons are placed from the right edge after stretching.
bool PlacesOkCancelFromRight(TDataTable kind);
inline constexpr int kOkButtonRightMargin = 212;
inline constexpr int kCancelButtonRightMargin = 108;
// The offer page's validity label sits at this fraction of the page width.
inline constexpr double kOfferValidFraction = 0.5027322404371585;

} // namespace fluvora
