// Start-up, first show and close of the main window.
#include "app/MainWindow.h"
#include "browser/PartTypeNames.h"
#include "common/config/Settings.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"
#include "common/core/ValueDomains.h"
#include "common/db/DatabaseAccess.h"
#include "common/db/DatabaseError.h"
#include "common/db/Datasets.h"
#include "common/db/Lookups.h"
#include "common/db/Transactions.h"
#include "common/qt/Pictures.h"
#include "common/qt/ScreenFit.h"
#include "common/qt/UiServices.h"
#include "configurator/options/WorkingChimney.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <filesystem>

namespace fluvora {

namespace {

// File names from resource strings and settings.cfg may use '\'; the program's folder is the working folder.
std::string LocalFileName(std::string name) {
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}

void LoadPictureFile(QLabel* target, const std::string& resourceName) {
    QPixmap pix;
    // A missing or unreadable logo leaves the control empty; the start goes on.
    if (pix.load(QString::fromStdString(LocalFileName(ResStr("common", resourceName)))))
        target->setPixmap(pix);
}

} // namespace

std::string TfMain::Text(const char* id, std::initializer_list<FormatArg> args) const {
    return Format(ResStr("common", id), args, state_.locale);
}

bool TfMain::FailStart(const std::string& message) {
    ui_.showError(QString::fromStdString(message));
    return false;
}

bool TfMain::FormCreate() {
    StartupState& st = state_.startup;
    Settings& settings = state_.settings;
    try {
        // 1. No tree yet; the database file name and its folder start from scratch.
        Browser().tnMasterFiles = Browser().tnOffers = Browser().tnQuick = nullptr;
        st.DatabaseFileName = "dravolit.sdb";
        settings.DatabasePathPrefix.clear();
        ApplyLanguageDependentState(); // the built-in texts' state, kept when no language file is loaded

        // 2-3. settings.cfg, with the configured language.
        LoadConfig(kSettingsFileName, settings,
                   [this](const std::string& file) { return LoadLanguage(file); });
        setWindowState(settings.WindowStateMaximized ? Qt::WindowMaximized : Qt::WindowNoState);
        st.ConfigLoaded = true;
        // The stock-order switch is known only now; without a language file nothing else sets the
        // buttons that depend on it.
        ApplyLanguageDependentState();

        // 4. The settings file must exist and be writable.
        if (!FileWritable(kSettingsFileName))
            return FailStart(Text("serrinsufficientrights", {kSettingsFileName}));

        // 5-6. The database file: DatabasePath put directly in front of the name.
        if (!settings.DatabasePathPrefix.empty())
            st.DatabaseFileName = LocalFileName(settings.DatabasePathPrefix + st.DatabaseFileName);
        if (!std::filesystem::is_regular_file(st.DatabaseFileName))
            return FailStart(Text("serrdbnotfound", {st.DatabaseFileName}));
        // A database the program cannot write fails now, not at the first save or at close.
        if (!DatabaseWritable(st.DatabaseFileName))
            return FailStart(Text("serrdbreadonly", {st.DatabaseFileName}));

        // 7. All seven datasets on that file; they connect on first use.
        datasets_->SetFileName(st.DatabaseFileName);

        // A start that will fail must not change the database: the checks of the later steps are made
        // here first, before the part type names and the first-run copy write anything.
        if (!DatabaseAcceptable())
            return false;
        // A file made before the table of issued keys gets it now, before any record can be saved.
        if (!KeySequenceReady())
            return false;

        // 8. The part types' display names; a failure does not stop a normal start, except a database
        // another program holds for writing beyond the wait: every later write of the start would wait
        // as long and fail alike. The user starts again once it is let go.
        if (!StorePartTypeNames(datasets_->dsWrk3) && DatabaseInUse(datasets_->dsWrk3.ReturnCode()))
            return FailStart(Text("serrdbbusy", {st.DatabaseFileName}));

        // 9. First-run country copy.
        if (!FirstRunInitOk())
            return FailStart(Text("serrfirstinitfailed"));

        // 10. The navigation tree.
        Browser().CreateTreeViewNodes();

        // 11. The info row: business settings and the caption.
        if (!LoadInfo())
            return false;

        // 12. The working currency and its decimals.
        Dataset& com = datasets_->dsCom;
        com.SetSQL("SELECT tizedesjegyek, penznem FROM info");
        com.Open();
        state_.info.CurrencyDecimals = static_cast<int>(com.FieldByName("tizedesjegyek").AsInteger());
        state_.info.CurrencyCode = com.FieldByName("penznem").AsText();
        com.Close();

        // 13. The currencies of the pallet editor.
        pPalettes->cbPCurrencyCode->clear();
        pPalettes->cbPCurrencyCode->addItems(QString("EUR,HRK,HUF,RON,RSD,UAH").split(','));

        // 14. The signature.
        if (!st.DatabaseSignatureOk)
            return FailStart(Text("serrdbcorrupt", {st.DatabaseFileName}));
        st.InfoLoaded = true;

        // 15. Chimney-type codes and names.
        LoadChimneyCodeNamePairs();

        // 16. This copy's working chimney, and those left over from earlier runs: their part rows and
        // their chimney rows. The working chimneys of copies running on the same file stay theirs. A copy
        // that could claim no number says so once: it cannot tell which copies ended.
        workingChimneyClaim_ = WorkingChimneyClaim::Claim(st.DatabaseFileName);
        state_.program.WorkingChimneyId = workingChimneyClaim_.Key();
        if (!workingChimneyClaim_.Held())
            ui_.showWarning(QString::fromStdString(
                Text("swrncopynumbernotclaimed", {st.DatabaseFileName, workingChimneyClaim_.Refusal()})));
        ClearLeftoverWorkingChimneys(datasets_->dsWrk, workingChimneyClaim_);

        // 17. The pictures of the choice page; a picture that cannot be loaded leaves its control empty.
        for (const char* model : TpChoose::kModels) {
            QPixmap pix;
            if (LoadGraphicFromResource(pix, pictures_, model))
                pChoose->Picture(model)->setPixmap(pix);
            QPixmap marketing;
            if (LoadGraphicFromResource(marketing, pictures_, QString(model) + "_m"))
                pChoose->MarketingPicture(model)->setPixmap(marketing);
        }

        // 18. The choice page's type buttons.
        configurator_->Chooser().SetChimneyChooseBtns();
        SetInitPictures();

        // 19. The logo strip.
        LoadPictureFile(pDummy->iChimneyLogo, "spichorizontallogo");

        // 20. Vendor and parts buttons of the chimney editor only in storage-order mode.
        if (!settings.StorageOrderMode) {
            for (QToolButton* b : {pOffersChimneys->bOCVendor, pOffersChimneys->bOCParts}) {
                b->setVisible(false);
                b->setEnabled(false);
            }
        }

        // 21. The wide logo of the customer page.
        LoadPictureFile(pCustomers->iCChimneyWideLogo, "spickavenwidelogo");

        // 22. Outside Hungary the price and list buttons show their glyph below the caption.
        if (state_.info.DatabaseCountry != "HU")
            for (QToolButton* b : {pOffersChimneys->bOCPrice, pOffersChimneys->bOCLists})
                b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

        // 23. The height list in the locale's decimal form.
        configurator_->Editor().LocalizeHeightList();

        // 24. Pending window messages, once.
        QApplication::processEvents();
        return true;
    } catch (const DatabaseError& e) {
        // Another program holding the database for writing beyond the wait: each write of the start is a
        // transaction of its own, rolled back, and the user starts again once it is let go.
        if (e.InUseByAnother())
            return FailStart(Text("serrdbbusy", {st.DatabaseFileName}));
        // A database that is not of this program's schema: the failing statement's message ends the start.
        return FailStart(e.what());
    } catch (const std::exception& e) {
        return FailStart(e.what());
    }
}

void TfMain::tvNawShow(bool show) {
    if (show == tvNav->isVisible())
        return;
    const int w = std::max(treeWidth_, tvNav->minimumWidth());
    if (!show)
        treeWidth_ = std::max(tvNav->width(), tvNav->minimumWidth()); // the user's width comes back
    if (!isMaximized() && !isFullScreen()) {
        const QRect frame = frameGeometry();
        const QRect available = screen() ? screen()->availableGeometry() : QRect();
        const ScreenBox fitted =
            WidenWithinScreen({frame.x(), frame.y(), frame.width(), frame.height()}, show ? w : -w,
                              {available.x(), available.y(), available.width(), available.height()});
        const int decorations = frame.width() - width();
        resize(std::max(fitted.width - decorations, minimumWidth()), height());
        move(fitted.x, frame.y());
    }
    tvNav->setVisible(show);
    if (show)
        sMain->setSizes({w, std::max(0, sMain->width() - w - sMain->handleWidth())});
}

void TfMain::FormShow() {
    try {
        const std::string flag = LookupText(datasets_->dsWrk, "INFO", "INITIALWARNING", "");
        if (FlagIsTrue(flag)) {
            // The very first start: the saved data first (the vendor list opens there), and the flag is
            // cleared.
            tvNawShow(true);
            tvNav->setEnabled(true);
            RunGuarded([this] { configurator_->Flow().bOCVendorClick(); });
            ClearInitialWarning();
        } else {
            SetInitPictures();
            nbUI->setCurrentWidget(pChoose);
        }
    } catch (const std::exception& e) {
        ui_.showError(QString::fromUtf8(e.what()));
    }
}

void TfMain::ClearInitialWarning() {
    Dataset& ds = datasets_->dsWrk3;
    const std::string sql =
        FormatSQL("Update INFO set INITIALWARNING = %s", {QuoteWith(BoolToFlag(false), "'")});
    try {
        StartTransaction(ds);
        ds.SetSQL(sql);
        ds.Execute();
        CommitTransaction(ds);
    } catch (const std::exception& e) {
        try {
            RollbackTransaction(ds);
        } catch (const std::exception&) {
        }
        // The flag stays as it was either way, so the next start is again a first start.
        const auto* database = dynamic_cast<const DatabaseError*>(&e);
        if (database != nullptr && database->InUseByAnother())
            ShowDatabaseInUse();
        else
            ui_.showError(QString::fromStdString(Text("serrdbupdate", {ds.SQL(), ds.ReturnText()})));
    }
}

void TfMain::FormDestroy() {
    StartupState& st = state_.startup;
    // A copy that held no number clears its own working chimney as it ends, since no later start can tell
    // that it ended. Where that fails (the database in use), the rows stay, seen by no tree, grid or
    // document.
    if (workingChimneyClaim_.Key() < -kMostCopies) {
        try {
            ClearWorkingChimney(datasets_->dsWrk, workingChimneyClaim_.Key());
        } catch (const std::exception&) {
            // The rows stay, as said above; the user can do nothing about them.
        }
    }
    if (st.InfoLoaded) {
        try {
            SaveInfo();
        } catch (const DatabaseError& e) {
            // The settings were stored when the settings dialog closed; the user only learns why this last
            // write did not happen, in the words every other locked action uses.
            if (e.InUseByAnother())
                ShowDatabaseInUse();
            else
                ui_.showError(QString::fromUtf8(e.what()));
        } catch (const std::exception& e) {
            ui_.showError(QString::fromUtf8(e.what()));
        }
        st.InfoLoaded = false;
    }
    if (st.ConfigLoaded) {
        state_.settings.WindowStateMaximized = isMaximized();
        SaveConfig(kSettingsFileName, state_.settings);
        st.ConfigLoaded = false;
    }
}

} // namespace fluvora
