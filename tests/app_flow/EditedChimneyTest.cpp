// A saved chimney edited from the tree: the hand-edited rows must be acknowledged before the save, which
// then regenerates the generated rows, keeps the hand-edited one and prices the chimney again.
#include "FlowRig.h"

#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "configurator/ConfiguratorAssembly.h"
#include "configurator/pricing/ChimneyCalculator.h"

#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

TEST(EditedChimney, HandEditedRowsAreAcknowledgedBeforeTheSave) {
    FlowRig rig("installed_hu_userdata");
    const std::string handEdited =
        "SELECT azon || '|' || mennyiseg FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND modositva='T'";
    const std::string before = rig.Scalar(handEdited);
    const std::string generatedBefore = rig.Scalar(
        "SELECT group_concat(azon) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND modositva='F'");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        ASSERT_TRUE(EditChimneyOfLastOffer(w, 1));
        EXPECT_FALSE(p.bOCPrice->isEnabled());
        TypeHeight(w, "9");
        ASSERT_TRUE(p.bOCOK->isEnabled());
        // The notice closed without Yes: nothing is saved, the editor stays.
        Click(p.bOCOK);
        ASSERT_EQ(rig.ui.messages.size(), 1u);
        EXPECT_EQ(rig.ui.messages[0].text,
                  QString::fromStdString(ResStr("common", "scnfchimneyspartsmodified")));
        EXPECT_EQ(rig.ui.messages[0].buttons, DialogButtons::Yes);
        EXPECT_EQ(w.State().program.Mode(dtOffersChimneys), pmEdit);
        EXPECT_EQ(rig.Scalar("SELECT magassag FROM ajanlatkemenyei WHERE azon=1"), "8.0");
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCOK);
        EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
    }),
              0);
    EXPECT_EQ(rig.Scalar("SELECT magassag FROM ajanlatkemenyei WHERE azon=1"), "9.0");
    EXPECT_EQ(rig.Scalar(handEdited), before);
    // The generated rows were replaced, priced from the catalogue.
    const std::string generatedAfter = rig.Scalar(
        "SELECT group_concat(azon) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND modositva='F'");
    EXPECT_FALSE(generatedAfter.empty());
    EXPECT_NE(generatedAfter, generatedBefore);
    EXPECT_EQ(
        rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND modositva='F' AND "
                   "alkatreszazon=-1"),
        "0");
    EXPECT_EQ(rig.Scalar("SELECT egysegar > 0 FROM ajanlatkemenyei WHERE azon=1"), "1");
}

// Price on an edited chimney with hand-edited corrections (-10, +2, -3 pieces) shows what OK files: the
// stored unit price and net, and the summary the chimney shows when it is opened again, equal the figures
// shown after Price. Price brings the corrections into the session's part list (the working chimney); until
// OK nothing of the saved chimney changes, and Cancel leaves it so; OK files the list's corrections.
TEST(EditedChimney, PriceShowsTheFiguresOkFiles) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        FlowRig rig("installed_hu_userdata");
        rig.Exec("DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND modositva<>'F'");
        const int corrections[] = {-10, 2, -3};
        for (int i = 0; i < 3; ++i)
            rig.Exec("INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
                     "mennyiseg, egysegar, nettoertek, kurto, modositva) SELECT kod, ajanlatazon, 1, "
                     "alkatreszazon, " +
                     std::to_string(corrections[i]) + ", egysegar, " + std::to_string(corrections[i]) +
                     " * egysegar, 0, 'T' FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND "
                     "modositva='F' AND egysegar > 0 ORDER BY azon LIMIT 1 OFFSET " +
                     std::to_string(i));
        const std::string saved =
            "SELECT (SELECT group_concat(azon || ':' || mennyiseg || ':' || egysegar || ':' || nettoertek || "
            "':' || modositva, ' ') FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1) || '|' || (SELECT "
            "magassag || ':' || egysegar || ':' || nettoertek FROM ajanlatkemenyei WHERE azon=1)";
        const std::string before = rig.Scalar(saved);
        const std::string workingHandEdited =
            "SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1 AND modositva<>'F'";
        std::vector<std::string> shown;
        std::vector<std::string> reopened;
        std::string storedNet, storedUnit;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            ASSERT_TRUE(EditChimneyOfLastOffer(w, 1));
            TypeHeight(w, "9");
            ASSERT_TRUE(p.bOCPrice->isEnabled());
            Click(p.bOCPrice);
            shown = PriceSummaryShown(p);
            EXPECT_NE(shown[1], "0");
            EXPECT_EQ(rig.Scalar(saved), before);
            EXPECT_EQ(rig.Scalar(workingHandEdited), "3");
            if (!ok) {
                rig.ui.answers = {DialogAnswer::No}; // the save question
                Click(p.bOCCancel);
                EXPECT_EQ(w.nbUI->currentWidget(), w.pGrid);
                return;
            }
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes}; // hand-edited rows, moulder ring
            Click(p.bOCOK);
            ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
            const int decimals = w.State().info.CurrencyDecimals;
            storedUnit =
                FormatDecimals(std::stod(rig.Scalar("SELECT egysegar FROM ajanlatkemenyei WHERE azon=1")),
                               decimals, w.State().locale);
            storedNet =
                FormatDecimals(std::stod(rig.Scalar("SELECT nettoertek FROM ajanlatkemenyei WHERE azon=1")),
                               decimals, w.State().locale);
            ASSERT_TRUE(EditChimneyOfLastOffer(w, 1));
            reopened = PriceSummaryShown(p);
        }),
                  0);
        if (ok) {
            EXPECT_EQ(storedUnit, shown[0]);
            EXPECT_EQ(storedNet, shown[1]);
            EXPECT_EQ(reopened, shown);
            EXPECT_EQ(rig.Scalar("SELECT group_concat(mennyiseg, ' ') FROM kemenyalkatreszei WHERE "
                                 "ajanlatkemenyeazon=1 AND modositva='T'"),
                      "-10 2 -3");
            EXPECT_EQ(rig.Scalar(workingHandEdited), "0");
        } else {
            EXPECT_EQ(rig.Scalar(saved), before);
        }
    }
}

// An edited chimney made lower: its part list is what Price made at the new height with the chimney's own
// hand-edited row brought in, and the guard of a correction counts those rows, not the stored ones of the
// old height. Cancel afterwards leaves the saved chimney and all its rows as they were.
TEST(EditedChimney, ThePartListAndItsGuardAreThoseOfTheNewHeight) {
    FlowRig rig("installed_hu_userdata", "Country=HU\nLanguage=None\nStorageOrder=I\n");
    const char* const userRows = "SELECT (SELECT group_concat(azon || ':' || ajanlatkemenyeazon || ':' || "
                                 "mennyiseg || ':' || modositva, "
                                 "' ') FROM kemenyalkatreszei WHERE ajanlatkemenyeazon>=0) || '|' || (SELECT "
                                 "group_concat(azon || ':' || "
                                 "magassag || ':' || egysegar, ' ') FROM ajanlatkemenyei WHERE azon>=0)";
    const std::string before = rig.Scalar(userRows);
    // Part 17 on flue 0: 24 generated pieces at the stored 8 m.
    ASSERT_EQ(rig.Scalar("SELECT mennyiseg FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=1 AND "
                         "alkatreszazon=17 AND kurto=0"),
              "24");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        TpOffersChimneys& p = *w.pOffersChimneys;
        TpChimneysParts& cp = *w.pChimneysParts;
        const std::string working = std::to_string(w.State().program.WorkingChimneyId);
        ASSERT_TRUE(EditChimneyOfLastOffer(w, 1));
        TypeHeight(w, "6");
        rig.ui.answers = {DialogAnswer::Yes};
        Click(p.bOCPrice);
        const int atSix = std::stoi(rig.Scalar("SELECT sum(mennyiseg) FROM kemenyalkatreszei WHERE "
                                               "alkatreszazon=17 AND kurto=0 AND ajanlatkemenyeazon=" +
                                               working));
        ASSERT_LT(atSix, 24);
        EXPECT_EQ(rig.Scalar("SELECT group_concat(mennyiseg) FROM kemenyalkatreszei WHERE modositva='T' AND "
                             "ajanlatkemenyeazon=" +
                             working),
                  "-2");
        Click(p.bOCParts);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
        EXPECT_EQ(GridKeys(w), RowsOf(rig, std::stoi(working)));

        StartPartRow(w, 17, "0");
        rig.ui.messages.clear();
        TypeText(cp.eCPQuantity, "-24");
        QTest::keyClick(cp.eCPQuantity, Qt::Key_Return);
        EXPECT_EQ(rig.Messages(),
                  QStringList{QString::fromStdString(ResStr("common", "serraboutnegativeqty"))});
        EXPECT_EQ(cp.eCPQuantity->text(), "0");
        TypeText(cp.eCPQuantity, QString::number(-atSix));
        QTest::keyClick(cp.eCPQuantity, Qt::Key_Return);
        EXPECT_TRUE(cp.bCPOK->isEnabled());
        Click(cp.bCPOK);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
        EXPECT_EQ(rig.Scalar(userRows), before) << "the saved chimney waits for OK";

        Click(w.pGrid->bGridChoose);
        ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
        rig.ui.answers = {DialogAnswer::No}; // the save question
        Click(p.bOCCancel);
        EXPECT_EQ(w.State().program.Mode(dtOffersChimneys), pmBrowse);
    }),
              0);
    EXPECT_EQ(rig.Scalar(userRows), before);
}

// The calculator's requests, answered by the calculator library.
class RecordingCalculator : public ChimneyCalculator {
public:
    std::string Collect(const std::string& request) override {
        requests.push_back(request);
        return library.Collect(request);
    }
    std::vector<std::string> requests;
    ZentropeCalculator library;
};

// The text of an element of a request ("" when it has none).
std::string ElementText(const std::string& xml, const std::string& name) {
    const std::string open = "<" + name + ">";
    const auto at = xml.find(open);
    if (at == std::string::npos)
        return {};
    const auto from = at + open.size();
    return xml.substr(from, xml.find('<', from) - from);
}

// Price and OK take no focus: a height still being typed is left first, as a click elsewhere would leave
// it. A height the exit refuses (above 30 m) ends the click with the message; an accepted one is snapped
// and is what the calculator and the saved row get.
TEST(EditedChimney, PriceAndOkActOnTheHeightTheFieldExitFinished) {
    struct Case {
        const char* typed;
        bool ok;             // OK, else Price
        const char* request; // the height the calculator got ("" when it was not asked)
        const char* stored;  // magassag afterwards
        bool refused;
    };
    const Case cases[] = {
        {"8.33", false, "8,33", "8.0", false},
        {"45", false, "", "8.0", true},
        {"8.33", true, "8,33", "8.33", false},
        {"45", true, "", "8.0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ok ? "OK" : "Price") + " after " + c.typed);
        FlowRig rig("installed_hu_userdata");
        RecordingCalculator calculator;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            w.Configurator().Pricing().SetCalculator(calculator);
            w.State().locale = NumberLocale::hungarian(); // "8.33" is then no number until the exit
            TpOffersChimneys& p = *w.pOffersChimneys;
            ASSERT_TRUE(EditChimneyOfLastOffer(w, 1));
            TypeHeight(w, c.typed);
            QToolButton* button = c.ok ? p.bOCOK : p.bOCPrice;
            ASSERT_TRUE(button->isEnabled());
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes}; // hand-edited rows, moulder ring
            Click(button);
            if (c.refused) {
                EXPECT_EQ(p.cbOCHeight->currentText(), "0");
                EXPECT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
                EXPECT_EQ(w.State().program.Mode(dtOffersChimneys), pmEdit);
            }
        }),
                  0);
        const QString tooHigh = QString::fromStdString(ResStr("common", "serrchimneytoohigh"));
        EXPECT_EQ(rig.Messages().contains(tooHigh), c.refused) << rig.Messages().join(" / ").toStdString();
        if (*c.request == '\0') {
            EXPECT_TRUE(calculator.requests.empty());
        } else {
            ASSERT_FALSE(calculator.requests.empty());
            EXPECT_EQ(ElementText(calculator.requests.front(), "MAGASSAG"), c.request);
        }
        EXPECT_EQ(rig.Scalar("SELECT magassag FROM ajanlatkemenyei WHERE azon=1"), c.stored);
    }
}

// A quick chimney of a chosen offer left with Cancel: the save question's Yes saves the height as leaving
// the field finishes it, and a height the exit refuses saves nothing.
TEST(EditedChimney, TheSaveQuestionsYesSavesTheHeightTheFieldExitFinished) {
    const struct {
        const char* typed;
        const char* stored; // the offer's chimneys' heights afterwards
    } cases[] = {{"8.33", "8.33"}, {"45", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FlowRig rig("installed_hu", "Country=HU\nLanguage=None\nStorageOrder=I\n");
        rig.Exec(
            "INSERT INTO vevok (azon, nev) VALUES (31, 'Kovács Bt.');"
            "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, penznem, tizedesjegyek, valutaertek) "
            "VALUES (40, 'Raktár', 1, 31, 'HUF', 0, 1)");
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            w.State().locale = NumberLocale::hungarian(); // "8.33" is then no number until the exit
            TpOffersChimneys& p = *w.pOffersChimneys;
            ClickType(w, "btnQRV");
            for (QWidget* choose :
                 {static_cast<QWidget*>(p.bOCCustomer), static_cast<QWidget*>(p.bOCOffer)}) {
                Click(choose);
                ASSERT_TRUE(ClickGridRowOf(w, choose == p.bOCCustomer ? 31 : 40));
                Click(w.pGrid->bGridChoose);
            }
            ASSERT_EQ(w.State().program.QuickOfferId, 40);
            TypeText(p.eOCName, "Raktar 1");
            TypeHeight(w, c.typed);
            rig.ui.messages.clear();
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes}; // save the changes, moulder ring wanted
            Click(p.bOCCancel);
            ASSERT_FALSE(rig.ui.messages.empty());
            EXPECT_EQ(rig.ui.messages.front().text,
                      QString::fromStdString(ResStr("common", "scnfsavechanges")));
        }),
                  0);
        const QString tooHigh = QString::fromStdString(ResStr("common", "serrchimneytoohigh"));
        EXPECT_EQ(rig.Messages().contains(tooHigh), *c.stored == '\0')
            << rig.Messages().join(" / ").toStdString();
        const std::string heights =
            rig.Scalar("SELECT group_concat(magassag) FROM ajanlatkemenyei WHERE ajanlatazon=40");
        EXPECT_EQ(heights == "<null>" ? std::string() : heights, c.stored)
            << rig.Messages().join(" / ").toStdString();
    }
}

} // namespace
} // namespace fluvora::test
