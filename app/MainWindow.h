#pragma once
#include "app/DailyRateChange.h"
#include "app/SingleInstance.h"
#include "app/pages/TpDummy.h"
#include "browser/BrowserAssembly.h"
#include "browser/GridPage.h"
#include "browser/UserDataImports.h"
#include "common/core/Format.h"
#include "common/db/WorkingChimneyClaim.h"
#include "common/state/AppState.h"
#include "configurator/ConfiguratorAssembly.h"
#include "configurator/pages/TpChimneysParts.h"
#include "configurator/pages/TpChoose.h"
#include "configurator/pages/TpOffersChimneys.h"
#include "configurator/pricing/ChimneyCalculator.h"
#include "output/pages/TpPrinting.h"
#include "output/preview/QtPrintingServices.h"
#include "output/printouts/PrintEntryPoints.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>

class QDialog;

namespace fluvora {

class UiServices;
class PictureResources;
class TfSettings;
struct Datasets;
struct LanguageSections;

// The main window: the navigation tree on the left, the notebook nbUI with every page, the logo strip at
// the bottom, the main menu and the seven datasets. The start-up, first-show and close steps run through
// FormCreate, FormShow and FormDestroy.
class TfMain : public QMainWindow {
    Q_OBJECT
public:
    TfMain(AppState& state, UiServices& ui, const PictureResources& pictures, QWidget* parent = nullptr);
    ~TfMain() override;

    // --- start-up and shutdown ---
    // The start-up sequence; false after a failed check (its message was shown; the window must not be
    // shown and the close step follows).
    bool FormCreate();
    // The first-show step (runs on the first show of the window).
    void FormShow();
    // The close step: the info row and the settings file, as far as the start-up got.
    void FormDestroy();
    void ClearInitialWarning();

    // --- database error policy and the info row ---
    // Runs a handler's work; an escaping exception goes to CheckDatabaseError and, when that finds no
    // database error, is shown with its own message. Nothing crosses the event loop.
    // A database another program holds locked beyond the wait is no database error: the unit of work was
    // rolled back, the user is told the database is in use, and the program goes on.
    void RunGuarded(const std::function<void()>& work);
    bool CheckDatabaseError();
    // Tells the user the database is in use by another program and clears the datasets' busy codes.
    void ShowDatabaseInUse();
    // Reads the info row; false when the version is below 3 (the message was shown).
    bool LoadInfo();
    // The close step's write of the info row: only the values changed in memory since this copy last read
    // or wrote them, so another copy's later change is never put back.
    void SaveInfo();
    void SetInfoMaiNap();
    void LoadChimneyCodeNamePairs();
    void SetInitPictures();
    // The first-run country copy; false where it failed. A database another program holds for writing
    // raises its DatabaseError, for the start to say it is in use.
    bool FirstRunInitOk();
    // The checks a start makes before it writes anything: on a first run the country's rows and the
    // INFO_ALL row about to become the info row, otherwise the info row (version, then signature).
    // False after showing the message of the failing check.
    bool DatabaseAcceptable();
    // The table of issued keys, added to a file made before it (the one table the program creates). False
    // after showing why it could not be added (a busy database as the checks above say it).
    bool KeySequenceReady();
    // Shows or hides the navigation tree, widening or narrowing the window by its width.
    void tvNawShow(bool show);

    // --- language files ---
    // The toolkit's translation of the language the loaded file names (common.sqtlocale).
    void InstallToolkitTranslation();
    bool LoadLanguage(const std::string& fileName);
    // Applies the captions of a language file to one form (a dialog of the program).
    static bool LoadLanguageToForm(const std::string& fileName, QWidget& form);
    // Applies caption lines to a form: its main menu, then its controls (the form itself included).
    static void ApplyFormCaptions(QWidget& form, const std::vector<std::string>& lines);
    // What a loaded language (or the built-in texts) decides beyond captions: the window caption, the cover
    // list, the part-list button, and the conventions of dates and numbers where nobody chose a locale.
    void ApplyLanguageDependentState();

    // --- menu handlers ---
    void miExitClick();
    // Price settings and price files (app/MainPrices.cpp), each run under the database error policy.
    void miPriceSettingsClick();
    void miImportPricesClick();
    void miExportPricesClick();
    // The basic-chimney batch (app/MainBasicChimneys.cpp), for a maintainer only, under the error policy.
    void miGenerateBasicChimneyPriceListClick();
    void HelpMenuItemClick(QAction* item);

    // --- maintenance login (MainMaintenance.cpp) ---
    // Asks for the password and, when it matches the stored code, enters maintenance mode.
    void miLoginClick();
    // Maintenance mode on: caption, File and Settings menu items, the catalogue nodes of the tree. Does
    // nothing when it is on already.
    void EnterMaintenanceMode();
    // A typed password against the info row's code; shows the message of a refusal.
    bool CheckMaintenancePassword(const std::string& password);
    // Stores the code of a new password; true only when the row was written, else shows why.
    bool ChangeMaintenancePassword(const std::string& password);

    // --- settings and about dialogs (MainSettings.cpp) ---
    void miSettingsClick();
    void miAboutClick();
    // The settings dialog's OK: every field is checked first, and a value its user changed that another copy
    // changed meanwhile is refused; then the password step, the language, the values the user changed into
    // the info row and memory, and settings.cfg. False keeps the dialog open.
    bool ApplySettings(TfSettings& fSettings);
    // Runs a dialog modally and returns its result; tests replace it to drive dialogs without exec().
    using ModalRunner = std::function<int(QDialog&)>;
    void SetModalRunner(ModalRunner runner) { modalRunner_ = std::move(runner); }

    // --- printing (MainPrinting.cpp) ---
    // The five print handlers: the grid's four buttons and the printing page's bPRPrintClick.
    TPrintEntryPoints& PrintEntryPoints() { return *printEntryPoints_; }
    // The printing dialogs and the preview's modal run; tests hand in a script.
    void SetPrintingServices(PrintingServices& services) { printingServices_ = &services; }

    // The window caption without the price-validity part.
    std::string ShortCaption() const;
    // The caption the info row gives: the short one, the prices' validity and, when asked, the daily rate.
    std::string FullCaption(bool withRate) const;

    AppState& State() { return state_; }
    struct Datasets& Datasets() {
        return *datasets_;
    }

    // --- regions ---
    QTreeWidget* tvNav;
    QSplitter* sMain;
    QSplitter* sNewAppLogo;
    QWidget* pNewAppLogo;
    QLabel* iAppLogo;
    // The page book scrolls where its page needs more room than the window gives (a page's minimum size).
    QScrollArea* sbUI;
    QStackedWidget* nbUI;
    // The saved-data browser: the tree (with its roots tnQuick, tnMasterFiles, tnOffers), the grid page,
    // the modes of the editable kinds.
    TBrowser& Browser() { return browser_->Browser(); }
    // The chimney editor, the choice page, the part page, the editor's pricing and the quick-offer flow.
    TConfiguratorAssembly& Configurator() { return *configurator_; }
    // What the printing page's print buttons call around a printout of the quick chimney.
    WorkingChimneyPort& WorkingChimney() { return configurator_->WorkingChimney(); }

    // --- pages of nbUI, in their order ---
    TpDummy* pDummy;
    TpCustomers* pCustomers;
    TpVendors* pVendors;
    TpOffersChimneys* pOffersChimneys;
    TpPalettes* pPalettes;
    TpOffers* pOffers;
    TpChimneysParts* pChimneysParts;
    TpGrid* pGrid;
    TpPrinting* pPrinting;
    TpChoose* pChoose;
    TpDiscounts* pDiscounts;

    // --- main menu mMain ---
    QMenuBar* mMain;
    QMenu* miFileMenu;
    QAction *miLogin, *miSep2, *miImportPrices, *miExportPrices, *miSep3, *miImportUserData,
        *miImportUserDataFromV1XX, *miSep4, *miGenerateBasicChimneyPriceList, *miSep10, *miExit;
    QMenu* miTreeMenu;
    QAction* miOpenTree;
    QMenu* miSettingsMenu;
    QAction *miSettings, *miSep9, *miPriceSettings;
    QMenu* miHelpMenu;
    QAction *miUserGuide, *miSep5, *miChoiceOfTheChimney, *miSep7, *miQWZChimneySystem, *miQVChimneySystem,
        *miQRVChimneySystem, *miQDChimneySystem, *miSep6, *miApplicationTechnicQWZ,
        *miApplicationTechnicQVQRV, *miApplicationTechnicQD, *miSep1, *miChimneySystemsPricelist, *miSep8,
        *miAbout;

    // --- non-visual components ---
    TSingleInstance* uiSingleInstance;

protected:
    void showEvent(QShowEvent* event) override;
    // FormCloseQuery: a modified editor may keep the window open.
    void closeEvent(QCloseEvent* event) override;
    // FormResize: the open editor is stretched again.
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildRegions();
    void BuildMenu();
    bool FailStart(const std::string& message);
    std::string Text(const char* id, std::initializer_list<FormatArg> args = {}) const;

    AppState& state_;
    UiServices& ui_;
    const PictureResources& pictures_;
    // The number of this copy among the copies running on the database file: its working chimney's key.
    // Declared before the datasets, so it ends after their connections: closing its descriptor of the file
    // would release every lock the engine holds on the file in this process.
    WorkingChimneyClaim workingChimneyClaim_;
    std::unique_ptr<struct Datasets> datasets_;
    // The calculator library behind the pricing.
    std::unique_ptr<ChimneyCalculator> calculator_;
    // Ports first: the browser refers to them until it is gone.
    std::unique_ptr<TConfiguratorAssembly> configurator_;
    QtPrintingServices qtPrintingServices_;
    PrintingServices* printingServices_ = &qtPrintingServices_;
    std::unique_ptr<TPrintEntryPoints> printEntryPoints_;
    std::unique_ptr<TBrowserAssembly> browser_;
    std::unique_ptr<TUserDataImports> userDataImports_;
    std::unique_ptr<QTranslator> toolkitTranslator_;
    std::unique_ptr<QTranslator> buttonTranslator_;
    bool shownOnce_ = false;
    ModalRunner modalRunner_;
    // The navigation tree's width while it is hidden: 200 pixels at first, then what the user left.
    int treeWidth_ = 200;
    // A database error was reported: closing asks nothing.
    bool endingOnDatabaseError_ = false;
    // The info row's values as this copy last read or wrote them: what differs in state_.info is this
    // copy's own change.
    InfoSettings infoAsRead_;
    // What comes of a change of the daily rate from `fromRate` (as this copy read it) to `toRate`: the row
    // as stored now decides whether there is anything to convert (not when another copy stored this very
    // rate), a refusal is told, and the question is asked with no transaction open, so no other copy waits
    // for the answer.
    enum class DailyRateAnswer { Convert, Declined, NothingToConvert, Refused };
    DailyRateAnswer AskDailyRateConversion(double fromRate, double toRate);
    // The message of a refused change of the daily rate (a step other than Convert and NothingToDo).
    void ShowDailyRateRefusal(DailyRateStep step, const InfoSettings& stored, double toRate);
    // The rate and its validity as stored (another copy's, after a refusal) into memory and the caption, as
    // a start reads them: no change of this copy's that its close step would write.
    void TakeStoredRate(const InfoSettings& stored);
    // In daily-rate mode: the rate in memory into the info row with the prices converted when the user
    // confirms, in one transaction of its own after the question; the row is read again afterwards.
    void StoreDailyRate(double fromRate, double toRate, const std::string& validFrom);
    // The values the user changed in the settings dialog into the info row, and with a confirmed rate the
    // prices converted, in one transaction that first checks that no other copy changed them meanwhile
    // (false, nothing written, when one did or the conversion was refused).
    bool StoreSettingsValues(TfSettings& f, const InfoSettings& typed, bool convertPrices);
    // Tells the user which value another copy changed meanwhile; the dialog then shows the stored values
    // where its user typed nothing, and takes them as shown. True when there was such a value.
    bool RefuseChangedMeanwhile(TfSettings& f, const InfoSettings& typed, const InfoSettings& stored);
    void CreateBrowser();
    void CreatePrintEntryPoints();
    int RunModal(QDialog& dialog);
};

} // namespace fluvora
