#pragma once
// The one table of the table kinds 1..15: what the grid, the keys, the tree, the quick-offer flow and the
// mode machinery do with each kind, and for the seven editable kinds the control names of their pages
// (caption texts, OK/Cancel buttons, default focus fields, how the controls are stretched). Qt-free, so the
// browser, the editors and the tests read one table instead of lists of kinds of their own.
#include "common/core/ValueDomains.h"

#include <span>

namespace fluvora {

// One stretching rule: the control's width, height or left edge from its parent's size.
struct EditorSizeRule {
    enum What { Width, Height, Left, LeftAtFraction };
    const char* control;
    What what;
    int margin;                      // W - margin or H - margin (Width, Left, Height)
    const char* neighbour = nullptr; // LeftAtFraction: placed at the control's left + margin
    double fraction = 0;             // LeftAtFraction
};

// What Enter, a double click and the Delete key do to the grid's current row.
enum class GridRowKeys {
    None,         // nothing
    AnyRow,       // Enter edits, Delete deletes
    HandEditedRow // the same, only on a row the user added or changed by hand
};

struct EditorKindInfo {
    TDataTable kind;

    // The editor page; all nullptr for the kinds without one (the catalogue kinds 4..11).
    const char* page = nullptr;            // page of nbUI
    const char* captionPanel = nullptr;    // panel that shows the add or edit caption
    const char* addCaption = nullptr;      // common.* identifier
    const char* quickAddCaption = nullptr; // kind 13 in quick mode, else nullptr
    const char* editCaption = nullptr;     // common.* identifier
    const char* okButton = nullptr;
    const char* cancelButton = nullptr;
    const char* focusAfterAdd = nullptr; // default focus; editors with conditions choose their own
    const char* focusAfterEdit = nullptr;
    // How the page's controls follow the window's size (empty: 13 lays out its own rows, 15 stays).
    std::span<const EditorSizeRule> sizeRules = {};
    // OK and Cancel are placed from the page's right edge (left W-212 and W-108) after stretching.
    bool placesOkCancelFromRight = false;

    // The grid statement begins with the hidden key `azon`, the id of each row.
    bool keyColumn = false;
    // The grid position is remembered while another kind is shown, and restored.
    bool keepsGridPosition = false;
    // After an add the grid selects the new row.
    bool selectsAddedRow = false;
    // The records are nodes of the navigation tree, patched after an add, edit or delete.
    bool treeNodes = false;

    // A change on the editor marks the kind modified, and leaving it asks whether to save.
    bool countsChanges = false;
    // A change enables the page's OK button (the chimney editor has rules of its own).
    bool changeEnablesOk = false;

    // The Insert key on the grid adds a record, whatever buttons the page shows.
    bool insertKeyAdds = false;
    // Enter, double click and the Delete key on the grid's rows.
    GridRowKeys rowKeys = GridRowKeys::None;

    // The quick-offer flow chooses a record of this kind on the grid: Choose takes the current row, the
    // grid opens on the record already chosen, and the Delete key spares the chosen record.
    bool quickChoice = false;
    // In quick mode, a record saved on this kind's editor returns to the chimney editor as the chosen one.
    bool quickTakesSaved = false;
};

// Every table kind 1..15, in kind order.
std::span<const EditorKindInfo> EditorKinds();
// The row of a table kind; for dtNone and any value outside 1..15 a row that says no to everything.
const EditorKindInfo& KindInfo(TDataTable kind);
// The row of one of the seven editable kinds; nullptr for any other kind.
const EditorKindInfo* EditorKind(TDataTable kind);

// The kinds that have an editor page and take part in the mode operations: 1, 2, 3, 12, 13, 14, 15.
bool IsEditableKind(TDataTable kind);
inline bool KindHasKey(TDataTable kind) {
    return KindInfo(kind).keyColumn;
}
inline bool KindKeepsGridPosition(TDataTable kind) {
    return KindInfo(kind).keepsGridPosition;
}
inline std::span<const EditorSizeRule> EditorSizeRules(TDataTable kind) {
    return KindInfo(kind).sizeRules;
}
inline bool PlacesOkCancelFromRight(TDataTable kind) {
    return KindInfo(kind).placesOkCancelFromRight;
}

inline constexpr int kOkButtonRightMargin = 212;
inline constexpr int kCancelButtonRightMargin = 108;
// The offer page's validity label sits at this fraction of the page width.
inline constexpr double kOfferValidFraction = 0.5027322404371585;

} // namespace fluvora
