// A kind outside the table of kinds (no kind, a damaged value) asks nothing of anybody. What each kind does
// is held by the behaviour that reads the table: the grid's keys and positions, the tree, the save question
// and the quick-offer flow's choices have tests of their own.
#include "common/qt/EditorKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace fluvora {
namespace {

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
