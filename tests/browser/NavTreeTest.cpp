// The navigation tree over a mid-sized offer database: node by node the tree the offer and chimney
// statements describe, with offers and chimneys read when first needed, and patches that land on nodes
// not read yet.
#include "BrowserRig.h"
#include "common/qt/EditorKinds.h"
#include "common/qt/Holders.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace fluvora::test {
namespace {

// 300 offers (duplicate names, NULL and quoted names), 0 to 4 chimneys each, and chimney rows whose
// offer id matches no offer, is NULL, text, or was written as text that reads as a number.
const char* const kMidSized =
    "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
    "INSERT INTO ajanlatok (azon, nev) SELECT i, CASE WHEN i % 37 = 0 THEN NULL WHEN i % 41 = 0 THEN "
    "'O''Neil ' || i ELSE 'Ajánlat ' || (i % 50) END FROM n;"
    "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 399), "
    "k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 3) "
    "INSERT INTO ajanlatkemenyei (azon, ajanlatazon, nev) SELECT 1000 + i * 4 + j, i, "
    "CASE WHEN j = 1 AND i % 5 = 0 THEN NULL ELSE 'Kémény ' || j END FROM n, k WHERE j < (i * 7) % 5;"
    "INSERT INTO ajanlatkemenyei (azon, ajanlatazon, nev) VALUES (5000, 99999, 'orphan'), "
    "(5001, NULL, 'no offer'), (5002, 'x', 'text offer'), (5003, '150', 'text id of 150'), "
    "(5004, 105.5, 'half an offer');";

// Reads the id held under HolderRole as an int holder; a node without one, such as a root or the
// offers root, gives -999, which is where the -999 in the expected root lines comes from.
std::int32_t Held(const QTreeWidgetItem* node) {
    return IntHolderFrom(node->data(0, HolderRole)).value_or(TIntHolder{-999}).Value;
}

// "level|caption|held id|tool tip" of a node.
std::string Line(const QTreeWidgetItem* node, int level) {
    // Caption and tool tip both come from column 0, so a node with no tool tip ends in an empty
    // field after the last bar, e.g. "0|Offers|-999|".
    return std::to_string(level) + "|" + node->text(0).toStdString() + "|" + std::to_string(Held(node)) +
           "|" + node->data(0, Qt::ToolTipRole).toString().toStdString();
}

// The offers part of the tree as the statements give it, read straight from the file.
std::vector<std::string> ExpectedOffers(const std::string& file, std::vector<bool>& hasChimneys) {
    // Opens a second, read-only connection to the rig's database file, so the expected tree comes
    // from plain SQL and not from the browser's own datasets.
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Column 0 becomes an int and column 1 text; a NULL name becomes the empty string, so offer
    // 111 (111 % 37 == 0) is expected as "1||111|".
    auto rows = [db](const std::string& sql) {
        std::vector<std::pair<std::int32_t, std::string>> out;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // sqlite3_column_text gives a null pointer for a NULL value, which is why the null
            // check comes before the string is built.
            const auto* t = sqlite3_column_text(stmt, 1);
            out.emplace_back(sqlite3_column_int(stmt, 0), t ? reinterpret_cast<const char*>(t) : "");
        }
        sqlite3_finalize(stmt);
        return out;
    };
    std::vector<std::string> lines;
    // Offers go newest first, highest id at the top, as in the tree. Each offer's chimneys are
    // matched on ajanlatazon equal to the integer id, so the odd chimney rows of kMidSized are
    // expected under an offer only when SQLite's comparison with that integer matches them.
    for (const auto& [id, name] : rows("SELECT azon, nev FROM ajanlatok ORDER BY azon DESC")) {
        lines.push_back("1|" + name + "|" + std::to_string(id) + "|" + name);
        const auto chimneys =
            rows("SELECT azon, nev FROM ajanlatkemenyei WHERE ajanlatazon=" + std::to_string(id) +
                 " ORDER BY azon DESC");
        // One flag per offer, in the same order as the tree's children. Later it checks the expand
        // button before the chimneys are read.
        hasChimneys.push_back(!chimneys.empty());
        // Chimneys are listed newest first as well, each on a level 2 line of its own just after
        // its offer.
        for (const auto& [cid, cname] : chimneys)
            lines.push_back("2|" + cname + "|" + std::to_string(cid) + "|" + cname);
    }
    sqlite3_close(db);
    return lines;
}

// Asks the model rather than childCount, so a node whose children are not read yet can still show
// the button.
bool ShowsExpandButton(const QTreeWidget* tree, QTreeWidgetItem* node) {
    return tree->model()->hasChildren(tree->indexFromItem(node));
}

// An offer and a chimney at the last key the program gives are nodes like any other, holding that key.
TEST(NavTree, TheLastKeyIsANode) {
    BrowserRig rig;
    rig.Exec("insert into ajanlatok (azon, nev) values (2147483647, 'Utolsó ajánlat');"
             "insert into ajanlatkemenyei (azon, ajanlatazon, nev) values (2147483647, 2147483647, "
             "'Utolsó kémény')");
    rig.browser->CreateTreeViewNodes();
    rig.ExpandOffers();
    // Children are newest first, so the offer with the largest id is child 0 whatever else the
    // fixture holds.
    QTreeWidgetItem* offer = rig.browser->tnOffers->child(0); // newest first
    ASSERT_NE(offer, nullptr);
    // 2147483647 is the largest int32; the node must hold it unchanged, not wrapped or turned into
    // the -999 default.
    EXPECT_EQ(Line(offer, 1), "1|Utolsó ajánlat|2147483647|Utolsó ajánlat");
    ASSERT_EQ(offer->childCount(), 1);
    EXPECT_EQ(Line(offer->child(0), 2), "2|Utolsó kémény|2147483647|Utolsó kémény");
}

TEST(NavTree, AMidSizedDatabaseGivesTheStatementsTreeNodeByNode) {
    BrowserRig rig;
    // Empties parts, chimneys and offers so that only kMidSized's rows make up the offers part of
    // the tree.
    rig.Exec("DELETE FROM kemenyalkatreszei; DELETE FROM ajanlatkemenyei; DELETE FROM ajanlatok;");
    rig.Exec(kMidSized);
    rig.browser->CreateTreeViewNodes();

    std::vector<std::string> roots;
    for (int i = 0; i < rig.tree->topLevelItemCount(); ++i)
        roots.push_back(Line(rig.tree->topLevelItem(i), 0));
    // The three roots hold no id (-999) and have no tool tip, and they come in this order.
    EXPECT_EQ(roots,
              (std::vector<std::string>{"0|Quick Offers|-999|", "0|Master Files|-999|", "0|Offers|-999|"}));
    std::vector<std::string> masterFiles;
    for (int i = 0; i < rig.browser->tnMasterFiles->childCount(); ++i)
        masterFiles.push_back(Line(rig.browser->tnMasterFiles->child(i), 1));
    // Each master-file node holds a fixed number, not a record id, and has no tool tip.
    EXPECT_EQ(masterFiles, (std::vector<std::string>{"1|Vendors|2|", "1|Customers|1|", "1|Palettes|3|",
                                                     "1|Discounts|15|"}));
    // The offers root offers expansion before any offer has been read.
    EXPECT_TRUE(ShowsExpandButton(rig.tree, rig.browser->tnOffers));

    std::vector<bool> hasChimneys;
    const std::vector<std::string> expected = ExpectedOffers(rig.file.string(), hasChimneys);
    // kMidSized inserts ids 100 to 399, which is 300 offers.
    ASSERT_EQ(hasChimneys.size(), 300u);
    rig.tree->expandItem(rig.browser->tnOffers);
    ASSERT_EQ(rig.browser->tnOffers->childCount(), 300);
    std::vector<std::string> actual;
    for (int i = 0; i < rig.browser->tnOffers->childCount(); ++i) {
        QTreeWidgetItem* offer = rig.browser->tnOffers->child(i);
        // The expand button is there exactly for the offers with chimneys, before they are read.
        EXPECT_EQ(ShowsExpandButton(rig.tree, offer), hasChimneys[static_cast<std::size_t>(i)])
            << offer->text(0).toStdString();
        actual.push_back(Line(offer, 1));
        // Expanding an offer is what reads its chimneys; before this its childCount is 0.
        rig.tree->expandItem(offer);
        for (int j = 0; j < offer->childCount(); ++j)
            actual.push_back(Line(offer->child(j), 2));
        // Reading the chimneys leaves the button as it was, so the promise made before the read
        // held.
        EXPECT_EQ(ShowsExpandButton(rig.tree, offer), hasChimneys[static_cast<std::size_t>(i)]);
    }
    // The whole sequence of offer and chimney lines must match the statements' tree in content and
    // order.
    EXPECT_EQ(actual, expected);
    // escaped collects what the rig's guard caught; a failed read would show up here.
    EXPECT_TRUE(rig.escaped.empty());
}

TEST(NavTree, NodesAreReadOnceAndOnlyWhenNeeded) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    // Building the tree alone reads no offer.
    EXPECT_EQ(rig.browser->tnOffers->childCount(), 0); // the start reads no offer
    rig.ExpandOffers();
    // Newest first: child 0 is offer 2 and child 1 is offer 1, the fixture's offer with one
    // chimney.
    QTreeWidgetItem* offer = rig.browser->tnOffers->child(1);
    ASSERT_EQ(offer->childCount(), 1);
    // Once read, a node is not read again: rows written by other means do not appear.
    rig.Exec("INSERT INTO ajanlatkemenyei (ajanlatazon, nev) VALUES (" + std::to_string(Held(offer)) +
             ", 'later')");
    rig.tree->collapseItem(offer);
    rig.tree->expandItem(offer);
    // Collapsing and expanding again does not re-read a node that was already read, so the new
    // chimney stays hidden.
    EXPECT_EQ(offer->childCount(), 1);
    // The offers root is not re-read either.
    EXPECT_EQ(rig.browser->tnOffers->childCount(), 2);

    // No offer at all: an offers root without an expand button and without children.
    rig.Exec("DELETE FROM kemenyalkatreszei; DELETE FROM ajanlatkemenyei; DELETE FROM ajanlatok;");
    // Rebuilding the tree over empty tables must leave the offers root with nothing to expand.
    rig.browser->CreateTreeViewNodes();
    EXPECT_FALSE(ShowsExpandButton(rig.tree, rig.browser->tnOffers));
    rig.tree->expandItem(rig.browser->tnOffers);
    EXPECT_EQ(rig.browser->tnOffers->childCount(), 0);
}

// The editor of a kind as far as the tree patch needs it: its name field.
class NamedEditor : public TRecordEditor {
public:
    // An editor with only what the tree patch uses. Its caption is always the given name, so a
    // patched node shows "typed" where a node read from the database would show the stored name.
    NamedEditor(TDataTable kind, QString name) : kind_(kind), name_(std::move(name)) {}
    TDataTable Kind() const override { return kind_; }
    QWidget* Page() override { return nullptr; }
    void FillForAdd() override {}
    void FillForEdit(std::int32_t) override {}
    // Save always succeeds and reports insertedId as the new record's id; the test sets insertedId
    // to the id its SQL inserted.
    SaveResult Save() override { return SaveResult{true, insertedId}; }
    std::int32_t insertedId = 0;
    QString TreeCaption() const override { return name_; }

private:
    TDataTable kind_;
    QString name_;
};

TEST(NavTree, PatchesOfNodesNotReadYetShowEachRecordOnce) {
    struct Case {
        const char* what;
        TDataTable kind;
        TProgramMode mode;
        bool quick;
        // This SQL plays the part of the editor's write, so the patch meets a database that
        // already holds the change.
        const char* sql;                   // the saved change
        // The expected children are newest first. The fixture chimney appears as "|1" because its
        // name is blanked before comparing.
        std::vector<std::string> children; // of the patched parent afterwards ("caption|id")
    };
    // Offers of the fixture: 2 (no chimney) and 1 (chimney 1); the new rows get the next free ids.
    const Case cases[] = {
        {"new offer",
         dtOffers,
         pmAdd,
         false,
         "INSERT INTO ajanlatok (azon, nev) VALUES (7, 'in the database')",
         {"typed|7", "Társasház Budapest|2", "Családi ház Szeged|1"}},
        {"new chimney of the selected offer",
         dtOffersChimneys,
         pmAdd,
         false,
         "INSERT INTO ajanlatkemenyei (azon, ajanlatazon, nev) VALUES (8, 1, 'in the database')",
         {"typed|8", "|1"}},
        {"new chimney in quick mode",
         dtOffersChimneys,
         pmAdd,
         true,
         "INSERT INTO ajanlatkemenyei (azon, ajanlatazon, nev) VALUES (8, 1, 'in the database')",
         {"typed|8", "|1"}},
        {"renamed chimney",
         dtOffersChimneys,
         pmEdit,
         false,
         "UPDATE ajanlatkemenyei SET nev = 'x' WHERE azon = 1",
         {"typed|1"}},
        {"deleted chimney",
         dtOffersChimneys,
         pmDelete,
         false,
         "DELETE FROM ajanlatkemenyei WHERE azon = 1",
         {}},
    };
    for (const Case& c : cases) {
        BrowserRig rig;
        rig.browser->CreateTreeViewNodes();
        const std::string chimneyName = rig.Scalar("SELECT nev FROM ajanlatkemenyei WHERE azon = 1");
        NamedEditor editor(c.kind, "typed");
        rig.browser->RegisterEditor(&editor);
        QTreeWidgetItem* parent = rig.browser->tnOffers;
        // Outside quick mode the chimney cases select offer 1 without expanding it. Signals are
        // blocked so the selection does not read its chimneys, and the patch then lands on an
        // unread node.
        if (c.kind == dtOffersChimneys && !c.quick) {
            rig.tree->expandItem(rig.browser->tnOffers); // the user selects the offer, not expanding it
            parent = rig.browser->tnOffers->child(1);
            ASSERT_EQ(Held(parent), 1);
            rig.tree->blockSignals(true);
            rig.tree->setCurrentItem(parent);
            rig.tree->blockSignals(false);
            ASSERT_EQ(parent->childCount(), 0) << c.what;
        }
        rig.Exec(c.sql);
        // These mode, quick and selected-id values are the state the browser reads while it
        // patches the tree.
        const std::size_t k = ProgramState::Index(c.kind);
        rig.state.TableModes[k] = c.mode;
        rig.state.QuickMode = c.quick;
        rig.state.QuickOfferId = 1;
        rig.state.SelectedRecordId[k] = 1;
        if (c.mode == pmAdd) {
            // Ids 7 and 8 match the rows the case's SQL inserted, so the patch and any later read
            // name the same record.
            editor.insertedId = c.kind == dtOffers ? 7 : 8;
            ASSERT_TRUE(rig.browser->SaveEditorsContent(c.kind)) << c.what;
        }
        rig.browser->UpdateTreeViewAfterModify(c.kind);
        // In quick mode the offers root was never expanded, so offer 1's node is looked up only
        // after the patch.
        if (c.quick)
            parent = rig.browser->tnOffers->child(1);
        std::vector<std::string> children;
        for (int i = 0; i < parent->childCount(); ++i) {
            std::string caption = parent->child(i)->text(0).toStdString();
            // Only the fixture chimney is blanked, so the check does not depend on its stored
            // name. Each record must still appear exactly once: "typed|8" from the patch, and no
            // second node for row 8 from a read.
            if (caption == chimneyName && c.kind == dtOffersChimneys)
                caption.clear(); // the fixture's chimney keeps its database name
            children.push_back(caption + "|" + std::to_string(Held(parent->child(i))));
        }
        EXPECT_EQ(children, c.children) << c.what;
        // Unregisters the editor before it goes out of scope at the end of the iteration.
        rig.browser->RegisterEditor(nullptr);
    }
}

TEST(NavTree, AReadThatFailsReachesTheErrorPolicyAndIsTriedAgain) {
    BrowserRig rig;
    rig.browser->CreateTreeViewNodes();
    rig.tree->expandItem(rig.browser->tnOffers);
    QTreeWidgetItem* offer = rig.browser->tnOffers->child(1);
    // Hiding the chimney table makes the next chimney read fail in the database.
    rig.Exec("ALTER TABLE ajanlatkemenyei RENAME TO elrejtve");
    rig.tree->expandItem(offer);
    // The failure reaches the guard exactly once, carrying SQLite's "no such table" text.
    ASSERT_EQ(rig.escaped.size(), 1u);
    EXPECT_NE(rig.escaped[0].find("no such table"), std::string::npos) << rig.escaped[0];
    EXPECT_EQ(offer->childCount(), 0);
    // A failed read leaves the node unread: no children and still an expand button.
    EXPECT_TRUE(ShowsExpandButton(rig.tree, offer)); // still to be read
    rig.Exec("ALTER TABLE elrejtve RENAME TO ajanlatkemenyei");
    rig.tree->collapseItem(offer);
    // Once the table is back, the next expansion reads the node again and finds its one chimney,
    // with no second error.
    rig.tree->expandItem(offer);
    EXPECT_EQ(offer->childCount(), 1);
    EXPECT_EQ(rig.escaped.size(), 1u);
}

TEST(NavTree, AQuickOfferGetsOneNodeWhetherTheOffersWereReadOrNot) {
    // Runs once with the offers unread and once with them already read; both must end in the same
    // tree.
    for (const bool readBefore : {false, true}) {
        BrowserRig rig;
        rig.browser->CreateTreeViewNodes();
        if (readBefore)
            rig.tree->expandItem(rig.browser->tnOffers);
        rig.Exec("INSERT INTO ajanlatok (nev, eladoazon, vevoazon) VALUES ('Gyors - QX-1', 1, 1)");
        // The id was given by the database, so it is read back as the largest azon.
        const std::int32_t id = std::stoi(rig.Scalar("SELECT max(azon) FROM ajanlatok"));
        rig.browser->AddQuickOfferNode(id);
        QTreeWidgetItem* offers = rig.browser->tnOffers;
        // Two fixture offers plus the quick one: the new offer gets one node, whether it came from
        // the patch, from a later read, or both.
        ASSERT_EQ(offers->childCount(), 3) << readBefore;
        EXPECT_EQ(Held(offers->child(0)), id);
        EXPECT_EQ(offers->child(0)->text(0).toStdString(),
                  rig.Scalar("SELECT nev FROM ajanlatok WHERE azon = " + std::to_string(id)));
        EXPECT_EQ(Held(offers->child(1)), 2);
        EXPECT_EQ(Held(offers->child(2)), 1);
    }
}

} // namespace
} // namespace fluvora::test
