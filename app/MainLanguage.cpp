#include "app/ButtonTextTranslator.h"
#include "app/CaptionApplier.h"
#include "app/MainWindow.h"
#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/CommonText.h"
#include "common/qt/LocaleConventions.h"
#include "common/qt/UiServices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <filesystem>

namespace fluvora {

void TfMain::InstallToolkitTranslation() {
    // The toolkit's own dialogs (files, printing) speak the language the file names, when the system
    // has the toolkit's translation for it.
    const QString locale = CommonText("sqtlocale");
    if (toolkitTranslator_) {
        QCoreApplication::removeTranslator(toolkitTranslator_.get());
        toolkitTranslator_.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    if (!locale.isEmpty() && translator->load(QStringLiteral("qtbase_") + locale,
                                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        toolkitTranslator_ = std::move(translator);
    }
    // Installed last, so it is asked first: OK and Cancel read as in the program's own dialogs.
    if (!buttonTranslator_)
        buttonTranslator_ = std::make_unique<ButtonTextTranslator>();
    QCoreApplication::removeTranslator(buttonTranslator_.get());
    QCoreApplication::installTranslator(buttonTranslator_.get());
}

std::string TfMain::ShortCaption() const {
    if (state_.MaintenanceMode)
        return Format("%s %s - %s",
                      {ResStr("common", "scapapptitle"), ResStr("common", "scapversion"),
                       ResStr("common", "scapmaintenancemode")},
                      state_.locale);
    return Format("%s %s", {ResStr("common", "scapapptitle"), ResStr("common", "scapversion")},
                  state_.locale);
}

void TfMain::ApplyFormCaptions(QWidget& form, const std::vector<std::string>& lines) {
    CaptionLines list(lines);
    if (auto* window = qobject_cast<QMainWindow*>(&form))
        if (auto* menu = window->menuWidget() ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr)
            ApplyMenuCaptions(form.objectName(), *menu, list);
    ApplyControlCaptions(form, form, list);
}

bool TfMain::LoadLanguageToForm(const std::string& fileName, QWidget& form) {
    if (!std::filesystem::is_regular_file(fileName))
        return false;
    LanguageSections file = ReadLanguageFile(fileName);
    ApplyFormCaptions(form, FormCaptionLines(file, form.objectName().toStdString()));
    return true;
}

bool TfMain::LoadLanguage(const std::string& fileName) {
    if (!std::filesystem::is_regular_file(fileName))
        return false;
    LanguageSections file = ReadLanguageFile(fileName);
    ApplyFormCaptions(*this, FormCaptionLines(file, objectName().toStdString()));
    std::vector<std::string> resources = LanguageResourceLines(file);
    TranslateResourceStrings(Resources(), resources, true);
    InstallToolkitTranslation();
    ApplyLanguageDependentState();
    return true;
}

void TfMain::ApplyLanguageDependentState() {
    // Where nobody chose a locale, dates and numbers follow the language's.
    const NumberLocale before = state_.locale;
    if (state_.localeEnvironment)
        state_.locale = UseConventions(*state_.localeEnvironment, ResStr("common", "sqtlocale"));
    // A running program (not a start) keeps the whole caption and lays out the type buttons again, so the
    // double chimney's button is found and named by the new language's name at once.
    const bool running = state_.startup.InfoLoaded;
    setWindowTitle(
        QString::fromStdString(running ? FullCaption(state_.info.DailyCurrencyRate) : ShortCaption()));
    if (running)
        configurator_->Chooser().SetChimneyChooseBtns();
    // The navigation tree's captions and the grid's title and headers follow the language, the columns
    // as wide as the new headers need; so do the open editors' captions and the texts of their lists (the
    // chimney editor's cover list among them), every choice kept.
    if (browser_) {
        tvNav->setUpdatesEnabled(false);
        Browser().LoadTreeViewCaptions();
        tvNav->setUpdatesEnabled(true);
        Browser().LoadGridCaptions(state_.program.CurrentTableKind);
        Browser().SizeGridColumns(state_.program.CurrentTableKind);
        Browser().FollowLanguage(before);
    }
    pPrinting->bPRPartlistWPrices->setEnabled(state_.settings.StorageOrderMode);
    pPrinting->bPRPartlistWPrices->setVisible(state_.settings.StorageOrderMode);
}

void TfMain::HelpMenuItemClick(QAction* item) {
    std::string name =
        GetResourceStringValue(Resources(), "Common", "SRefHelpFile_" + item->objectName().toStdString());
    for (char& c : name)
        if (c == '\\')
            c = '/'; // the document may be named with either separator
    QFileInfo file(QString::fromStdString(name));
    if (!name.empty() && file.isFile()) {
        if (!ui_.openWithShell(file.absoluteFilePath()))
            ui_.showError(QString::fromStdString(Text("serrcannotopenfile", {name})));
    } else
        ui_.showError(
            QString::fromStdString(Format("The file \"%s\" does not exist.", {name}, state_.locale)));
}

} // namespace fluvora
