// What each table kind does, stated kind by kind as the browser's behaviour requires it: the grid's keys,
// its positions, the tree, the save question and the quick-offer flow's choices all read these columns.
#include "common/qt/EditorKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace fluvora {
namespace {

struct Expected {
    TDataTable kind;
    bool editor;          // an editor page and the mode operations
    bool keyColumn;       // the grid's rows carry their `azon`
    bool keepsPosition;   // the grid position is remembered while another kind is shown
    bool selectsAdded;    // after an add the grid selects the new row
    bool treeNodes;       // offers and their chimneys are the tree's nodes
    bool countsChanges;   // changes mark the editor modified and leaving asks to save
    bool changeEnablesOk; // a change enables OK (the chimney editor has its own rules)
    bool okCancelRight;   // OK and Cancel placed from the right edge when stretched
    bool insertAdds;      // the Insert key adds
    GridRowKeys rowKeys;  // Enter, double click and Delete
    bool quickChoice;     // chosen by the quick flow: Choose, the grid opens on it, Delete spares it
    bool quickTakesSaved; // saved in quick mode, it returns to the chimney editor as the chosen record
};

constexpr GridRowKeys None = GridRowKeys::None;
constexpr GridRowKeys Any = GridRowKeys::AnyRow;
constexpr GridRowKeys HandEdited = GridRowKeys::HandEditedRow;

// clang-format off
const Expected kExpected[] = {
    //  kind              edit  key   pos    added  tree   counts okOnCh right  ins    rowKeys     quick  saved
    {dtCustomers,       true, true, true,  true,  false, true,  true,  true,  true,  Any,        true,  true},
    {dtVendors,         true, true, true,  true,  false, true,  true,  true,  true,  Any,        true,  false},
    {dtPalettes,        true, true, true,  true,  false, true,  true,  true,  true,  Any,        false, false},
    {dtChimneyTypes,    false, false, true, false, false, false, false, false, false, None,      false, false},
    {dtChimneys,        false, false, true, false, false, false, false, false, false, None,      false, false},
    {dtConnections,     false, false, true, false, false, false, false, false, false, None,      false, false},
    {dtPartTypes,       false, false, true, false, false, false, false, false, false, None,      false, false},
    {dtParts,           false, false, true, false, false, false, false, false, false, None,      false, false},
    {dtPartKeys,        false, false, true, false, false, false, false, false, false, None,      false, false},
    {dtGlueKeys,        false, false, true, false, false, false, false, false, false, None,      false, false},
    {dtDuxboVentbars,   false, false, true, false, false, false, false, false, false, None,      false, false},
    {dtOffers,          true, true, true,  true,  true,  true,  true,  true,  true,  Any,        true,  true},
    {dtOffersChimneys,  true, true, false, true,  true,  true,  false, false, true,  Any,        false, false},
    {dtChimneysParts,   true, true, false, false, false, true,  true,  true,  false, HandEdited, false, false},
    {dtDiscounts,       true, true, true,  true,  false, false, false, false, false, None,       false, false},
};
// clang-format on

TEST(EditorKinds, EveryTableKindDoesWhatItsKindRequires) {
    ASSERT_EQ(EditorKinds().size(), std::size(kExpected));
    for (std::size_t i = 0; i < std::size(kExpected); ++i) {
        const Expected& e = kExpected[i];
        const EditorKindInfo& k = KindInfo(e.kind);
        SCOPED_TRACE("kind " + std::to_string(e.kind));
        EXPECT_EQ(EditorKinds()[i].kind, e.kind);
        EXPECT_EQ(k.kind, e.kind);
        EXPECT_EQ(IsEditableKind(e.kind), e.editor);
        EXPECT_EQ(EditorKind(e.kind) != nullptr, e.editor);
        EXPECT_EQ(k.keyColumn, e.keyColumn);
        EXPECT_EQ(k.keepsGridPosition, e.keepsPosition);
        EXPECT_EQ(k.selectsAddedRow, e.selectsAdded);
        EXPECT_EQ(k.treeNodes, e.treeNodes);
        EXPECT_EQ(k.countsChanges, e.countsChanges);
        EXPECT_EQ(k.changeEnablesOk, e.changeEnablesOk);
        EXPECT_EQ(k.placesOkCancelFromRight, e.okCancelRight);
        EXPECT_EQ(k.insertKeyAdds, e.insertAdds);
        EXPECT_EQ(k.rowKeys, e.rowKeys);
        EXPECT_EQ(k.quickChoice, e.quickChoice);
        EXPECT_EQ(k.quickTakesSaved, e.quickTakesSaved);
        // Stretched pages: those that place OK and Cancel from the right have their own rules too.
        EXPECT_EQ(!k.sizeRules.empty(), e.okCancelRight);
    }
}

TEST(EditorKinds, NoKindAndValuesOutsideTheTableSayNoToEverything) {
    for (const int value : {static_cast<int>(dtNone), -1, 16}) {
        const EditorKindInfo& k = KindInfo(static_cast<TDataTable>(value));
        SCOPED_TRACE(value);
        EXPECT_EQ(k.page, nullptr);
        EXPECT_EQ(EditorKind(static_cast<TDataTable>(value)), nullptr);
        EXPECT_FALSE(k.keyColumn || k.keepsGridPosition || k.selectsAddedRow || k.treeNodes ||
                     k.countsChanges || k.changeEnablesOk || k.placesOkCancelFromRight || k.insertKeyAdds ||
                     k.quickChoice || k.quickTakesSaved);
        EXPECT_EQ(k.rowKeys, GridRowKeys::None);
        EXPECT_TRUE(k.sizeRules.empty());
    }
}

} // namespace
} // namespace fluvora
