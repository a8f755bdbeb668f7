// The amounts and counts a user types, through the real main window: each bound itself is taken, a value
// beyond it is refused with its field named and focused, and nothing is filed or priced from it. The
// chimney editor's quantity and pallets per chimney (Price and OK), a hand-edited part row's quantity, and
// a pallet's price, packing price and weight.
#include "FlowRig.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";

// common.serrvalueoutofrange as the program fills it.
QString OutOfRange(const QString& caption, const QString& typed, long long min, long long max) {
    return QString::fromStdString(Format(ResStr("common", "serrvalueoutofrange"),
                                         {caption.toStdString(), typed.toStdString(), min, max},
                                         NumberLocale::english()));
}

// Typed, then left with Return, as a user leaves a field.
void Enter(QLineEdit* edit, const QString& text) {
    TypeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

TEST(TypedBounds, TheChimneyEditorsQuantityAndPalletsPerChimney) {
    FlowRig rig("installed_hu", "Country=HU\nLanguage=None\n");
    rig.Exec("INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.')");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        const QString pallets = p.gbOCPalette->title() + " / " + p.lOCPaletteQuantity->text();
        ClickType(w, "btnQRV");
        TypeHeight(w, "8");
        struct Case {
            QLineEdit* field;
            QString caption;
            const char* beyond;
            long long max;
            const char* bound; // taken
        };
        const Case cases[] = {{p.eOCQuantity, p.lOCQuantity->text(), "10001", 10000, "10000"},
                              {p.eOCPaletteQuantity, pallets, "101", 100, "100"},
                              {p.eOCQuantity, p.lOCQuantity->text(), "99999999999999999999", 10000, "1"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.beyond);
            // Price refuses it and prices nothing.
            TypeText(c.field, c.beyond);
            const std::size_t before = rig.ui.messages.size();
            Click(p.bOCPrice);
            ASSERT_EQ(rig.ui.messages.size(), before + 1);
            EXPECT_EQ(rig.ui.messages.back().text.toStdString(),
                      OutOfRange(c.caption, c.beyond, 1, c.max).toStdString());
            EXPECT_EQ(QApplication::focusWidget(), c.field);
            EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), "0");
            // The bound itself is priced.
            TypeText(c.field, c.bound);
            Click(p.bOCPrice);
            EXPECT_EQ(rig.ui.messages.size(), before + 1) << rig.MessagesLine();
            EXPECT_NE(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), "0");
            EXPECT_NE(p.pOCNettoSum->text(), "0");
            rig.Exec("DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1");
            TypeText(c.field, "1");
        }
        // OK refuses a quantity beyond its bound before anything is filed, and files the bound itself.
        TypeText(p.eOCQuantity, "10000");
        Click(p.bOCPrice);
        ChooseInGrid(w, p.bOCCustomer, 31);
        ASSERT_TRUE(p.bOCOK->isEnabled()) << rig.MessagesLine();
        TypeText(p.eOCQuantity, "10001");
        const std::size_t before = rig.ui.messages.size();
        Click(p.bOCOK);
        ASSERT_GT(rig.ui.messages.size(), before);
        EXPECT_EQ(rig.ui.messages.back().text.toStdString(),
                  OutOfRange(p.lOCQuantity->text(), "10001", 1, 10000).toStdString());
        EXPECT_EQ(rig.Scalar("SELECT count(*) FROM ajanlatkemenyei WHERE azon > 0"), "0");
        TypeText(p.eOCQuantity, "10000");
        Click(p.bOCPrice);
        Click(p.bOCOK);
        EXPECT_EQ(rig.Scalar("SELECT mennyiseg FROM ajanlatkemenyei WHERE azon > 0"), "10000")
            << rig.MessagesLine();
    }),
              0);
}

TEST(TypedBounds, AHandEditedPartRowsQuantity) {
    FlowRig rig("installed_hu", kStockOrder);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        TpChimneysParts& cp = *w.pChimneysParts;
        ClickType(w, "btnQRV");
        TypeHeight(w, "8");
        Click(p.bOCPrice);
        const std::int32_t part = std::stoi(
            rig.Scalar("SELECT min(alkatreszazon) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1 AND "
                       "alkatreszazon > 0"));
        const std::string flue = rig.Scalar("SELECT kurto FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1 "
                                            "AND alkatreszazon=" +
                                            std::to_string(part) + " LIMIT 1");
        ASSERT_TRUE(p.bOCParts->isEnabled());
        Click(p.bOCParts);
        // A decrement beyond what the chimney holds is refused before (its quantity goes back to 0).
        for (const char* beyond : {"10001", "99999999999"}) {
            SCOPED_TRACE(beyond);
            Click(w.pGrid->bGridAdd);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
            ChooseListItem(cp.cbCPName, IndexOfIntHolderValue(cp.cbCPName, part));
            TypeText(cp.eCPFlueNumber, QString::fromStdString(flue));
            TypeText(cp.eCPQuantity, beyond);
            const QString typed = cp.eCPQuantity->text(); // as many digits as the field takes
            // OK stays off for a decrement beyond what there is: the save question's Yes saves the same way.
            const std::size_t before = rig.ui.messages.size();
            rig.ui.answers = {DialogAnswer::Yes};
            Click(cp.bCPCancel);
            ASSERT_GT(rig.ui.messages.size(), before + 1);
            EXPECT_EQ(rig.ui.messages.back().text.toStdString(),
                      OutOfRange(cp.lCPQuantity->text(), typed, -10000, 10000).toStdString());
            EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE modositva='T'"), "0");
            rig.ui.answers = {DialogAnswer::No}; // the changes are left
            Click(cp.bCPCancel);
        }
        // The bound itself is filed.
        Click(w.pGrid->bGridAdd);
        ChooseListItem(cp.cbCPName, IndexOfIntHolderValue(cp.cbCPName, part));
        TypeText(cp.eCPFlueNumber, QString::fromStdString(flue));
        Enter(cp.eCPQuantity, "10000");
        ASSERT_TRUE(cp.bCPOK->isEnabled());
        Click(cp.bCPOK);
        EXPECT_EQ(rig.Scalar("SELECT mennyiseg FROM kemenyalkatreszei WHERE modositva='T'"), "10000")
            << rig.MessagesLine();
    }),
              0);
}

TEST(TypedBounds, APalletsPricePackingPriceAndWeight) {
    FlowRig rig("installed_hu", "Country=HU\nLanguage=None\n");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpPalettes& pp = *w.pPalettes;
        struct Case {
            QLineEdit* field;
            const QLabel* label;
            const char* beyond; // at the pallet's 0 decimals for the prices, 2 for the weight
            long long max;
        };
        const Case cases[] = {{pp.ePPrice, pp.lPPrice, "10000001", 10000000},
                              {pp.epPackingUnitPrice, pp.lpPackingUnitPrice, "1E300", 10000000},
                              {pp.epPaletteWeight, pp.lpPaletteWeight, "10000,01", 10000}};
        const std::string pallets = rig.Scalar("SELECT count(*) FROM palettak");
        ASSERT_TRUE(OpenGrid(w, dtPalettes));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.beyond);
            Click(w.pGrid->bGridAdd);
            ASSERT_EQ(w.nbUI->currentWidget(), &pp);
            TypeText(pp.ePName, "Proba");
            Enter(c.field, c.beyond);
            const QString shown = c.field->text();
            const std::size_t before = rig.ui.messages.size();
            Click(pp.bPOK);
            ASSERT_GT(rig.ui.messages.size(), before);
            EXPECT_EQ(rig.ui.messages.back().text.toStdString(),
                      OutOfRange(c.label->text(), shown, 0, c.max).toStdString());
            EXPECT_EQ(QApplication::focusWidget(), c.field);
            EXPECT_EQ(rig.Scalar("SELECT count(*) FROM palettak"), pallets);
            rig.ui.answers = {DialogAnswer::No};
            Click(pp.bPCancel);
        }
        // Every bound itself is filed.
        Click(w.pGrid->bGridAdd);
        TypeText(pp.ePName, "Proba");
        Enter(pp.ePPrice, "10000000");
        Enter(pp.epPackingUnitPrice, "10000000");
        Enter(pp.epPaletteWeight, "10000");
        Click(pp.bPOK);
        EXPECT_EQ(
            rig.Scalar("SELECT ar || '|' || csomagolas_ar || '|' || suly FROM palettak WHERE nev='Proba'"),
            "10000000.0|10000000.0|10000.0")
            << rig.MessagesLine();
    }),
              0);
}

} // namespace
} // namespace fluvora::test

namespace fluvora::test {
namespace {

// Values stored beyond their bounds by older data are refused where amounts are computed, saying where to
// correct them: a chimney's quantity opens in its editor with no figures made of it, and is filed once
// corrected; a catalogue price beyond the largest one prices nothing.
TEST(StoredBounds, AreRefusedWhereAmountsAreComputedWithWhereToCorrectThem) {
    FlowRig rig("installed_hu", "Country=HU\nLanguage=None\n");
    rig.Exec(
        "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) VALUES "
        "(40, 'Régi', 1, 0, 'HUF', 0, 1);"
        "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, egysegar, "
        "nettoertek, palettaazon, palettamennyiseg, palettaegysegar, csomagolas_ar, kemenyazon) VALUES (400, "
        "'QRV14S', 40, 8, 0, 2147483647, 250000, 536870911750000, 1, 1, 4500, 1200, 31)");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        ASSERT_TRUE(EditChimneyOfOffer(w, 40, 400));
        ASSERT_FALSE(rig.ui.messages.empty());
        EXPECT_EQ(rig.ui.messages.back().text.toStdString(),
                  OutOfRange(p.lOCQuantity->text(), "2147483647", 1, 10000).toStdString());
        EXPECT_EQ(p.eOCQuantity->text(), "2147483647");
        EXPECT_EQ(p.pOCNettoSum->text(), "0");
        // Corrected, it is priced and filed.
        TypeText(p.eOCQuantity, "2");
        Click(p.bOCPrice);
        ASSERT_TRUE(p.bOCOK->isEnabled()) << rig.MessagesLine();
        Click(p.bOCOK);
        EXPECT_EQ(rig.Scalar("SELECT mennyiseg FROM ajanlatkemenyei WHERE azon=400"), "2")
            << rig.MessagesLine();
    }),
              0);

    // A catalogue of prices beyond the largest one prices nothing.
    FlowRig older("installed_hu", "Country=HU\nLanguage=None\n");
    older.Exec("UPDATE alkatreszek SET egysegar=1e300");
    EXPECT_EQ(older.Run([&](TfMain& w) {
        ClickType(w, "btnQRV");
        TypeHeight(w, "8");
        Click(w.pOffersChimneys->bOCPrice);
        EXPECT_EQ(
            older.MessagesLine(),
            "The value \"1E300\" of the unit price is beyond 10,000,000, the largest the program takes. "
            "Correct it in the chimney's part list (Parts) for a row changed by hand; a row the Price "
            "button made takes the catalogue's price (price settings; Settings menu) when the chimney is "
            "priced again; nothing was changed.");
        EXPECT_EQ(older.Scalar("SELECT count(*) FROM kemenyalkatreszei"), "0");
        EXPECT_EQ(w.pOffersChimneys->pOCNettoSum->text(), "0");
    }),
              0);
}

} // namespace
} // namespace fluvora::test
