// Through the real window: another copy deleted a record that this copy still shows, in a node of the tree
// or a row of the grid, and then made a new record of the same table (its key issued as every new
// record's). Opening the node or the row shows no other record under the old label: the deletion is said
// with the record's own message for a node or row (not the editors' refusal: no editor was open), the tree
// or the grid is read again, and nothing is written.
#include "FlowRig.h"

#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/KeySequence.h"
#include "common/db/RecordExistence.h"
#include "common/qt/Holders.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";

// The other copy: a connection of its own to the file. It deletes as the program deletes and makes its
// new records through the program's insert, which issues their keys.
struct OtherCopy {
    explicit OtherCopy(const FlowRig& rig) { datasets.SetFileName(rig.dir.file("dravolit.sdb").string()); }
    std::int32_t NewRecord(TDataTable kind) {
        const std::string values[] = {
            "INSERT INTO vevok (azon, nev) VALUES (%k, 'Other copy''s customer')",
            "INSERT INTO eladok (azon, nev, alapert) VALUES (%k, 'Other copy''s vendor', 'F')",
            "INSERT INTO palettak (azon, nev, ar, penznem, tizedesjegyek, alapert) VALUES (%k, 'Other "
            "copy''s "
            "pallet', 10, 'HUF', 0, 'F')",
            "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) "
            "VALUES "
            "(%k, 'Other copy''s offer', 1, 1, 'HUF', 0, 1)",
            "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, palettaazon) VALUES (%k, 'Other copy''s "
            "chimney', 2, 1)",
            "INSERT INTO engedmenyek (azon, kemenykod, nev, szazalek) VALUES (%k, 'QRV', 'Other copy''s "
            "discount', 5)",
        };
        const TDataTable kinds[] = {dtCustomers, dtVendors,        dtPalettes,
                                    dtOffers,    dtOffersChimneys, dtDiscounts};
        const std::string sql =
            values[std::find(std::begin(kinds), std::end(kinds), kind) - std::begin(kinds)];
        return InsertRecord(datasets.dsCom, kind, [&](std::int32_t key) {
            std::string text = sql;
            text.replace(text.find("%k"), 2, std::to_string(key));
            return text;
        });
    }
    Datasets datasets;
};

std::string Deletion(TDataTable kind, std::int32_t id) {
    const std::string k = std::to_string(id);
    switch (kind) {
    case dtOffers:
        return "DELETE FROM kemenyalkatreszei WHERE ajanlatazon=" + k +
               " AND ajanlatkemenyeazon>=0; DELETE FROM "
               "ajanlatkemenyei WHERE ajanlatazon=" +
               k + " AND azon>=0; DELETE FROM ajanlatok WHERE azon=" + k;
    case dtOffersChimneys:
        return "DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" + k +
               "; DELETE FROM ajanlatkemenyei WHERE azon=" + k;
    default:
        return "DELETE FROM " + std::string(RecordTableOf(kind)) + " WHERE azon=" + k;
    }
}

std::string UserData(const FlowRig& rig) {
    std::string text;
    for (const char* table :
         {"vevok", "eladok", "palettak", "ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei", "engedmenyek"})
        text += rig.Scalar(std::string("SELECT count(*) || ':' || total(azon) FROM ") + table) + " ";
    return text;
}

std::int32_t Held(const QTreeWidgetItem* node) {
    const auto held = IntHolderFrom(node->data(0, HolderRole));
    return held ? held->Value : 0;
}

// The node of the record among the parent's children; nullptr when there is none.
QTreeWidgetItem* ChildOf(QTreeWidgetItem* parent, std::int32_t id) {
    for (int i = 0; parent != nullptr && i < parent->childCount(); ++i)
        if (Held(parent->child(i)) == id)
            return parent->child(i);
    return nullptr;
}

// The newest record of each table of the fixture, which its table would give its key to next: a row of its
// grid opened with Modify (the offer's chimney from the grid of offer 1, a customer with Choose in quick
// mode).
TEST(StaleRecords, AGridRowOfADeletedRecordOpensNoOtherRecord) {
    struct Case {
        TDataTable kind;
        std::int32_t id;
        bool choose;
        const char* message;
    };
    const Case cases[] = {
        {dtCustomers, 3, false, "swrngonecustomer"},
        {dtVendors, 2, false, "swrngonevendor"},
        {dtPalettes, 3, false, "swrngonepalette"},
        {dtOffers, 2, false, "swrngoneoffer"},
        {dtOffersChimneys, 1, false, "swrngoneofferschimney"},
        {dtDiscounts, 13, false, "swrngonediscount"},
        {dtCustomers, 3, true, "swrngonecustomer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.choose ? " chosen" : " modified"));
        FlowRig rig("installed_hu_userdata", kStockOrder);
        OtherCopy other(rig);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            if (c.choose) {
                ClickType(w, "btnQRV");
                Click(w.pOffersChimneys->bOCCustomer);
            } else if (c.kind == dtOffersChimneys) {
                ASSERT_TRUE(ChooseOfferNode(w, 1));
            } else {
                ASSERT_TRUE(OpenGrid(w, c.kind));
            }
            ASSERT_TRUE(ClickGridRowOf(w, c.id));
            rig.Exec(Deletion(c.kind, c.id));
            const std::int32_t made = other.NewRecord(c.kind);
            const std::string data = UserData(rig);
            rig.ui.messages.clear();
            Click(c.choose ? w.pGrid->bGridChoose : w.pGrid->bGridEdit);
            EXPECT_EQ(rig.MessagesLine(), ResStr("common", c.message));
            EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid) << "another record was opened";
            EXPECT_EQ(w.State().program.Mode(c.kind), pmBrowse);
            if (c.choose) {
                EXPECT_EQ(w.State().program.QuickCustomerId, -1);
            }
            const std::vector<std::int32_t> keys = GridKeys(w);
            EXPECT_EQ(std::count(keys.begin(), keys.end(), c.id), 0) << "the grid was not read again";
            if (c.kind != dtOffersChimneys) { // the other copy's chimney is in offer 2
                EXPECT_EQ(std::count(keys.begin(), keys.end(), made), 1) << "the grid was not read again";
            }
            EXPECT_EQ(UserData(rig), data);
        }),
                  0);
    }
}

// The nodes of the newest offer and of the only chimney, read before the other copy deleted them.
TEST(StaleRecords, ANodeOfADeletedRecordOpensNoOtherRecord) {
    struct Case {
        TDataTable kind;
        std::int32_t id;
        std::int32_t offer; // the chimney's offer, whose node is chosen instead
        const char* message;
    };
    for (const Case& c :
         {Case{dtOffers, 2, 0, "swrngoneoffer"}, Case{dtOffersChimneys, 1, 1, "swrngoneofferschimney"}}) {
        SCOPED_TRACE(c.kind);
        FlowRig rig("installed_hu_userdata", kStockOrder);
        OtherCopy other(rig);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            ASSERT_TRUE(ChooseOfferNode(w, 1)); // another node than the one opened below
            QTreeWidgetItem* offers = w.Browser().tnOffers;
            QTreeWidgetItem* parent = c.kind == dtOffers ? offers : ChildOf(offers, c.offer);
            parent->setExpanded(true);
            QTreeWidgetItem* node = ChildOf(parent, c.id);
            ASSERT_NE(node, nullptr);
            const QString label = node->text(0);
            rig.Exec(Deletion(c.kind, c.id));
            const std::int32_t made = other.NewRecord(c.kind);
            const std::string data = UserData(rig);
            rig.ui.messages.clear();
            w.tvNav->setCurrentItem(node);
            QApplication::processEvents();
            EXPECT_EQ(rig.MessagesLine(), ResStr("common", c.message));
            // Read again: no node of the deleted record, the other copy's new offer among the offers.
            parent = c.kind == dtOffers ? offers : ChildOf(offers, c.offer);
            ASSERT_NE(parent, nullptr);
            EXPECT_EQ(ChildOf(parent, c.id), nullptr);
            for (int i = 0; i < parent->childCount(); ++i)
                EXPECT_NE(parent->child(i)->text(0), label);
            if (c.kind == dtOffers) {
                EXPECT_NE(ChildOf(offers, made), nullptr);
            }
            EXPECT_EQ(w.tvNav->currentItem(), parent);
            EXPECT_EQ(w.State().program.CurrentTableKind, c.kind);
            EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
            const std::vector<std::int32_t> keys = GridKeys(w);
            EXPECT_EQ(std::count(keys.begin(), keys.end(), c.id), 0);
            EXPECT_EQ(UserData(rig), data);
        }),
                  0);
    }
}

} // namespace
} // namespace fluvora::test
