// The navigation tree over the offers of years: End, or the scroll bar dragged down and a click, choose the
// last offer without measuring the thousands of rows above it, and the tree they land in is the
// statements' tree.
#include "BrowserRig.h"
#include "common/qt/Holders.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace fluvora::test {
namespace {

constexpr int kOffers = 5000;

// Offers 1 to 5000 named "Offer <id>"; offer 1 has chimneys 10 and 11, offer 5000 chimney 12.
const char* const kYearsOfOffers =
    "DELETE FROM kemenyalkatreszei; DELETE FROM ajanlatkemenyei; DELETE FROM ajanlatok;"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
    "INSERT INTO ajanlatok (azon, nev) SELECT i, 'Offer ' || i FROM n;"
    "INSERT INTO ajanlatkemenyei (azon, ajanlatazon, nev) VALUES (10, 1, 'Chimney 10'), "
    "(11, 1, 'Chimney 11'), (12, 5000, 'Chimney 12');";

// The tree's delegate, counting the rows whose size the view asks for.
class RowMeasures final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++count;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable int count = 0;
};

std::int32_t Held(const QTreeWidgetItem* node) {
    return IntHolderFrom(node->data(0, HolderRole)).value_or(TIntHolder{-999}).Value;
}

QStringList Children(QTreeWidget* tree, QTreeWidgetItem* node) {
    tree->expandItem(node);
    return BrowserRig::Children(node);
}

TEST(NavTreeScroll, EndAndAJumpToTheLastOfferMeasureOnlyTheRowsInView) {
    struct Case {
        const char* what;
        std::function<void(QTreeWidget*, QTreeWidgetItem* last)> step;
    };
    const Case cases[] = {
        {"End", [](QTreeWidget* tree, QTreeWidgetItem*) { QTest::keyClick(tree, Qt::Key_End); }},
        {"scroll bar to its end, a click on the last offer",
         [](QTreeWidget* tree, QTreeWidgetItem* last) {
             tree->verticalScrollBar()->setValue(tree->verticalScrollBar()->maximum());
             QApplication::processEvents();
             const QRect row = tree->visualItemRect(last); // from the caption's left edge
             const QPoint onLast(row.left() + 4, row.center().y());
             QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, onLast);
         }},
    };
    for (const Case& c : cases) {
        BrowserRig rig;
        rig.Exec(kYearsOfOffers);
        rig.browser->CreateTreeViewNodes();
        QTreeWidgetItem* offers = rig.browser->tnOffers;
        rig.tree->expandItem(offers);
        ASSERT_EQ(offers->childCount(), kOffers);
        QTreeWidgetItem* first = offers->child(0);
        QTreeWidgetItem* last = offers->child(kOffers - 1);
        {
            const QSignalBlocker quiet(rig.tree); // where the user stands: the first offer, nothing loaded
            rig.tree->setCurrentItem(first);
        }
        auto* measures = new RowMeasures(rig.tree);
        rig.tree->setItemDelegate(measures);
        QApplication::processEvents(); // laid out and painted at the top
        const int rowsInView = rig.tree->viewport()->height() / rig.tree->visualItemRect(first).height() + 1;
        measures->count = 0;

        c.step(rig.tree, last);
        QApplication::processEvents();

        EXPECT_LE(measures->count, rowsInView) << c.what;
        const QRect lastRow = rig.tree->visualItemRect(last);
        EXPECT_TRUE(lastRow.top() >= 0 && lastRow.bottom() < rig.tree->viewport()->height())
            << c.what; // in view from top to bottom
        // The nodes are the statements' nodes, newest offer first, chimneys read on expansion.
        EXPECT_EQ(first->text(0), "Offer 5000") << c.what;
        EXPECT_EQ(Held(first), 5000) << c.what;
        EXPECT_EQ(last->text(0), "Offer 1") << c.what;
        EXPECT_EQ(Held(last), 1) << c.what;
        EXPECT_EQ(last->data(0, Qt::ToolTipRole).toString(), "Offer 1") << c.what;
        EXPECT_EQ(rig.tree->currentItem(), last) << c.what;
        // The grid shows the last offer's chimneys.
        EXPECT_EQ(rig.state.CurrentTableKind, dtOffersChimneys) << c.what;
        EXPECT_EQ(rig.state.GridRowCount[ProgramState::Index(dtOffersChimneys)], 2) << c.what;
        EXPECT_EQ(Children(rig.tree, last), (QStringList{"Chimney 11", "Chimney 10"})) << c.what;
        EXPECT_EQ(Held(last->child(0)), 11) << c.what;
        EXPECT_EQ(Children(rig.tree, first), QStringList{"Chimney 12"}) << c.what;
        EXPECT_EQ(Children(rig.tree, offers->child(1)), QStringList{}) << c.what;
        EXPECT_TRUE(rig.escaped.empty()) << c.what;
    }
}

} // namespace
} // namespace fluvora::test
