// The editors inside the browser's own mode machinery: opened from the grid, stretched with the window,
// saved with OK, left with Cancel, as the main window wires them.
#include "EditorsDb.h"
#include "browser/BrowserAssembly.h"
#include "browser/editors/RecordEditors.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/DateTexts.h"
#include "common/qt/FakeUiServices.h"
#include "support/FakePorts.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace fluvora {
namespace {

using test::EditorsDb;

// Builds a window with the tree and a stacked widget of the grid and five editor pages, then joins
// them through TBrowserAssembly as the main window does. Each test then drives the browser through
// its grid buttons, keys and the pages' own controls.
class BrowserEditorsTest : public ::testing::Test {
protected:
    EditorsDb db;
    FakeUiServices ui;
    AppState app;
    // A reference into app, so mode checks read the same ProgramState the browser changes.
    ProgramState& state = app.program;
    std::unique_ptr<QWidget> window;
    QStackedWidget* nbUI = nullptr;
    TpGrid* grid = nullptr;
    TpCustomers* pCustomers = nullptr;
    TpVendors* pVendors = nullptr;
    TpPalettes* pPalettes = nullptr;
    TpOffers* pOffers = nullptr;
    TpDiscounts* pDiscounts = nullptr;
    test::FakePorts ports;
    std::unique_ptr<TBrowserAssembly> assembly;
    TBrowser* browser = nullptr;
    // Exceptions caught by runGuarded land here as text; the tests expect it to stay empty.
    std::vector<std::string> escaped;

    void SetUp() override {
        // Default resource strings, so captions such as "Add Customer" and the message texts
        // match.
        Resources().resetToDefaults();
        window = std::make_unique<QWidget>();
        window->resize(1000, 600);
        auto* layout = new QHBoxLayout(window.get());
        auto* tree = new QTreeWidget(window.get());
        nbUI = new QStackedWidget(window.get());
        grid = new TpGrid(nbUI);
        pCustomers = new TpCustomers(nbUI);
        pVendors = new TpVendors(nbUI);
        pPalettes = new TpPalettes(nbUI);
        pOffers = new TpOffers(nbUI);
        pDiscounts = new TpDiscounts(nbUI);
        // The grid is added first, so it is the current page until an editor opens.
        for (QWidget* page :
             std::initializer_list<QWidget*>{grid, pCustomers, pVendors, pPalettes, pOffers, pDiscounts})
            nbUI->addWidget(page);
        layout->addWidget(tree);
        layout->addWidget(nbUI, 1);
        // The currency choices the pallet page's combo needs.
        pPalettes->cbPCurrencyCode->addItems(QString("EUR,HRK,HUF,RON,RSD,UAH").split(','));

        // Hungarian number format and a HUF currency with 0 decimals and rate 1, the settings
        // under which the editors parse and write amounts.
        app.locale = NumberLocale::hungarian();
        app.info.CurrencyCode = "HUF";
        app.info.CurrencyDecimals = 0;
        app.info.CurrencyRate = 1.0;
        BrowserWidgets widgets;
        widgets.window = window.get();
        widgets.tvNav = tree;
        widgets.nbUI = nbUI;
        widgets.pGrid = grid;
        widgets.pNewAppLogo = new QWidget(window.get());
        widgets.miImportUserData = new QAction(window.get());
        widgets.miImportUserDataFromV1XX = new QAction(window.get());
        widgets.miPriceSettings = new QAction(window.get());
        widgets.tvNawShow = [tree](bool show) { tree->setVisible(show); };
        // Work run through the guard cannot end a test with an exception; the test checks escaped
        // instead.
        widgets.runGuarded = [this](const std::function<void()>& work) {
            try {
                work();
            } catch (const std::exception& e) {
                escaped.push_back(e.what());
            }
        };
        const RecordEditorPages pages{*pCustomers, *pVendors, *pPalettes, *pOffers, *pDiscounts};
        // The last argument supplies the default chimney code; the discount test expects "QV"
        // preselected.
        assembly = std::make_unique<TBrowserAssembly>(Session(app, db.ds(), ui), std::move(widgets), &pages,
                                                      [] { return QString("QV"); });
        browser = &assembly->Browser();
        // One FakePorts object serves all three ports, given the program state before Connect.
        ports.state = &app.program;
        browser->Connect(TBrowser::Ports{ports, ports, ports});
        // Showing the window makes isVisible and the page geometry meaningful for the key and
        // stretch tests.
        window->show();
    }
    void TearDown() override {
        // As in the main window: the editors go before the controls they are bound to.
        assembly.reset();
        window.reset();
    }
    // Grid rows count from 1. When the id is in no row, the current row's id differs and the
    // assertion stops the test.
    void SelectRowOf(std::int32_t id) {
        for (int r = 1; r <= grid->DataRows(); ++r)
            if (grid->RowId(r) == id)
                grid->SetRow(r);
        ASSERT_EQ(grid->RowId(grid->Row()), id);
    }
};

TEST_F(BrowserEditorsTest, CustomerAddedFromTheGrid) {
    browser->SwitchGridTo(dtCustomers);
    browser->bGridAddClick();
    EXPECT_EQ(nbUI->currentWidget(), pCustomers);
    EXPECT_EQ(pCustomers->pCCaption->text(), "Add Customer");
    // A fresh add page has no change yet, so OK stays disabled until a field is typed.
    EXPECT_FALSE(pCustomers->bCOK->isEnabled());
    EXPECT_EQ(state.Mode(dtCustomers), pmAdd);
    pCustomers->eCName->setText("Ábel O'Neill");
    pCustomers->eCCity->setText("Pécs");
    EXPECT_TRUE(pCustomers->bCOK->isEnabled());
    pCustomers->bCOK->click();
    EXPECT_TRUE(escaped.empty());
    EXPECT_EQ(state.Mode(dtCustomers), pmBrowse);
    EXPECT_EQ(nbUI->currentWidget(), grid);
    const std::string id = db.Scalar("SELECT azon FROM vevok WHERE nev='Ábel O''Neill' AND telepules='Pécs'");
    ASSERT_NE(id, "<none>");
    // After the save the grid is reloaded and placed on the new record.
    EXPECT_EQ(grid->RowId(grid->Row()), std::stoi(id)); // the grid selects the new customer
}

TEST_F(BrowserEditorsTest, CancelAsksOnlyAfterAChangeAndNoWritesNothing) {
    browser->SwitchGridTo(dtVendors);
    SelectRowOf(2);
    browser->bGridEditClick();
    EXPECT_EQ(pVendors->eVName1->text().toStdString(), db.Scalar("SELECT nev FROM eladok WHERE azon=2"));
    // Cancel without a change asks nothing.
    pVendors->bVCancel->click();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(nbUI->currentWidget(), grid);

    const std::string before = db.Scalar("SELECT nev2 FROM eladok WHERE azon=2");
    SelectRowOf(2);
    browser->bGridEditClick();
    pVendors->eVName2->setText("más");
    // The queued No answers the save question, so nothing is written and nev2 keeps its old value.
    ui.answers.push_back(DialogAnswer::No);
    pVendors->bVCancel->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Do you want to save changes?");
    EXPECT_EQ(db.Scalar("SELECT nev2 FROM eladok WHERE azon=2"), before);
}

TEST_F(BrowserEditorsTest, CancelAnsweredYesWithAnEmptyNameKeepsTheEditorOpen) {
    browser->SwitchGridTo(dtPalettes);
    browser->bGridAddClick();
    pPalettes->ePPrice->setText("100");
    // Yes tries a save; the empty name is then refused with a second message, and the page stays
    // in add mode with its typed price.
    ui.answers.push_back(DialogAnswer::Yes);
    const std::string before = db.Scalar("SELECT count(*) FROM palettak");
    pPalettes->bPCancel->click();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text, "Field \"Name\" has to be filled.");
    EXPECT_EQ(nbUI->currentWidget(), pPalettes);
    EXPECT_EQ(state.Mode(dtPalettes), pmAdd);
    EXPECT_EQ(pPalettes->ePPrice->text(), "100");
    EXPECT_EQ(db.Scalar("SELECT count(*) FROM palettak"), before);
}

TEST_F(BrowserEditorsTest, PagesStretchWithTheWindow) {
    browser->SwitchGridTo(dtCustomers);
    browser->bGridAddClick();
    for (int width : {1000, 1400}) {
        window->resize(width, 700);
        QCoreApplication::processEvents();
        browser->FormResize();
        const int W = pCustomers->width();
        // Widths follow the page width W: at W = 827 the name field is 654 wide and OK sits at x
        // 615.
        EXPECT_EQ(pCustomers->eCName->width(), W - 173);
        EXPECT_EQ(pCustomers->eCNote->width(), W - 173);
        EXPECT_EQ(pCustomers->gbCAddress->width(), W - 29);
        EXPECT_EQ(pCustomers->eCCity->width(), pCustomers->gbCAddress->width() - 120);
        EXPECT_EQ(pCustomers->bCOK->x(), W - 212);
        EXPECT_EQ(pCustomers->bCCancel->x(), W - 108);
        EXPECT_EQ(pCustomers->pCCaption->width(), W);
        // Nothing overlaps the caption strip's buttons or runs off the page.
        EXPECT_LE(pCustomers->eCName->geometry().right(), W);
        EXPECT_LE(pCustomers->gbCAddress->geometry().right(), W);
    }
    pCustomers->bCCancel->click();

    browser->SwitchGridTo(dtOffers);
    browser->bGridAddClick();
    const int W = pOffers->width();
    const int H = pOffers->height();
    EXPECT_EQ(pOffers->mONotes->width(), W - 173);
    EXPECT_EQ(pOffers->mONotes->height(), H - 296);
    // The validity label keeps its place in proportion to a 549-wide page: at W = 1098,
    // 276/549·1098 + 0.5 = 552.5, truncated to 552.
    EXPECT_EQ(pOffers->lOValid->x(), static_cast<int>(276.0 / 549.0 * W + 0.5));
    EXPECT_EQ(pOffers->eOValid->x(), pOffers->lOValid->x() + 144);
    EXPECT_LE(pOffers->mONotes->geometry().bottom(), H);
}

TEST_F(BrowserEditorsTest, OfferNamesUnderTheModeMachinery) {
    // Today's date comes from the fake clock, which the default offer name is built from.
    const QString today = ShortDateText(ui.clock.date());
    browser->SwitchGridTo(dtOffers);
    browser->bGridAddClick();
    EXPECT_EQ(pOffers->eOName->text(), today);
    EXPECT_FALSE(pOffers->bOOK->isEnabled()); // the presets are no change
    pOffers->cbOCustomer->setCurrentIndex(pOffers->cbOCustomer->findText("Ion Popescu"));
    // Emitting activated stands in for the user's pick; the default name then becomes "customer -
    // date".
    emit pOffers->cbOCustomer->activated(pOffers->cbOCustomer->currentIndex());
    EXPECT_EQ(pOffers->eOName->text(), "Ion Popescu - " + today);
    EXPECT_FALSE(state.OfferNameTyped);
    pOffers->eOName->setText("Kézzel írt név");
    // Typing a name sets the flag, and after that neither a customer pick nor a new date renames
    // the offer.
    EXPECT_TRUE(state.OfferNameTyped);
    pOffers->eOGiven->setText("2024.12.24.");
    EXPECT_EQ(pOffers->eOName->text(), "Kézzel írt név");
    pOffers->bOOK->click();
    EXPECT_TRUE(escaped.empty());
    // The row stores the typed name, the given date and 3, the id the test expects for that
    // customer.
    EXPECT_EQ(
        db.Scalar("SELECT nev || '|' || kelt || '|' || vevoazon FROM ajanlatok ORDER BY azon DESC LIMIT 1"),
        "Kézzel írt név|2024.12.24.|3");
}

// The keys act by kind: Insert is the only way to add an offer (the offers grid hides Add), and Enter and
// double click open the customer editor also in quick mode, where Edit is hidden.
TEST_F(BrowserEditorsTest, KeysOpenEditorsWhereTheirButtonsAreHidden) {
    browser->SwitchGridTo(dtOffers);
    ASSERT_FALSE(grid->bGridAdd->isVisible());
    grid->sgGrid->setFocus();
    // With Add hidden on the offers grid, Insert must still open the add page.
    QTest::keyClick(grid->sgGrid, Qt::Key_Insert);
    EXPECT_EQ(state.Mode(dtOffers), pmAdd);
    EXPECT_EQ(nbUI->currentWidget(), pOffers);
    pOffers->bOCancel->click();
    EXPECT_EQ(state.Mode(dtOffers), pmBrowse);

    state.QuickMode = true;
    browser->SwitchGridTo(dtCustomers);
    ASSERT_FALSE(grid->bGridEdit->isVisible());
    grid->sgGrid->setFocus();
    // In quick mode Edit is hidden, yet Return and a double click still open the selected customer
    // for editing.
    QTest::keyClick(grid->sgGrid, Qt::Key_Return);
    EXPECT_EQ(state.Mode(dtCustomers), pmEdit);
    EXPECT_EQ(nbUI->currentWidget(), pCustomers);
    pCustomers->bCCancel->click();
    browser->sgGridDblClick();
    EXPECT_EQ(state.Mode(dtCustomers), pmEdit);
    EXPECT_TRUE(escaped.empty());
}

TEST_F(BrowserEditorsTest, DiscountPageOpensWithOkEnabledAndNeverAsks) {
    browser->SwitchGridTo(dtDiscounts);
    browser->bGridAddClick();
    EXPECT_TRUE(pDiscounts->bPOK1->isEnabled());
    EXPECT_TRUE(pDiscounts->bPCancel1->isEnabled());
    // "QV" is the default the assembly's code lambda returned.
    EXPECT_EQ(pDiscounts->cbDChimneyCode->currentText(), "QV");
    pDiscounts->eDDiscountName->setText("Új");
    pDiscounts->bPCancel1->click();
    // Discount Cancel leaves at once even after a change, without the save question.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(nbUI->currentWidget(), grid);
}

} // namespace
} // namespace fluvora
