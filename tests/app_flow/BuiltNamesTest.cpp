// Names the program builds fit the fields that edit them, through the real main window: a customer's name
// of 100 characters (what the customer's field holds) makes offer names of a quick OK, of the offer page and
// of a customer changed on a chosen offer, and an offer's name of 100 characters a new chimney's name; each
// stored name fits its 100 characters with the date, the designation and the number whole. Names longer than
// their fields already in the database stay as they are when other fields of their records are saved, and
// Price puts the designation in front of a chimney's name only where the whole still fits, and where it does
// not, takes out the old one rather than let the name state a height the chimney no longer has.
#include "FlowRig.h"

#include "common/qt/DateTexts.h"
#include "common/qt/Holders.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

const char* const kPlain = "Country=HU\nLanguage=None\n";
const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";

// `count` characters: a word, a blank and accented letters of two bytes each.
std::string Named(const char* word, int count) {
    std::string text = std::string(word) + " ";
    for (int i = static_cast<int>(QString::fromUtf8(text.c_str()).size()); i < count; ++i)
        text += "ő";
    return text;
}

const std::string kCustomer = Named("Kovács", 100);
const std::string kOffer = Named("Ajánlat", 100);

std::string Today() {
    return ShortDateText(QDate(2024, 1, 15)).toStdString();
}

// The customer of 100 characters (31), another one (32), and an offer of 100 characters (40) of the first.
void LongNames(FlowRig& rig) {
    rig.Exec("INSERT INTO vevok (azon, nev) VALUES (31, '" + kCustomer +
             "'), (32, 'Második Kft.');"
             "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) "
             "VALUES (40, '" +
             kOffer + "', 1, 31, 'HUF', 0, 1)");
}

// The name is `before`, the start of `shortened` and `after`, and holds exactly the field's 100 characters.
void ExpectFitted(const std::string& name, const std::string& before, const std::string& shortened,
                  const std::string& after) {
    SCOPED_TRACE(name);
    EXPECT_EQ(QString::fromStdString(name).size(), 100);
    ASSERT_GE(name.size(), before.size() + after.size());
    EXPECT_EQ(name.substr(0, before.size()), before);
    EXPECT_EQ(name.substr(name.size() - after.size()), after);
    const std::string middle = name.substr(before.size(), name.size() - before.size() - after.size());
    EXPECT_FALSE(middle.empty());
    EXPECT_EQ(shortened.substr(0, middle.size()), middle);
}

// The designation the Price button puts at the head of the name of a QRV of height 8.
std::string Designation(const TpOffersChimneys& p) {
    return "QRV" + p.cbOCFirstFlueSize->currentText().toStdString() + " - 8 m.";
}

void PriceQrv(TfMain& w, std::string& designation) {
    TypeHeight(w, "8");
    ASSERT_TRUE(w.pOffersChimneys->bOCPrice->isEnabled());
    Click(w.pOffersChimneys->bOCPrice);
    designation = Designation(*w.pOffersChimneys);
}

// The offers' grid from the tree.
void OpenOffers(TfMain& w) {
    w.tvNawShow(true);
    w.tvNav->setCurrentItem(w.Browser().tnOffers);
    ASSERT_EQ(w.State().program.CurrentTableKind, dtOffers);
}

void PressInsert(TfMain& w) {
    w.pGrid->sgGrid->setFocus();
    QTest::keyClick(w.pGrid->sgGrid, Qt::Key_Insert);
}

TEST(BuiltNames, OfferAndChimneyNamesFitTheirFieldsWithDateDesignationAndNumberWhole) {
    enum class Way { QuickOk, OfferPage, NewChimney, OtherCustomer };
    struct Case {
        const char* what;
        Way way;
        const char* settings;
    };
    const Case cases[] = {
        {"a quick OK makes an offer", Way::QuickOk, kPlain},
        {"the offer page's automatic name", Way::OfferPage, kPlain},
        {"a new chimney of an offer, and the offer named after it", Way::NewChimney, kPlain},
        {"another customer for the chosen offer", Way::OtherCustomer, kStockOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowRig rig("installed_hu", c.settings);
        LongNames(rig);
        if (c.way == Way::OtherCustomer) // the offer is chosen for its own customer first
            rig.Exec("UPDATE ajanlatok SET vevoazon=32 WHERE azon=40");
        std::string designation;
        std::string shownChimneyName;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            switch (c.way) {
            case Way::QuickOk:
                ClickType(w, "btnQRV");
                PriceQrv(w, designation);
                ChooseInGrid(w, p.bOCCustomer, 31);
                ASSERT_TRUE(p.bOCOK->isEnabled());
                Click(p.bOCOK);
                break;
            case Way::OfferPage: {
                OpenOffers(w);
                PressInsert(w);
                ASSERT_EQ(w.nbUI->currentWidget(), w.pOffers);
                QComboBox* customers = w.pOffers->cbOCustomer;
                customers->setCurrentIndex(IndexOfIntHolderValue(customers, 31));
                emit customers->activated(customers->currentIndex());
                Click(w.pOffers->bOOK);
                break;
            }
            case Way::NewChimney:
                ASSERT_TRUE(ChooseOfferNode(w, 40));
                PressInsert(w);
                ASSERT_EQ(w.State().program.Mode(dtOffersChimneys), pmAdd);
                shownChimneyName = p.eOCName->text().toStdString();
                PriceQrv(w, designation);
                ASSERT_TRUE(p.bOCOK->isEnabled());
                Click(p.bOCOK);
                break;
            case Way::OtherCustomer:
                ClickType(w, "btnQRV");
                ChooseInGrid(w, p.bOCCustomer, 32);
                ChooseInGrid(w, p.bOCOffer, 40);
                ChooseInGrid(w, p.bOCCustomer, 31);
                break;
            }
        }),
                  0);
        const std::string newestOffer = rig.Scalar("SELECT nev FROM ajanlatok ORDER BY azon DESC LIMIT 1");
        switch (c.way) {
        case Way::QuickOk:
            ExpectFitted(newestOffer, "", kCustomer, " - " + Today() + " - " + designation);
            break;
        case Way::OfferPage:
            ExpectFitted(newestOffer, "", kCustomer, " - " + Today());
            break;
        case Way::NewChimney:
            ExpectFitted(shownChimneyName, "1. - ", kOffer, "");
            ExpectFitted(rig.Scalar("SELECT nev FROM ajanlatkemenyei WHERE ajanlatazon=40"),
                         designation + " 1. - ", kOffer, "");
            ExpectFitted(newestOffer, "", kCustomer, " - " + Today() + " - " + designation);
            break;
        case Way::OtherCustomer:
            ExpectFitted(newestOffer, "", kCustomer, " - " + Today());
            break;
        }
    }
}

// An offer's and a chimney's name of 150 characters from older data: the offer's notes and the chimney's
// quantity are changed and saved, the names stay whole.
TEST(BuiltNames, LongerStoredNamesSurviveASaveOfOtherFields) {
    FlowRig rig("installed_hu_userdata");
    const std::string offerName = Named("Régi ajánlat", 150);
    const std::string chimneyName = Named("Régi kémény", 150);
    rig.Exec("UPDATE ajanlatok SET nev='" + offerName +
             "' WHERE azon=1;"
             "UPDATE ajanlatkemenyei SET nev='" +
             chimneyName + "' WHERE azon=1");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        OpenOffers(w);
        ASSERT_TRUE(ClickGridRowOf(w, 1));
        Click(w.pGrid->bGridEdit);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pOffers);
        EXPECT_EQ(w.pOffers->eOName->text().toStdString(), offerName);
        QPlainTextEdit* notes = w.pOffers->mONotes;
        Click(notes);
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, " Called back.");
        Click(w.pOffers->bOOK);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
        // Read now: the chimney's save below names the offer after the chimney.
        EXPECT_EQ(rig.Scalar("SELECT nev FROM ajanlatok WHERE azon=1"), offerName);
        EXPECT_EQ(rig.Scalar("SELECT substr(megjegyzesek, -13) FROM ajanlatok WHERE azon=1"),
                  " Called back.");

        ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
        EXPECT_EQ(w.pOffersChimneys->eOCName->text().toStdString(), chimneyName);
        TypeText(w.pOffersChimneys->eOCQuantity, "2");
        rig.ui.answers = {DialogAnswer::Yes}; // the hand-edited rows' notice
        Click(w.pOffersChimneys->bOCOK);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
    }),
              0);
    EXPECT_EQ(rig.Scalar("SELECT nev || '|' || mennyiseg FROM ajanlatkemenyei WHERE azon=1"),
              chimneyName + "|2");
}

// A chimney's name without its designation, edited, the quantity changed, Price and OK: every character of
// the user's name is filed; the designation goes in front only where the whole fits the name's 100
// characters.
TEST(BuiltNames, PriceKeepsEveryCharacterOfTheUsersChimneyName) {
    const std::string end = " VEGE-123456";
    const struct {
        int length;      // of the stored name, with its end
        bool designated; // the designation "QRV14 - 8 m." in front
    } cases[] = {{94, false}, {108, false}, {87, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string name = Named("Kazán oldal", c.length - static_cast<int>(end.size())) + end;
        ASSERT_EQ(QString::fromStdString(name).size(), c.length);
        FlowRig rig("installed_hu_userdata");
        rig.Exec("UPDATE ajanlatkemenyei SET nev='" + name + "' WHERE azon=1");
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
            TypeText(p.eOCQuantity, "3");
            rig.ui.answers = {DialogAnswer::Yes}; // the hand-edited rows' notice
            Click(p.bOCPrice);
            const std::string shown = p.eOCName->text().toStdString();
            EXPECT_EQ(shown, c.designated ? "QRV14 - 8 m. " + name : name);
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            Click(p.bOCOK);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid) << rig.MessagesLine();
        }),
                  0);
        EXPECT_EQ(rig.Scalar("SELECT nev || '|' || mennyiseg FROM ajanlatkemenyei WHERE azon=1"),
                  (c.designated ? "QRV14 - 8 m. " + name : name) + "|3");
    }
}

// A chimney's name that begins with its designation, the user's text after it, priced after its height
// changed from 9 to 10 m, in Magyar (metre text "fm"): the renewed designation goes in where the whole fits;
// where it does not, the old one gives way and the user's text stays whole; where the user's text holds a
// metre text of its own (so a later Price would take part of it for a designation), the name stays and its
// user is told. A stored chimney in edit mode, and the quick chimney.
TEST(BuiltNames, PriceLeavesNoOldDesignationInTheName) {
    enum class Expect { Renewed, UsersTextOnly, Told };
    const struct {
        const char* what;
        bool quick;
        std::string text; // the user's, after the designation and its blank
        Expect expect;
    } cases[] = {
        {"edited, 100 characters", false, Named("Kazán", 87), Expect::UsersTextOnly},
        {"edited, 99 characters", false, Named("Kazán", 86), Expect::Renewed},
        {"edited, the user's text holds \"fm\"", false, Named("Kazán 12 fm", 87), Expect::Told},
        {"quick, 100 characters", true, "", Expect::UsersTextOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlowRig rig("installed_hu_userdata", "Country=HU\nLanguage=Magyar\n");
        rig.CopyLanguageFiles();
        // Chimney 1 as a QRV 12 of 9 m, named with its designation.
        const std::string stored = "QRV12 - 9 fm " + c.text;
        if (!c.quick)
            rig.Exec("UPDATE ajanlatkemenyei SET kemenyazon=1, magassag=9, nev='" + stored +
                     "' WHERE azon=1");
        std::string before;
        std::string users;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            if (c.quick) {
                ClickType(w, "btnQRV");
                TypeHeight(w, "9");
                const std::string designation =
                    "QRV" + p.cbOCFirstFlueSize->currentText().toStdString() + " - 9 fm";
                users = "Kemeny " + std::string(92 - designation.size(), 'x'); // typed: ASCII only
                TypeText(p.eOCName, QString::fromStdString(users));
                Click(p.bOCPrice);
                before = designation + " " + users;
                ASSERT_EQ(p.eOCName->text().toStdString(), before);
                ASSERT_EQ(p.eOCName->text().size(), 100);
            } else {
                ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
                before = p.eOCName->text().toStdString();
                ASSERT_EQ(before, stored);
                users = c.text;
            }
            const std::size_t messages = rig.ui.messages.size();
            TypeHeight(w, "10");
            rig.ui.answers = {DialogAnswer::Yes}; // the hand-edited rows' notice
            Click(p.bOCPrice);
            const std::string renewed = "QRV" + p.cbOCFirstFlueSize->currentText().toStdString() + " - 10 fm";
            const std::string shown = p.eOCName->text().toStdString();
            switch (c.expect) {
            case Expect::Renewed:
                EXPECT_EQ(shown, renewed + " " + users);
                break;
            case Expect::UsersTextOnly:
                EXPECT_EQ(shown, users);
                break;
            case Expect::Told:
                EXPECT_EQ(shown, before);
                break;
            }
            std::vector<std::string> warnings;
            for (std::size_t i = messages; i < rig.ui.messages.size(); ++i)
                if (rig.ui.messages[i].kind == MessageKind::Warning)
                    warnings.push_back(rig.ui.messages[i].text.toStdString());
            if (c.expect == Expect::Told) {
                ASSERT_EQ(warnings.size(), 1u) << rig.MessagesLine();
                EXPECT_NE(warnings[0].find(renewed), std::string::npos) << warnings[0];
            } else {
                EXPECT_TRUE(warnings.empty()) << rig.MessagesLine();
            }
            if (c.quick)
                return;
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            Click(p.bOCOK);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid) << rig.MessagesLine();
            EXPECT_EQ(rig.Scalar("SELECT nev FROM ajanlatkemenyei WHERE azon=1"), shown);
            ASSERT_TRUE(ChooseFirstChimneyNode(w, 1));
            EXPECT_EQ(w.tvNav->currentItem()->text(0).toStdString(), shown);
        }),
                  0);
    }
}

} // namespace
} // namespace fluvora::test
