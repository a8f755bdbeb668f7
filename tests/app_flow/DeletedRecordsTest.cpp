// Two copies of the program on one database file, through the real main window; the other copy is a second
// connection writing at the moment it would act. A save into a record the other copy deleted meanwhile
// (the record edited, or the customer or vendor an offer points at) is refused with the message that names
// the deletion: nothing written, the editor and its input kept. A delete of a customer, vendor or pallet
// and a save racing it leave the saved row with its parent or neither; an offer's delete leaves the
// working chimney another running copy prices for it.
#include "FlowRig.h"

#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";

std::string Common(const char* id) {
    return ResStr("common", id);
}

// Offers, chimneys and part rows whose customer, vendor, pallet, offer or chimney is missing (no choice,
// a key below 1, points at nothing).
const char* const kOrphans =
    "SELECT (SELECT count(*) FROM ajanlatok WHERE vevoazon > 0 AND vevoazon NOT IN (SELECT azon FROM vevok))"
    " + (SELECT count(*) FROM ajanlatok WHERE eladoazon > 0 AND eladoazon NOT IN (SELECT azon FROM eladok))"
    " + (SELECT count(*) FROM ajanlatkemenyei WHERE palettaazon > 0 AND palettaazon NOT IN "
    "(SELECT azon FROM palettak))"
    " + (SELECT count(*) FROM ajanlatkemenyei WHERE ajanlatazon > 0 AND ajanlatazon NOT IN "
    "(SELECT azon FROM ajanlatok))"
    " + (SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon > 0 AND ajanlatkemenyeazon NOT IN "
    "(SELECT azon FROM ajanlatkemenyei))";

const char* const kOffers =
    "SELECT group_concat(azon || '/' || nev || '/' || eladoazon || '/' || vevoazon || '/' || "
    "ervenyes, ';') FROM ajanlatok";

// The offer editor with customer 3 and vendor 2 chosen (neither used by an offer, so the other copy may
// delete them).
bool AddOfferFromTheGrid(TfMain& w) {
    if (!OpenGrid(w, dtOffers))
        return false;
    w.pGrid->sgGrid->setFocus();
    QTest::keyClick(w.pGrid->sgGrid, Qt::Key_Insert); // the offers grid has no Add button outside quick mode
    if (w.State().program.Mode(dtOffers) != pmAdd)
        return false;
    ChooseHeldItem(w.pOffers->cbOCustomer, 3);
    ChooseHeldItem(w.pOffers->cbOVendor, 2);
    return true;
}

bool EditOffer1(TfMain& w) {
    if (!EditRow(w, dtOffers, 1))
        return false;
    ChooseHeldItem(w.pOffers->cbOCustomer, 3);
    ChooseHeldItem(w.pOffers->cbOVendor, 2);
    return true;
}

// The quick chimney's customer and vendor chosen, and a new offer added from its offer button: the editor
// takes both, fixed.
bool AddQuickOffer(TfMain& w) {
    TpOffersChimneys& p = *w.pOffersChimneys;
    ClickType(w, "btnQRV");
    ChooseInGrid(w, p.bOCCustomer, 3);
    ChooseInGrid(w, p.bOCVendor, 2);
    Click(p.bOCOffer);
    if (w.State().program.CurrentTableKind != dtOffers)
        return false;
    Click(w.pGrid->bGridAdd);
    return w.State().program.Mode(dtOffers) == pmAdd && w.nbUI->currentWidget() == w.pOffers;
}

TEST(DeletedRecords, AnOfferIsNotSavedForACustomerOrVendorAnotherCopyDeleted) {
    struct Case {
        const char* what;
        std::function<bool(TfMain&)> open;
        TProgramMode mode;
        const char* otherCopy;
        const char* message;
    };
    const char* const deleteCustomer = "DELETE FROM vevok WHERE azon=3";
    const char* const deleteVendor = "DELETE FROM eladok WHERE azon=2";
    const Case cases[] = {
        {"add, customer", AddOfferFromTheGrid, pmAdd, deleteCustomer, "swrndeletedcustomer"},
        {"add, vendor", AddOfferFromTheGrid, pmAdd, deleteVendor, "swrndeletedvendor"},
        {"edit, customer", EditOffer1, pmEdit, deleteCustomer, "swrndeletedcustomer"},
        {"edit, vendor", EditOffer1, pmEdit, deleteVendor, "swrndeletedvendor"},
        {"quick, customer", AddQuickOffer, pmAdd, deleteCustomer, "swrndeletedcustomer"},
        {"quick, vendor", AddQuickOffer, pmAdd, deleteVendor, "swrndeletedvendor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowRig rig("installed_hu_userdata", kStockOrder);
        const std::string offers = rig.Scalar(kOffers);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            ASSERT_TRUE(c.open(w));
            TpOffers& p = *w.pOffers;
            TypeText(p.eOValid, "60 napig");
            const QString name = p.eOName->text();
            const QString customer = p.cbOCustomer->currentText();
            ASSERT_FALSE(customer.isEmpty());
            rig.Exec(c.otherCopy);
            rig.ui.messages.clear();
            Click(p.bOOK);
            EXPECT_EQ(rig.MessagesLine(), Common(c.message));
            EXPECT_TRUE(rig.ui.messages.empty() || rig.ui.messages.back().kind == MessageKind::Warning);
            EXPECT_EQ(w.State().program.Mode(dtOffers), c.mode);
            EXPECT_EQ(w.nbUI->currentWidget(), w.pOffers);
            EXPECT_EQ(p.eOName->text(), name) << "the input stays";
            EXPECT_EQ(p.eOValid->text(), "60 napig");
            // The deleted record leaves its list, which offers the others to choose from (also in quick
            // mode); the other choice stays.
            const bool customerGone = std::string(c.otherCopy).find("vevok") != std::string::npos;
            QComboBox* gone = customerGone ? p.cbOCustomer : p.cbOVendor;
            QComboBox* kept = customerGone ? p.cbOVendor : p.cbOCustomer;
            EXPECT_EQ(IndexOfIntHolderValue(gone, customerGone ? 3 : 2), -1);
            EXPECT_EQ(gone->currentIndex(), -1);
            EXPECT_TRUE(gone->isEnabled());
            EXPECT_EQ(GetIntHolderValue(kept, kept->currentIndex()), customerGone ? 2 : 3);
        }),
                  0);
        EXPECT_EQ(rig.Scalar(kOffers), offers) << "nothing written";
        EXPECT_EQ(rig.Scalar(kOrphans), "0");
    }
}

// The quick offer's customer deleted by the other copy while its offer editor was open: OK says so, and the
// user chooses another customer there and saves, with the name and notes typed; the quick chimney goes on
// with the offer and that customer.
TEST(DeletedRecords, TheQuickOfferEditorLetsTheUserChooseAnotherCustomerAndKeepsTheInput) {
    FlowRig rig("installed_hu_userdata", kStockOrder);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ASSERT_TRUE(AddQuickOffer(w));
        TpOffers& p = *w.pOffers;
        TypeText(p.eOName, "Csaladi haz, Szeged");
        p.mONotes->setPlainText("Kérdés a tetőről");
        rig.Exec("DELETE FROM vevok WHERE azon=3");
        rig.ui.messages.clear();
        Click(p.bOOK);
        ASSERT_EQ(rig.MessagesLine(), Common("swrndeletedcustomer"));
        ASSERT_EQ(w.nbUI->currentWidget(), w.pOffers);
        ASSERT_TRUE(p.cbOCustomer->isEnabled()) << "no other customer can be chosen";
        EXPECT_EQ(IndexOfIntHolderValue(p.cbOCustomer, 3), -1);
        ChooseHeldItem(p.cbOCustomer, 1);
        EXPECT_EQ(p.eOName->text(), "Csaladi haz, Szeged");
        EXPECT_EQ(p.mONotes->toPlainText(), "Kérdés a tetőről");
        Click(p.bOOK);
        EXPECT_EQ(rig.MessagesLine(), Common("swrndeletedcustomer")) << "said once";
        EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        EXPECT_EQ(w.State().program.QuickCustomerId, 1);
        EXPECT_EQ(w.State().program.QuickVendorId, 2);
        EXPECT_EQ(w.State().program.QuickOfferId, std::stoi(rig.Scalar("SELECT max(azon) FROM ajanlatok")));
    }),
              0);
    EXPECT_EQ(
        rig.Scalar("SELECT nev || '|' || vevoazon || '|' || eladoazon || '|' || megjegyzesek FROM ajanlatok "
                   "WHERE azon=(SELECT max(azon) FROM ajanlatok)"),
        "Csaladi haz, Szeged|1|2|Kérdés a tetőről");
    EXPECT_EQ(rig.Scalar(kOrphans), "0");
}

// The edited record itself deleted by the other copy after its editor opened: OK names the deletion, not a
// change that opening the record again would show.
TEST(DeletedRecords, ARecordAnotherCopyDeletedIsNotSavedByItsEditor) {
    struct Case {
        const char* what;
        TDataTable kind;
        std::int32_t id;
        std::function<QLineEdit*(TfMain&)> field;
        const char* table;
        const char* message;
    };
    const Case cases[] = {
        {"customer", dtCustomers, 3, [](TfMain& w) { return w.pCustomers->eCTelephone; }, "vevok",
         "swrndeletedcustomer"},
        {"vendor", dtVendors, 2, [](TfMain& w) { return w.pVendors->eVTelFax; }, "eladok",
         "swrndeletedvendor"},
        {"pallet", dtPalettes, 2, [](TfMain& w) { return w.pPalettes->ePName; }, "palettak",
         "swrndeletedpalette"},
        {"discount", dtDiscounts, 1, [](TfMain& w) { return w.pDiscounts->eDDiscountName; }, "engedmenyek",
         "swrndeleteddiscount"},
        {"offer", dtOffers, 2, [](TfMain& w) { return w.pOffers->eOValid; }, "ajanlatok", "swrndeletedoffer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowRig rig("installed_hu_userdata", kStockOrder);
        const std::string row = "FROM " + std::string(c.table) + " WHERE azon=" + std::to_string(c.id);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            ASSERT_TRUE(EditRow(w, c.kind, c.id));
            QLineEdit* field = c.field(w);
            TypeText(field, "typed here");
            rig.Exec("DELETE " + row);
            rig.ui.messages.clear();
            Click(w.Browser().Editor(c.kind)->OkButton());
            EXPECT_EQ(rig.MessagesLine(), Common(c.message));
            EXPECT_EQ(w.State().program.Mode(c.kind), pmEdit);
            EXPECT_EQ(w.nbUI->currentWidget(), w.Browser().Editor(c.kind)->Page());
            EXPECT_EQ(field->text(), "typed here") << "the input stays";
        }),
                  0);
        EXPECT_EQ(rig.Scalar("SELECT count(*) " + row), "0") << "not written back";
    }
}

// The other copy files an offer or a chimney for the record while this copy asks whether to delete it,
// after the in-use check before the question: the delete is refused then, and both stay. Without that
// save the record goes.
TEST(DeletedRecords, ADeleteAndASaveRacingItLeaveTheRowWithItsParentOrNeither) {
    struct Case {
        const char* what;
        TDataTable kind;
        std::int32_t id;
        const char* table;
        const char* otherCopy; // a row pointing at the record
        const char* otherRow;  // that row
        const char* warning;
    };
    const Case cases[] = {
        {"customer", dtCustomers, 3, "vevok",
         "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon) VALUES (9, 'other copy', 1, 3)",
         "SELECT count(*) FROM ajanlatok WHERE azon=9", "swrncannotdeletecustomer"},
        {"vendor", dtVendors, 2, "eladok",
         "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon) VALUES (9, 'other copy', 2, 1)",
         "SELECT count(*) FROM ajanlatok WHERE azon=9", "swrncannotdeletevendor"},
        {"pallet", dtPalettes, 2, "palettak",
         "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, palettaazon) VALUES (9, 'other copy', 1, 2)",
         "SELECT count(*) FROM ajanlatkemenyei WHERE azon=9", "swrncannotdeletepalette"},
    };
    for (const Case& c : cases) {
        for (const bool race : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (race ? ", the other copy saves meanwhile" : ", alone"));
            FlowRig rig("installed_hu_userdata");
            const std::string record =
                "SELECT count(*) FROM " + std::string(c.table) + " WHERE azon=" + std::to_string(c.id);
            bool done = false;
            EXPECT_EQ(rig.Run([&](TfMain& w) {
                ASSERT_TRUE(OpenGrid(w, c.kind));
                ASSERT_TRUE(ClickGridRowOf(w, c.id));
                rig.ui.answers = {DialogAnswer::Yes};
                rig.ui.whileShown = [&](const FakeUiServices::Message& m) {
                    if (race && m.kind == MessageKind::Confirmation)
                        rig.Exec(c.otherCopy);
                };
                Click(w.pGrid->bGridDelete);
                rig.ui.whileShown = nullptr;
                done = w.Browser().Bookkeeping().TableDone[ProgramState::Index(c.kind)];
                EXPECT_EQ(w.State().program.Mode(c.kind), pmBrowse);
            }),
                      0);
            const std::string question =
                rig.ui.messages.empty() ? std::string() : rig.ui.messages.front().text.toStdString();
            EXPECT_EQ(rig.MessagesLine(), race ? question + " / " + Common(c.warning) : question);
            EXPECT_TRUE(rig.ui.messages.empty() || rig.ui.messages.front().kind == MessageKind::Confirmation);
            EXPECT_EQ(done, !race);
            EXPECT_EQ(rig.Scalar(record), race ? "1" : "0");
            EXPECT_EQ(rig.Scalar(c.otherRow), race ? "1" : "0");
            EXPECT_EQ(rig.Scalar(kOrphans), "0");
        }
    }
}

// Offer 1's working chimney (the key -1) and its part rows belong to the copy pricing them; deleting the
// offer in this copy takes its saved chimney and part rows only.
TEST(DeletedRecords, AnOffersDeleteLeavesTheWorkingChimneyOfARunningCopy) {
    FlowRig rig("installed_hu_userdata");
    const std::string savedRows = rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatazon=1");
    ASSERT_NE(savedRows, "0");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        rig.Exec(
            "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, palettaazon) VALUES (-1, 'working', 1, 1);"
            "INSERT INTO kemenyalkatreszei (ajanlatazon, ajanlatkemenyeazon, alkatreszazon, mennyiseg, "
            "modositva) VALUES (1, -1, 1, 2, 'F'), (1, -1, 2, 1, 'T')");
        ASSERT_TRUE(OpenGrid(w, dtOffers));
        ASSERT_TRUE(ClickGridRowOf(w, 1));
        rig.ui.answers = {DialogAnswer::Yes};
        Click(w.pGrid->bGridDelete);
        ASSERT_TRUE(w.Browser().Bookkeeping().TableDone[ProgramState::Index(dtOffers)]);
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatok WHERE azon=1"), "0");
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon > 0 AND ajanlatazon=1"), "0");
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon >= 0 AND "
                             "ajanlatazon=1"),
                  "0");
        EXPECT_EQ(
            rig.Scalar("SELECT group_concat(azon || '/' || ajanlatazon) FROM ajanlatkemenyei WHERE azon < 0"),
            "-1/1");
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), "2");
    }),
              0);
}

// The chimney editor's and the part page's units of work, each with the record it points at deleted by the
// other copy between the user's opening and OK: a new chimney of an offer (the offer), an edited chimney
// (its offer, with it the chimney), a quick chimney (its pallet), a quick chimney outside stock-order mode
// (its customer), a part row of a saved chimney (the chimney). Each is refused with the message naming the
// deletion, writes nothing and keeps what was typed.
enum class Save { NewChimney, EditedChimney, QuickChimney, QuickOwnOffer, PartRow };

struct ChimneyCase {
    Save save;
    const char* what;
    const char* otherCopy; // the other copy's delete, with its cascade
    const char* message;   // the deletion named
};

// Offer 2 in today's settings with a copy of chimney 1 as its chimney 3; customer 31 without offers.
void ChimneyOfOffer2(const FlowRig& rig) {
    rig.Exec(
        "UPDATE ajanlatok SET penznem='HUF', tizedesjegyek=0, valutaertek=1 WHERE azon=2;"
        "INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.');"
        "CREATE TEMP TABLE c AS SELECT * FROM ajanlatkemenyei WHERE azon=1; UPDATE c SET azon=3, "
        "ajanlatazon=2; INSERT INTO ajanlatkemenyei SELECT * FROM c; CREATE TEMP TABLE p AS SELECT * FROM "
        "kemenyalkatreszei WHERE ajanlatkemenyeazon=1; UPDATE p SET azon=NULL, ajanlatazon=2, "
        "ajanlatkemenyeazon=3; INSERT INTO kemenyalkatreszei SELECT * FROM p");
}

// Offers, chimneys and part rows, every column of every row.
const char* const kUserRows =
    "SELECT (SELECT group_concat(quote(azon) || quote(nev) || quote(vevoazon) || quote(eladoazon), ';') FROM "
    "ajanlatok) || '|' || (SELECT group_concat(quote(azon) || quote(ajanlatazon) || quote(magassag) || "
    "quote(egysegar) || quote(palettaazon), ';') FROM ajanlatkemenyei) || '|' || (SELECT "
    "group_concat(quote(azon) || quote(ajanlatkemenyeazon) || quote(ajanlatazon) || quote(mennyiseg) || "
    "quote(egysegar), ';') FROM kemenyalkatreszei WHERE ajanlatkemenyeazon>=0)";

const char* const kDeleteOffer2 =
    "DELETE FROM kemenyalkatreszei WHERE ajanlatazon=2 AND ajanlatkemenyeazon>=0; "
    "DELETE FROM ajanlatkemenyei WHERE ajanlatazon=2 AND azon>=0; DELETE FROM "
    "ajanlatok WHERE azon=2";

TEST(DeletedRecords, NoChimneyOrPartRowIsFiledIntoARecordAnotherCopyDeleted) {
    const ChimneyCase cases[] = {
        {Save::NewChimney, "new chimney of an offer", kDeleteOffer2, "swrndeletedoffer"},
        {Save::EditedChimney, "edited chimney", kDeleteOffer2, "swrndeletedofferschimney"},
        {Save::QuickChimney, "quick chimney", "DELETE FROM palettak WHERE azon=2", "swrndeletedpalette"},
        {Save::QuickOwnOffer, "quick chimney into an offer of its own", "DELETE FROM vevok WHERE azon=31",
         "swrndeletedcustomer"},
        {Save::PartRow, "part row of a saved chimney",
         "DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=3; DELETE FROM ajanlatkemenyei WHERE azon=3",
         "swrndeletedofferschimney"},
    };
    for (const ChimneyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const bool stockOrder = c.save != Save::QuickOwnOffer;
        FlowRig rig("installed_hu_userdata", stockOrder ? kStockOrder : "Country=HU\nLanguage=None\n");
        ChimneyOfOffer2(rig);
        std::string before;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            const ProgramState& s = w.State().program;
            switch (c.save) {
            case Save::NewChimney:
                ASSERT_TRUE(InsertChimneyInOffer(w, 2));
                break;
            case Save::EditedChimney:
                ASSERT_TRUE(EditChimneyOfOffer(w, 2, 3));
                break;
            case Save::QuickChimney:
                ClickType(w, "btnQRV");
                ChooseInGrid(w, p.bOCCustomer, 1);
                ChooseInGrid(w, p.bOCOffer, 2);
                ChooseHeldItem(p.cbOCPaletteType, 2);
                break;
            case Save::QuickOwnOffer:
                ClickType(w, "btnQRV");
                ChooseInGrid(w, p.bOCCustomer, 31);
                ChooseHeldItem(p.cbOCPaletteType, 2);
                break;
            case Save::PartRow: {
                ASSERT_TRUE(ChooseFirstChimneyNode(w, 2));
                StartPartRow(w, 131, "1");
                TypeText(w.pChimneysParts->eCPQuantity, "2");
                break;
            }
            }
            if (c.save != Save::PartRow) {
                ASSERT_TRUE(s.InAddOrEditMode(dtOffersChimneys));
                TypeHeight(w, "9");
                Click(p.bOCPrice);
                ASSERT_NE(p.pOCNettoSum->text(), "0");
            }
            rig.Exec(c.otherCopy);
            before = rig.Scalar(kUserRows);
            rig.ui.messages.clear();
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            Click(c.save == Save::PartRow ? static_cast<QWidget*>(w.pChimneysParts->bCPOK) : p.bOCOK);
            EXPECT_TRUE(rig.Messages().contains(QString::fromStdString(Common(c.message))))
                << rig.MessagesLine();
            EXPECT_EQ(rig.Scalar(kUserRows), before);
            if (c.save == Save::PartRow) {
                EXPECT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
                EXPECT_EQ(w.pChimneysParts->eCPQuantity->text(), "2");
                return;
            }
            EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
            EXPECT_TRUE(s.InAddOrEditMode(dtOffersChimneys));
            EXPECT_EQ(p.cbOCHeight->currentText(), "9");
            if (c.save == Save::EditedChimney) {
                // Its part list's Add names the deleted offer, not other price settings.
                rig.ui.messages.clear();
                Click(p.bOCParts);
                Click(w.pGrid->bGridAdd);
                EXPECT_EQ(rig.Messages(), QStringList{QString::fromStdString(Common("swrndeletedoffer"))});
                EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
            }
        }),
                  0);
        EXPECT_EQ(rig.Scalar(kOrphans), "0");
    }
}

// A pallet the other copy deleted while it is chosen: OK's refusal names the deletion, and the pallet then
// leaves the list and the choice, so the next Price charges no pallet and OK asks for one; with another
// pallet the chimney is filed.
TEST(DeletedRecords, ADeletedPalletLeavesTheChimneyEditorsListAndChoice) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick chimney into an offer of its own" : "edited chimney");
        FlowRig rig("installed_hu_userdata", quick ? "Country=HU\nLanguage=None\n" : kStockOrder);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            if (quick) {
                ClickType(w, "btnQRV");
                ChooseInGrid(w, p.bOCCustomer, 1);
            } else {
                ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
            }
            ChooseHeldItem(p.cbOCPaletteType, 2);
            TypeHeight(w, "9");
            rig.ui.answers = {DialogAnswer::Yes}; // the hand-edited rows' notice
            Click(p.bOCPrice);
            ASSERT_NE(p.pOCPaletteNetto->text(), "0");
            rig.Exec("DELETE FROM palettak WHERE azon=2");
            const std::string before = rig.Scalar(kUserRows);

            rig.ui.messages.clear();
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            Click(p.bOCOK);
            EXPECT_EQ(rig.Messages().back().toStdString(), Common("swrndeletedpalette"))
                << rig.MessagesLine();
            EXPECT_EQ(rig.Scalar(kUserRows), before);
            EXPECT_EQ(IndexOfIntHolderValue(p.cbOCPaletteType, 2), -1);
            EXPECT_EQ(p.cbOCPaletteType->currentIndex(), -1);
            EXPECT_EQ(PriceSummaryShown(p), std::vector<std::string>(10, "0"));
            EXPECT_EQ(p.cbOCHeight->currentText(), "9"); // the rest of the input stays

            // Priced again: no pallet charged; OK asks for a pallet rather than naming the deletion again.
            rig.ui.answers = {DialogAnswer::Yes};
            Click(p.bOCPrice);
            EXPECT_NE(p.pOCNettoSum->text(), "0");
            EXPECT_EQ(p.pOCPaletteNetto->text(), "0");
            rig.ui.messages.clear();
            Click(p.bOCOK);
            EXPECT_FALSE(rig.Messages().contains(QString::fromStdString(Common("swrndeletedpalette"))))
                << rig.MessagesLine();
            EXPECT_EQ(rig.Scalar(kUserRows), before);

            ChooseHeldItem(p.cbOCPaletteType, 3);
            rig.ui.answers = {DialogAnswer::Yes};
            Click(p.bOCPrice);
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            Click(p.bOCOK);
            EXPECT_NE(rig.Scalar(kUserRows), before) << rig.MessagesLine();
        }),
                  0);
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE palettaazon=3"), "1");
        EXPECT_EQ(rig.Scalar(kOrphans), "0");
    }
}

// OK on an edited chimney the other copy deleted says the deletion first, with no question before it (not
// the hand-edited rows' notice, not the moulder ring's); a changed one says the change first.
TEST(DeletedRecords, AnEditedChimneysDeletionIsSaidBeforeAnyQuestion) {
    const struct {
        const char* otherCopy;
        const char* message;
    } cases[] = {
        {"DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1; DELETE FROM ajanlatkemenyei WHERE azon=1",
         "swrndeletedofferschimney"},
        {"UPDATE ajanlatkemenyei SET mennyiseg=5 WHERE azon=1", "swrnrecordchanged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        FlowRig rig("installed_hu_userdata", kStockOrder);
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
            ChooseListItem(p.cbOCBetonCover, 0); // no cover: the moulder ring is ticked
            ASSERT_TRUE(p.cbOCMoulderRing->isChecked());
            TypeHeight(w, "9");
            rig.ui.answers = {DialogAnswer::Yes};
            Click(p.bOCPrice); // brings the chimney's hand-edited row in
            ASSERT_NE(p.pOCNettoSum->text(), "0");
            rig.Exec(c.otherCopy);
            const std::string before = rig.Scalar(kUserRows);

            rig.ui.messages.clear();
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            Click(p.bOCOK);
            EXPECT_EQ(rig.Messages(), QStringList{QString::fromStdString(Common(c.message))});
            EXPECT_EQ(rig.Scalar(kUserRows), before);
            EXPECT_TRUE(w.State().program.InAddOrEditMode(dtOffersChimneys));
            EXPECT_EQ(p.cbOCHeight->currentText(), "9");
        }),
                  0);
    }
}

} // namespace
} // namespace fluvora::test
