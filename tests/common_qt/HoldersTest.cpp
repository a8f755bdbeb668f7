/*
 * Checks the lookups over HolderRole data on combos, list widgets, table grids and item models.
 * They read the int or string held at an index, and find the index that holds a given value.
 * Out-of-range indexes, entries without a holder and null containers give 0, an empty string or
 * -1. Data of the wrong kind throws std::logic_error instead. Grids and models are read only
 * through column 0.
 */
#include "common/qt/Holders.h"

#include <QComboBox>
#include <QListWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace fluvora;

namespace {

// Items a, b (no holder), c, d carrying 10, -, 20, 10: the duplicate shows that the first match wins.
void fillIntCombo(QComboBox& combo) {
    combo.addItem("a", IntHolderData(10));
    combo.addItem("b");
    combo.addItem("c", IntHolderData(20));
    combo.addItem("d", IntHolderData(10));
}

} // namespace

TEST(Holders, IntLookupsOverACombo) {
    QComboBox combo;
    fillIntCombo(combo);
    EXPECT_EQ(GetIntHolderValue(&combo, 0), 10);
    EXPECT_EQ(GetIntHolderValue(&combo, 2), 20);
    // -1 is what a combo reports with nothing selected, and like any index outside the list it
    // reads as 0.
    EXPECT_EQ(GetIntHolderValue(&combo, -1), 0);
    EXPECT_EQ(GetIntHolderValue(&combo, -5), 0);
    EXPECT_EQ(GetIntHolderValue(&combo, 1), 0);  // an item without a holder
    EXPECT_EQ(GetIntHolderValue(&combo, 99), 0); // beyond the list
    // Items 0 and 3 both hold 10; the search returns 0, so the scan stops at the first match.
    EXPECT_EQ(IndexOfIntHolderValue(&combo, 10), 0);
    EXPECT_EQ(IndexOfIntHolderValue(&combo, 20), 2);
    EXPECT_EQ(IndexOfIntHolderValue(&combo, 0), -1); // the item without a holder does not read as 0
    EXPECT_EQ(IndexOfIntHolderValue(static_cast<const QComboBox*>(nullptr), 10), -1);
    QComboBox empty;
    EXPECT_EQ(IndexOfIntHolderValue(&empty, 10), -1);
}

TEST(Holders, StringLookupsOverAListAreCaseSensitive) {
    QListWidget list;
    auto add = [&list](const QString& caption, const QVariant& data) {
        auto* item = new QListWidgetItem(caption, &list);
        item->setData(HolderRole, data);
    };
    add("Base", StringHolderData("EV"));
    add("Nothing", QVariant());
    add("Universal", StringHolderData("EVU"));
    EXPECT_EQ(GetStringHolderValue(&list, -1), "");
    EXPECT_EQ(GetStringHolderValue(&list, 2), "EVU");
    EXPECT_EQ(GetStringHolderValue(&list, 1), "");
    EXPECT_EQ(IndexOfStringHolderValue(&list, "EVU"), 2);
    // Matching is exact, so the lower-case key finds nothing, and an empty key does not match the
    // "Nothing" entry that has no holder.
    EXPECT_EQ(IndexOfStringHolderValue(&list, "evu"), -1);
    EXPECT_EQ(IndexOfStringHolderValue(&list, ""), -1);
    EXPECT_EQ(IndexOfStringHolderValue(static_cast<const QListWidget*>(nullptr), "EV"), -1);
}

TEST(Holders, GridRowsCarryTheirHolderInColumnZero) {
    QTableWidget grid(3, 2);
    for (int row = 0; row < 3; ++row) {
        auto* item = new QTableWidgetItem(QString::number(row));
        if (row > 0)
            item->setData(HolderRole, IntHolderData(100 + row));
        grid.setItem(row, 0, item);
        auto* other = new QTableWidgetItem("x");
        other->setData(HolderRole, IntHolderData(555)); // not column 0: never looked at
        grid.setItem(row, 1, other);
    }
    EXPECT_EQ(GetIntHolderValue(&grid, 2), 102);
    EXPECT_EQ(IndexOfIntHolderValue(&grid, 101), 1);
    // 555 sits only in column 1 of each row, so the search, which looks at column 0 alone, reports
    // -1.
    EXPECT_EQ(IndexOfIntHolderValue(&grid, 555), -1);
}

TEST(Holders, AKeyOfTheWrongKindIsRefused) {
    QComboBox combo;
    // A bare QVariant int is not the holder kind, so even an int value stored this way is refused.
    combo.addItem("plain int", QVariant(5));
    combo.addItem("code", StringHolderData("QV"));
    EXPECT_THROW(GetIntHolderValue(&combo, 0), std::logic_error);
    EXPECT_THROW(GetIntHolderValue(&combo, 1), std::logic_error);
    // The search meets item 0's bare int first, which is of the wrong kind, so it throws even
    // though item 1 holds "QV".
    EXPECT_THROW(IndexOfStringHolderValue(&combo, "QV"), std::logic_error);
    EXPECT_EQ(GetStringHolderValue(&combo, 1), "QV");
}

TEST(Holders, ModelLookupsUseColumnZero) {
    QStandardItemModel model(2, 1);
    // Only row 1 carries a holder, and it holds -1, showing that a held -1 is found at its row
    // rather than confused with the not-found result.
    model.setData(model.index(1, 0), IntHolderData(-1), HolderRole);
    EXPECT_EQ(IndexOfIntHolderValue(&model, -1), 1);
    EXPECT_EQ(GetIntHolderValue(&model, 1), -1);
    EXPECT_EQ(GetIntHolderValue(static_cast<const QAbstractItemModel*>(nullptr), 0), 0);
}
