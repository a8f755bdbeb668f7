/*
 * Builds the main window's widgets, its menu and the browser and configurator assemblies, and
 * handles its show, close and resize events. The constructor runs BuildRegions, BuildMenu and
 * CreateBrowser in that order. CreateBrowser hands the pages, the tree and menu actions made by
 * the first two to the assemblies, so it must come last. The datasets are made in the initializer
 * list because CreateBrowser's session refers to them. showEvent runs FormShow once, closeEvent
 * lets the browser keep the window open, and resizeEvent passes the new size on to the browser.
 */
#include "app/MainWindow.h"

#include "common/core/NumberText.h"
#include "common/db/Datasets.h"
#include "common/lang/LanguageText.h"
#include "common/qt/UiServices.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace fluvora {

namespace {

// Captions are read as UTF-8, which the Hungarian caption of the basic-chimney item needs. The
// action gets the member's name as its object name so it can be found by name.
QAction* Item(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    return a;
}

// Separators are named too, so they can be hidden together with the items they set apart, as
// HideAndDisable does with miSep10.
QAction* Separator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(name);
    return a;
}

// An action is both hidden and disabled, so it neither shows in its menu nor triggers its handler.
void HideAndDisable(std::initializer_list<QAction*> items) {
    for (QAction* a : items) {
        a->setVisible(false);
        a->setEnabled(false);
    }
}

} // namespace

// Every window starts at 1024 by 710 in 13-pixel Arial and cannot be made smaller than 1024 by
// 690.
TfMain::TfMain(AppState& state, UiServices& ui, const PictureResources& pictures, QWidget* parent)
    : QMainWindow(parent), state_(state), ui_(ui), pictures_(pictures),
      datasets_(std::make_unique<struct Datasets>()) {
    setObjectName("fMain");
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);
    setMinimumSize(1024, 690);
    resize(1024, 710);
    BuildRegions();
    BuildMenu();
    CreateBrowser();
    // The window is its parent, so Qt deletes it together with the window.
    uiSingleInstance = new TSingleInstance(this);
    uiSingleInstance->setObjectName("uiSingleInstance");
    uiSingleInstance->Enabled = true;
}

TfMain::~TfMain() = default;

void TfMain::BuildRegions() {
    sMain = new QSplitter(Qt::Horizontal, this);
    sMain->setObjectName("sMain");
    sMain->setHandleWidth(3);
    sMain->setOpaqueResize(false); // the splitter moves as a line
    // Neither side can be dragged to nothing; with tvNav's minimum of 200 pixels the handle stops
    // there.
    sMain->setChildrenCollapsible(false);

    tvNav = new QTreeWidget(sMain);
    tvNav->setObjectName("tvNav");
    tvNav->setMinimumWidth(200);
    tvNav->setHeaderHidden(true);
    tvNav->setRootIsDecorated(true);
    tvNav->setExpandsOnDoubleClick(false);
    // The tree starts hidden. tvNawShow later shows it and widens the window by treeWidth_, which
    // is 200 pixels at first.
    tvNav->hide();

    auto* right = new QWidget(sMain);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    sNewAppLogo = new QSplitter(Qt::Vertical, right);
    sNewAppLogo->setObjectName("sNewAppLogo");
    sNewAppLogo->setHandleWidth(1);
    sNewAppLogo->setChildrenCollapsible(false);
    rightLayout->addWidget(sNewAppLogo);

    sbUI = new QScrollArea(sNewAppLogo);
    sbUI->setObjectName("sbUI");
    sbUI->setFrameShape(QFrame::NoFrame);
    sbUI->setWidgetResizable(true);
    // A click on a page's button must not take the focus from the field being typed in (its exit runs
    // when the button acts).
    sbUI->setFocusPolicy(Qt::NoFocus);
    nbUI = new QStackedWidget(sbUI);
    nbUI->setObjectName("nbUI");
    // The book needs the room of the page it shows, not of its largest page: scroll bars only where that
    // page's minimum size does not fit.
    nbUI->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    pDummy = new TpDummy(nbUI);
    pCustomers = new TpCustomers(nbUI);
    pVendors = new TpVendors(nbUI);
    pOffersChimneys = new TpOffersChimneys(nbUI);
    pPalettes = new TpPalettes(nbUI);
    pOffers = new TpOffers(nbUI);
    pChimneysParts = new TpChimneysParts(nbUI);
    pGrid = new TpGrid(nbUI);
    pPrinting = new TpPrinting(nbUI);
    pChoose = new TpChoose(nbUI);
    pDiscounts = new TpDiscounts(nbUI);
    for (QWidget* page :
         std::initializer_list<QWidget*>{pDummy, pCustomers, pVendors, pOffersChimneys, pPalettes, pOffers,
                                         pChimneysParts, pGrid, pPrinting, pChoose, pDiscounts})
        nbUI->addWidget(page);
    sbUI->setWidget(nbUI);
    // Each page change sets the book's minimum to the shown page's minimum. The scroll area
    // resizes the book to its viewport but not below that minimum, so scroll bars appear only when
    // this page does not fit.
    connect(nbUI, &QStackedWidget::currentChanged, this,
            [this] { nbUI->setMinimumSize(nbUI->currentWidget()->minimumSize()); });
    // The book is on pDummy after the first addWidget, so this switch emits currentChanged. The
    // connection above then sets the starting minimum size from pOffersChimneys.
    nbUI->setCurrentWidget(pOffersChimneys); // the page at design time

    pNewAppLogo = new QWidget(sNewAppLogo);
    pNewAppLogo->setObjectName("pNewAppLogo");
    auto* logoLayout = new QVBoxLayout(pNewAppLogo);
    logoLayout->setContentsMargins(0, 0, 0, 0);
    iAppLogo = new QLabel(pNewAppLogo);
    iAppLogo->setObjectName("iAppLogo");
    iAppLogo->setAlignment(Qt::AlignCenter);
    logoLayout->addWidget(iAppLogo);
    // Extra height goes to the page area, and the logo panel keeps its own height.
    sNewAppLogo->setStretchFactor(0, 1);
    sNewAppLogo->setStretchFactor(1, 0);

    sMain->addWidget(tvNav);
    sMain->addWidget(right);
    // When the window is resized, the tree keeps its width and the right side takes the change.
    // tvNawShow relies on this when it widens the window by exactly the tree's width.
    sMain->setStretchFactor(0, 0);
    sMain->setStretchFactor(1, 1);
    setCentralWidget(sMain);
}

void TfMain::BuildMenu() {
    mMain = new QMenuBar(this);
    mMain->setObjectName("mMain");
    setMenuBar(mMain);

    miFileMenu = mMain->addMenu("&File");
    miFileMenu->setObjectName("miFileMenu");
    miLogin = Item(miFileMenu, "miLogin", "&Login as Maintainer...");
    miSep2 = Separator(miFileMenu, "miSep2");
    miImportPrices = Item(miFileMenu, "miImportPrices", "Import Prices...");
    miExportPrices = Item(miFileMenu, "miExportPrices", "Export Prices...");
    miSep3 = Separator(miFileMenu, "miSep3");
    miImportUserData = Item(miFileMenu, "miImportUserData", "Import User Data...");
    miImportUserDataFromV1XX = Item(miFileMenu, "miImportUserDataFromV1XX", "Import User Data from v1.xx...");
    miSep4 = Separator(miFileMenu, "miSep4");
    miGenerateBasicChimneyPriceList =
        Item(miFileMenu, "miGenerateBasicChimneyPriceList", "Alapkémények generálása árlistákhoz...");
    miSep10 = Separator(miFileMenu, "miSep10");
    miExit = Item(miFileMenu, "miExit", "&Exit");
    // These three entries are made here, so they exist and keep their place in the menu, but they
    // start hidden. miImportUserDataFromV1XX is still handed to the browser in CreateBrowser.
    HideAndDisable({miImportUserDataFromV1XX, miGenerateBasicChimneyPriceList, miSep10});

    miTreeMenu = mMain->addMenu("&Saved Data");
    miTreeMenu->setObjectName("miTreeMenu");
    miOpenTree = Item(miTreeMenu, "miOpenTree", "&Saved / Master data...");

    miSettingsMenu = mMain->addMenu("&Settings");
    miSettingsMenu->setObjectName("miSettingsMenu");
    miSettings = Item(miSettingsMenu, "miSettings", "&Settings...");
    miSep9 = Separator(miSettingsMenu, "miSep9");
    miPriceSettings = Item(miSettingsMenu, "miPriceSettings", "Price Settings...");
    // Price Settings starts greyed out. It is also given to the browser as a widget.
    miPriceSettings->setEnabled(false);

    miHelpMenu = mMain->addMenu("&Help");
    miHelpMenu->setObjectName("miHelpMenu");
    miUserGuide = Item(miHelpMenu, "miUserGuide", "User Guide...");
    miSep5 = Separator(miHelpMenu, "miSep5");
    miChoiceOfTheChimney = Item(miHelpMenu, "miChoiceOfTheChimney", "Choice of the Chimney...");
    miSep7 = Separator(miHelpMenu, "miSep7");
    miQWZChimneySystem = Item(miHelpMenu, "miQWZChimneySystem", "QWZ Chimney System...");
    miQVChimneySystem = Item(miHelpMenu, "miQVChimneySystem", "QV Chimney System...");
    miQRVChimneySystem = Item(miHelpMenu, "miQRVChimneySystem", "QRV Chimney System...");
    miQDChimneySystem = Item(miHelpMenu, "miQDChimneySystem", "QD Chimney System...");
    miSep6 = Separator(miHelpMenu, "miSep6");
    miApplicationTechnicQWZ = Item(miHelpMenu, "miApplicationTechnicQWZ",
                                   "Application Technic and Construction Guide (for QWZ Chimneys)...");
    miApplicationTechnicQVQRV =
        Item(miHelpMenu, "miApplicationTechnicQVQRV",
             "Application Technic and Construction Guide (for QV and QRV Chimneys)...");
    miApplicationTechnicQD = Item(miHelpMenu, "miApplicationTechnicQD",
                                  "Application Technic and Construction Guide (for QD Chimneys)...");
    miSep1 = Separator(miHelpMenu, "miSep1");
    miChimneySystemsPricelist = Item(miHelpMenu, "miChimneySystemsPricelist", "Chimney Systems Pricelist...");
    miSep8 = Separator(miHelpMenu, "miSep8");
    miAbout = Item(miHelpMenu, "miAbout", "&About");
    HideAndDisable({miSep5, miChoiceOfTheChimney, miQWZChimneySystem, miQVChimneySystem, miQRVChimneySystem,
                    miQDChimneySystem, miSep6, miApplicationTechnicQWZ, miApplicationTechnicQVQRV,
                    miApplicationTechnicQD, miSep1});

    connect(miExit, &QAction::triggered, this, &TfMain::miExitClick);
    connect(miLogin, &QAction::triggered, this, &TfMain::miLoginClick);
    connect(miSettings, &QAction::triggered, this, &TfMain::miSettingsClick);
    connect(miAbout, &QAction::triggered, this, &TfMain::miAboutClick);
    connect(miPriceSettings, &QAction::triggered, this, &TfMain::miPriceSettingsClick);
    connect(miImportPrices, &QAction::triggered, this, &TfMain::miImportPricesClick);
    connect(miExportPrices, &QAction::triggered, this, &TfMain::miExportPricesClick);
    connect(miGenerateBasicChimneyPriceList, &QAction::triggered, this,
            &TfMain::miGenerateBasicChimneyPriceListClick);
    // All ten help entries share one handler. Each lambda captures its own action, so
    // HelpMenuItemClick learns which entry was chosen. The hidden entries are connected as well,
    // but they cannot trigger while disabled.
    for (QAction* help : {miUserGuide, miChoiceOfTheChimney, miQWZChimneySystem, miQVChimneySystem,
                          miQRVChimneySystem, miQDChimneySystem, miApplicationTechnicQWZ,
                          miApplicationTechnicQVQRV, miApplicationTechnicQD, miChimneySystemsPricelist})
        connect(help, &QAction::triggered, this, [this, help] { HelpMenuItemClick(help); });
}

void TfMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example on a restore from
    // minimized. Only the first show the program asks for goes on.
    if (shownOnce_ || event->spontaneous())
        return;
    // The flag is set before FormShow, so a show event arriving while FormShow runs its dialogs
    // does not run it a second time.
    shownOnce_ = true;
    QScreen* screen = this->screen();
    // For example, an available area of 1920 by 1040 at 0,0 has its centre at 959,519, and a 1024
    // by 710 window has its centre at 511,354. The window therefore moves to 448,165.
    if (screen && !isMaximized()) // centred on the desktop when first shown
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TfMain::CreateBrowser() {
    BrowserWidgets widgets;
    widgets.window = this;
    widgets.tvNav = tvNav;
    widgets.nbUI = nbUI;
    widgets.pGrid = pGrid;
    widgets.pNewAppLogo = pNewAppLogo;
    widgets.miImportUserData = miImportUserData;
    widgets.miImportUserDataFromV1XX = miImportUserDataFromV1XX;
    widgets.miPriceSettings = miPriceSettings;
    widgets.tvNawShow = [this](bool show) { tvNawShow(show); };
    widgets.runGuarded = [this](const std::function<void()>& work) { RunGuarded(work); };
    const auto guarded = [this](const std::function<void()>& work) { RunGuarded(work); };
    const RecordEditorPages pages{*pCustomers, *pVendors, *pPalettes, *pOffers, *pDiscounts};
    // The assembly asks for the chimney editor's first flue type through this lambda. It gets an
    // empty string when no combo box with that object name exists.
    browser_ = std::make_unique<TBrowserAssembly>(
        Session(state_, *datasets_, ui_), std::move(widgets), &pages, [this] {
            const auto* firstType = pOffersChimneys->findChild<QComboBox*>("cbOCFirstFlueType");
            return firstType ? firstType->currentText() : QString();
        });
    // The configurator's editors plug into the browser; the browser then reaches them through its ports.
    calculator_ = std::make_unique<ZentropeCalculator>();
    // The configurator is given the browser built just above, so browser_ must already exist. It
    // also gets SetInitPictures and the same guarded runner that the browser got.
    configurator_ = std::make_unique<TConfiguratorAssembly>(
        TConfiguratorAssembly::Pages{nbUI, *pOffersChimneys, *pChoose, *pChimneysParts, *pPrinting},
        *calculator_, [this] { SetInitPictures(); }, guarded, Browser());
    // The price settings another copy stored, taken over by a unit of work of the chimney editor, show in
    // the caption as a start shows them.
    configurator_->Editor().SetPriceSettingsTaken([this] { TakeStoredRate(state_.info); });
    // This must come before Browser().Connect, which dereferences printEntryPoints_.
    CreatePrintEntryPoints();
    Browser().Connect(
        TBrowser::Ports{configurator_->QuickPort(), configurator_->EditorPort(), *printEntryPoints_});
    connect(miOpenTree, &QAction::triggered, this, [this] { Browser().miOpenTreeClick(); });
    // Each form the imports open gets the captions of the current language file.
    userDataImports_ = std::make_unique<TUserDataImports>(Browser(), [this](QWidget& form) {
        LoadLanguageToForm(LanguageFileName(state_.settings.CurrentLanguage), form);
    });
    connect(miImportUserData, &QAction::triggered, this,
            [this] { userDataImports_->miImportUserDataClick(); });
    connect(miImportUserDataFromV1XX, &QAction::triggered, this,
            [this] { userDataImports_->miImportUserDataFromV1XXClick(); });
    // The browser knows both editors of the configurator, the chimney editor and the parts editor.
    Browser().RegisterEditor(&configurator_->Editor());
    Browser().RegisterEditor(&configurator_->PartsEditor());
}

void TfMain::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    // After a database error has been reported, the browser is not asked, so canClose stays true
    // and a modified editor cannot hold the window open. Without a browser there is nothing to
    // ask.
    if (browser_ && !endingOnDatabaseError_)
        Browser().FormCloseQuery(canClose);
    if (canClose)
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}

void TfMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Resize events can arrive before CreateBrowser has made the browser; those are not passed on.
    if (browser_)
        Browser().FormResize();
}

void TfMain::miExitClick() {
    // close() goes through closeEvent, so Exit asks the same question as the window's own close
    // button.
    close();
}

} // namespace fluvora
