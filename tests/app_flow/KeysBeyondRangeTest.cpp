// Through the real window: records an outside tool stored under numbers beyond the keys the program holds
// (it keeps a key in 32 bits, so 4294967297 cut to them is 1). No grid row, tree node or list item of the
// program names another record than the one it shows: each key it holds is the key of its own record.
#include "FlowRig.h"

#include "common/qt/Holders.h"

#include <QComboBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

// Beside the fixture's customers 1 to 3, vendors 1 and 2, pallets 1 to 3, offers 1 and 2 and chimney 1.
const char* const kOutsideRows =
    "INSERT INTO vevok (azon, nev) VALUES (4294967297, 'Cust BIG'), (3000000000, 'Cust 3G');"
    "INSERT INTO eladok (azon, nev, alapert) VALUES (4294967298, 'Vendor BIG', 'F');"
    "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon) VALUES (4294967297, 'Offer BIG', 1, 1);"
    "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon) VALUES (4294967297, 'Chimney BIG', 1);"
    "INSERT INTO palettak SELECT 4294967297, 'Pallet BIG', ar, csomagolas_ar, penznem, tizedesjegyek, 'F', "
    "suly FROM palettak WHERE azon = 1;";

// What the record of `table` under `id` is called.
std::string NameOf(const FlowRig& rig, const char* table, std::int64_t id) {
    return rig.Scalar(std::string("SELECT nev FROM ") + table + " WHERE azon = " + std::to_string(id));
}

// Every row of the grid shown, with the name of the record its key names: that name stands in the row.
void ExpectGridRowsNameTheirRecords(const FlowRig& rig, TfMain& w, const char* table) {
    ASSERT_GT(w.pGrid->DataRows(), 0);
    for (int row = 1; row <= w.pGrid->DataRows(); ++row) {
        QStringList cells;
        for (int c = 0; c < w.pGrid->model->columnCount(); ++c)
            cells << w.pGrid->CellText(row, c);
        const std::string name = NameOf(rig, table, w.pGrid->RowId(row));
        EXPECT_TRUE(!name.empty() && cells.contains(QString::fromStdString(name)))
            << table << " row " << row << " holds " << w.pGrid->RowId(row) << " (" << name << ") but shows "
            << cells.join('|').toStdString();
    }
}

// Every item of the list names the record its text shows.
void ExpectItemsNameTheirRecords(const FlowRig& rig, const QComboBox* list, const char* table) {
    ASSERT_GT(list->count(), 0);
    for (int i = 0; i < list->count(); ++i) {
        const std::optional<TIntHolder> held = IntHolderFrom(list->itemData(i, HolderRole));
        if (!held)
            continue; // an item of no record ("none")
        EXPECT_EQ(NameOf(rig, table, held->Value), list->itemText(i).toStdString()) << table << " item " << i;
    }
}

TEST(KeysBeyondRange, NoRowNodeOrItemNamesAnotherRecord) {
    FlowRig rig("installed_hu_userdata", "Country=HU\nLanguage=None\nStorageOrder=I\n");
    rig.Exec(kOutsideRows);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ASSERT_TRUE(OpenGrid(w, dtCustomers));
        ExpectGridRowsNameTheirRecords(rig, w, "vevok");
        ASSERT_TRUE(OpenGrid(w, dtVendors));
        ExpectGridRowsNameTheirRecords(rig, w, "eladok");
        ASSERT_TRUE(OpenGrid(w, dtPalettes));
        ExpectGridRowsNameTheirRecords(rig, w, "palettak");
        ASSERT_TRUE(OpenGrid(w, dtOffers));
        ExpectGridRowsNameTheirRecords(rig, w, "ajanlatok");
        ASSERT_TRUE(ChooseOfferNode(w, 1));
        ExpectGridRowsNameTheirRecords(rig, w, "ajanlatkemenyei");

        // The offers' nodes and the chimney nodes of offer 1.
        QTreeWidgetItem* offers = w.Browser().tnOffers;
        ASSERT_GT(offers->childCount(), 0);
        for (int i = 0; i < offers->childCount(); ++i) {
            QTreeWidgetItem* offer = offers->child(i);
            const std::optional<TIntHolder> id = IntHolderFrom(offer->data(0, HolderRole));
            ASSERT_TRUE(id);
            EXPECT_EQ(NameOf(rig, "ajanlatok", id->Value), offer->text(0).toStdString());
            offer->setExpanded(true);
            for (int c = 0; c < offer->childCount(); ++c) {
                const std::optional<TIntHolder> chimney = IntHolderFrom(offer->child(c)->data(0, HolderRole));
                ASSERT_TRUE(chimney);
                const std::string name = NameOf(rig, "ajanlatkemenyei", chimney->Value);
                EXPECT_TRUE(!name.empty() &&
                            offer->child(c)->text(0).startsWith(QString::fromStdString(name)))
                    << offer->child(c)->text(0).toStdString() << " holds " << chimney->Value << " (" << name
                    << ")";
            }
        }

        // The offer editor's lists, and the chimney editor's pallets.
        ASSERT_TRUE(EditRow(w, dtOffers, 2));
        ExpectItemsNameTheirRecords(rig, w.pOffers->cbOCustomer, "vevok");
        ExpectItemsNameTheirRecords(rig, w.pOffers->cbOVendor, "eladok");
        Click(w.pOffers->bOCancel);
        ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
        ExpectItemsNameTheirRecords(rig, w.pOffersChimneys->cbOCPaletteType, "palettak");
    }),
              0)
        << rig.MessagesLine();
}

} // namespace
} // namespace fluvora::test
