#pragma once
// The program state of the main window: the current table kind, each kind's mode and flags, the grid
// memory and the quick-offer choices. One object, a member of the application's state (AppState), read and
// written by the tree, the grid, the mode machinery, every editor, the configurator and the printouts.
#include "common/core/ValueDomains.h"

#include <array>
#include <cstdint>
#include <string>

namespace fluvora {

// {Row, TopRow} of the grid: the current data row and the first visible data row (1-based, row 0 is the
// header row).
struct GridPosition {
    int Row = 1;
    int TopRow = 1;
    friend bool operator==(const GridPosition&, const GridPosition&) = default;
};

// Arrays indexed by the table kind 0..15 (index 0 is dtNone).
template <typename T>
using PerKind = std::array<T, kDataTableCount>;

struct ProgramState {
    // This copy's working chimney: the key of its part rows and of the row the printouts read. Negative,
    // and the copy's own while it runs (common/db/WorkingChimneyClaim.h): set once at start from the
    // number the copy holds (holding none, a key no claim gives); -1 until then.
    std::int32_t WorkingChimneyId = -1;

    // Kind shown in the grid or edited on a page.
    TDataTable CurrentTableKind = dtNone;
    // Written only by the four mode operations (ModeController).
    PerKind<TProgramMode> TableModes = Filled(pmBrowse);
    // The kind's editor was changed since its add or edit mode began.
    PerKind<bool> TableModified = Filled(false);
    // `azon` of the record being edited or deleted.
    PerKind<std::int32_t> SelectedRecordId = Filled<std::int32_t>(0);
    // Rows of the kind at its last grid load.
    PerKind<std::int32_t> GridRowCount = Filled<std::int32_t>(0);
    // Row to select and first visible row to restore after a delete.
    PerKind<std::int32_t> AfterDeleteRecordId = Filled<std::int32_t>(0);
    PerKind<std::int32_t> AfterDeleteRow = Filled<std::int32_t>(1);
    // Grid position kept while another kind is shown; used for kinds 1..12 and 15.
    PerKind<GridPosition> SavedGridPositions = Filled(GridPosition{});

    // The quick-chimney work flow.
    bool QuickMode = false;
    std::int32_t QuickOfferId = -1; // -1: none chosen
    std::int32_t QuickCustomerId = -1;
    std::int32_t QuickVendorId = -1;
    bool RubberGridsUnlocked = false;
    std::string QuickOrderIdText;

    // The automatic offer name of the offer editor.
    bool OfferNameTyped = false;
    bool OfferNameGuardOpen = true;

    TProgramMode Mode(TDataTable kind) const { return TableModes[Index(kind)]; }
    bool InAddOrEditMode(TDataTable kind) const {
        const TProgramMode m = Mode(kind);
        return m == pmAdd || m == pmEdit;
    }
    bool HasRows(TDataTable kind) const { return GridRowCount[Index(kind)] > 0; }

    // Forgets the grid memory after a user-data import: no kind is current, and every kind the import
    // rewrote starts its grid at row 1 again. The discounts (kind 15) are not touched by an import and keep
    // their row count and position.
    void ResetGridSelectedRowInfo() {
        CurrentTableKind = dtNone;
        for (int k = dtNone; k < dtDiscounts; ++k) {
            const auto i = static_cast<std::size_t>(k);
            GridRowCount[i] = 0;
            AfterDeleteRow[i] = 1;
            AfterDeleteRecordId[i] = 0; // the rows it named may be gone
            if (k >= dtCustomers && k <= dtOffers)
                SavedGridPositions[i] = GridPosition{};
        }
    }

    static std::size_t Index(TDataTable kind) {
        const int k = static_cast<int>(kind);
        return (k >= 0 && k < kDataTableCount) ? static_cast<std::size_t>(k) : 0;
    }

private:
    template <typename T>
    static PerKind<T> Filled(T value) {
        PerKind<T> a;
        a.fill(value);
        return a;
    }
};

// A real table kind 1..15. What each kind does is the table of common/qt/EditorKinds.h.
constexpr bool IsTableKind(int kind) {
    return kind >= dtCustomers && kind <= dtDiscounts;
}

} // namespace fluvora
