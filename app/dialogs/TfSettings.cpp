/*
 * Builds the five-tab settings dialog in code, giving every control its object name, then refills
 * it for each opening from the program's state and the stored info values. Construction creates
 * every control once. InitForm must run before the dialog is shown, because it sets the language
 * that FormShow loads captions from and the values OK is compared with. OK defers to OnApply. The
 * password edits go through PasswordValidator, which lower-cases and filters text as it is typed
 * or pasted.
 */
#include "app/dialogs/TfSettings.h"

#include "app/MainWindow.h"
#include "app/dialogs/SettingsValues.h"
#include "app/maintenance/MaintenancePassword.h"
#include "common/core/NumberText.h"
#include "common/lang/LanguageText.h"
#include "common/qt/ControlHelpers.h"
#include "common/state/AppState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

#include <exception>

namespace fluvora {

namespace {

// Keeps a password edit to digits and ASCII letters in lower case, for typed and pasted text alike.
class PasswordValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Never returns Intermediate, so text that PassEditKeyPress rejects is refused outright.
    // Because that call lower-cases the input in place, typed capitals appear in lower case. An
    // empty edit is Acceptable, so the field can still be cleared.
    State validate(QString& input, int&) const override {
        return TfSettings::PassEditKeyPress(input) ? Acceptable : Invalid;
    }
};

// The widget is parented to parent, so Qt deletes it with the dialog, and it carries the object
// name its control is known by.
template <class T>
T* Named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

// Captions are read as UTF-8.
QLabel* Label(QWidget* parent, const char* name, const char* caption) {
    auto* l = Named<QLabel>(parent, name);
    l->setText(QString::fromUtf8(caption));
    return l;
}

// The page is parented to the tab widget and appended as its next tab, so tab order follows call
// order.
QWidget* Tab(QTabWidget* tabs, const char* name, const char* caption) {
    auto* page = Named<QWidget>(tabs, name);
    tabs->addTab(page, QString::fromUtf8(caption));
    return page;
}

} // namespace

TfSettings::TfSettings(QWidget* parent) : QDialog(parent) {
    FormCreate();
}

void TfSettings::FormCreate() {
    setObjectName("fSettings");
    setWindowTitle("Settings");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    // SetFixedSize keeps the dialog at its layout's size hint, and with the fixed-size window hint
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    tsSettings = Named<QTabWidget>(this, "tsSettings");
    // Every tab reachable at a glance: the dialog grows to its tabs' captions instead of scrolling them.
    tsSettings->tabBar()->setUsesScrollButtons(false);
    tsSettings->tabBar()->setElideMode(Qt::ElideNone);
    layout->addWidget(tsSettings);

    tsLang = Tab(tsSettings, "tsLang", "Language");
    {
        auto* v = new QVBoxLayout(tsLang);
        lLangsAvailable = Label(tsLang, "lLangsAvailable", "Languages available:");
        lbLangs = Named<QListWidget>(tsLang, "lbLangs");
        lLangsSelect = Label(tsLang, "lLangsSelect", "Please select the desired language!");
        v->addWidget(lLangsAvailable);
        v->addWidget(lbLangs);
        v->addWidget(lLangsSelect);
    }

    tsPass = Tab(tsSettings, "tsPass", "Password");
    {
        auto* v = new QVBoxLayout(tsPass);
        lLogin = Label(tsPass, "lLogin", "Login as maintainer to modify the password.");
        v->addWidget(lLogin);
        auto* form = new QFormLayout();
        auto passEdit = [this](const char* name) {
            auto* e = Named<QLineEdit>(tsPass, name);
            e->setEchoMode(QLineEdit::Password);
            e->setStyleSheet("lineedit-password-character: 42"); // masked as '*'
            e->setValidator(new PasswordValidator(e));
            // The maximum matches the 12-character limit, but nothing here enforces the
            // 4-character minimum.
            e->setMaxLength(static_cast<int>(kMaintenancePasswordMaxLength));
            return e;
        };
        lOldPass = Label(tsPass, "lOldPass", "Old Password:");
        eOldPass = passEdit("eOldPass");
        lNewPass = Label(tsPass, "lNewPass", "New Password:");
        eNewPass = passEdit("eNewPass");
        lNewPassAgain = Label(tsPass, "lNewPassAgain", "New Password Again:");
        eNewPassAgain = passEdit("eNewPassAgain");
        form->addRow(lOldPass, eOldPass);
        form->addRow(lNewPass, eNewPass);
        form->addRow(lNewPassAgain, eNewPassAgain);
        v->addLayout(form);
        lPassInfo = Label(tsPass, "lPassInfo",
                          "The password must be alphanumeric, min. 4 and max. 12\n"
                          "characters long. The password is case insensitive.");
        v->addWidget(lPassInfo);
        v->addStretch();
    }

    tsPreferences = Tab(tsSettings, "tsPreferences", "Preferences");
    {
        auto* form = new QFormLayout(tsPreferences);
        lVAT = Label(tsPreferences, "lVAT", "VAT (%)");
        eVAT = Named<QLineEdit>(tsPreferences, "eVAT");
        form->addRow(lVAT, eVAT);
        cbTBGDetail = Named<QCheckBox>(tsPreferences, "cbTBGDetail");
        cbTBGDetail->setText("TBG Detail");
        form->addRow(cbTBGDetail);
        auto pair = [&](QLabel*& label, QLineEdit*& edit, const char* lname, const char* ename,
                        const char* caption, bool readOnly) {
            label = Label(tsPreferences, lname, caption);
            edit = Named<QLineEdit>(tsPreferences, ename);
            edit->setReadOnly(readOnly);
            form->addRow(label, edit);
        };
        // Every currency field is read-only except the rate.
        pair(lCurrency, eCurrency, "lCurrency", "eCurrency", "Currency", true);
        pair(lBasePriceCurrency, eBasePriceCurrency, "lBasePriceCurrency", "eBasePriceCurrency",
             "Base price currency", true);
        pair(lCurrencyRate, eCurrencyRate, "lCurrencyRate", "eCurrencyRate", "Currency rate", false);
        pair(lValidFrom, eValidFrom, "lValidFrom", "eValidFrom", "Valid from", true);
        // editingFinished fires on Return or when the edit loses focus, so the VAT text is
        // reformatted each time the user leaves it.
        connect(eVAT, &QLineEdit::editingFinished, this, &TfSettings::eVATExit);
    }

    tsDisplay = Tab(tsSettings, "tsDisplay", "Display");
    {
        auto* form = new QFormLayout(tsDisplay);
        lFontSize = Label(tsDisplay, "lFontSize", "Font Size");
        cbFontSize = Named<QComboBox>(tsDisplay, "cbFontSize");
        // Item i holds size kMinFontSize + i, and InitForm relies on this to turn a size into an
        // index.
        for (std::int32_t size = kMinFontSize; size <= kMaxFontSize; ++size)
            cbFontSize->addItem(QString::number(size));
        form->addRow(lFontSize, cbFontSize);
    }

    tsPrinting = Tab(tsSettings, "tsPrinting", "Printing");
    {
        auto* grid = new QGridLayout(tsPrinting);
        lMargins = Label(tsPrinting, "lMargins", "Margins: (mm)");
        // The caption spans both columns of row 0. Each margin call takes the next row, so Top to
        // Bottom land in rows 1 to 4.
        grid->addWidget(lMargins, 0, 0, 1, 2);
        int row = 1;
        auto margin = [&](QLabel*& label, QLineEdit*& edit, const char* lname, const char* ename,
                          const char* caption) {
            label = Label(tsPrinting, lname, caption);
            edit = Named<QLineEdit>(tsPrinting, ename);
            grid->addWidget(label, row, 0);
            grid->addWidget(edit, row, 1);
            ++row;
        };
        margin(lTop, eTop, "lTop", "eTop", "Top");
        margin(lLeft, eLeft, "lLeft", "eLeft", "Left");
        margin(lRight, eRight, "lRight", "eRight", "Right");
        margin(lBottom, eBottom, "lBottom", "eBottom", "Bottom");
    }

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    bOK = Named<QPushButton>(this, "bOK");
    bOK->setText("OK");
    // As the default button, OK is also triggered by Return in the dialog.
    bOK->setDefault(true);
    bCancel = Named<QPushButton>(this, "bCancel");
    bCancel->setText("Cancel");
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    layout->addLayout(buttons);
    connect(bOK, &QPushButton::clicked, this, &TfSettings::bOKClick);
    // Cancel closes without calling OnApply.
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfSettings::InitForm(const AppState& state, const InfoSettings& stored,
                          const std::filesystem::path& languagesFolder) {
    locale_ = state.locale;
    language_ = state.settings.CurrentLanguage;
    // shown_ is the copy OK later compares against, and info aliases it, so what is displayed and
    // what is compared come from one source.
    shown_ = stored;
    const InfoSettings& info = shown_;

    tsSettings->setCurrentWidget(tsLang);

    lbLangs->clear();
    // Names are matched to the current language ignoring ASCII case. If several match, the last
    // one becomes current.
    for (const std::string& name : AvailableLanguages(languagesFolder)) {
        lbLangs->addItem(QString::fromStdString(name));
        if (EqualsIgnoreAsciiCase(name, state.settings.CurrentLanguage))
            lbLangs->setCurrentRow(lbLangs->count() - 1);
    }
    // With no match, no row is current or selected, so SelectedLanguage returns an empty string
    // rather than the first language.
    if (lbLangs->selectedItems().isEmpty()) {
        lbLangs->setCurrentRow(-1);
        lbLangs->clearSelection();
    }

    // The password fields appear only in maintenance mode; otherwise only the login hint shows.
    const bool maintenance = state.MaintenanceMode;
    for (QWidget* w :
         {static_cast<QWidget*>(lOldPass), static_cast<QWidget*>(eOldPass), static_cast<QWidget*>(lNewPass),
          static_cast<QWidget*>(eNewPass), static_cast<QWidget*>(lNewPassAgain),
          static_cast<QWidget*>(eNewPassAgain), static_cast<QWidget*>(lPassInfo)})
        w->setVisible(maintenance);
    lLogin->setVisible(!maintenance);
    // The password edits are cleared on every opening, so typed passwords never carry over into
    // the next one.
    for (QLineEdit* e : {eOldPass, eNewPass, eNewPassAgain})
        e->clear();

    // Each value in the one form OK compares the field with, to know whether its user changed it.
    const auto show = [&](QLineEdit* edit, InfoValue value) {
        edit->setText(QString::fromStdString(SettingsValueText(value, info, locale_)));
    };
    show(eVAT, InfoValue::Vat);

    // The detail flag is carried through unchanged.
    cbTBGDetail->setChecked(info.ItemisedDetail);
    cbTBGDetail->setEnabled(false);
    cbTBGDetail->setVisible(false);

    show(eTop, InfoValue::MarginTop);
    show(eLeft, InfoValue::MarginLeft);
    show(eRight, InfoValue::MarginRight);
    show(eBottom, InfoValue::MarginBottom);

    // The rate fields are filled and shown only with a daily currency rate. When that is off they
    // are hidden and their text is not set.
    const bool daily = info.DailyCurrencyRate;
    if (daily) {
        eBasePriceCurrency->setText(QString::fromStdString(info.BaseCurrency));
        eCurrency->setText(QString::fromStdString(info.InfoCurrency));
        show(eCurrencyRate, InfoValue::Rate);
        eValidFrom->setText(QString::fromStdString(info.CurrencyRateFrom));
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{lCurrency, eCurrency, lBasePriceCurrency, eBasePriceCurrency,
                                         lCurrencyRate, eCurrencyRate, lValidFrom, eValidFrom})
        w->setVisible(daily);

    // Shown, not changeable.
    cbFontSize->setCurrentIndex(FontSizeInRange(state.settings.UserFontSize) - kMinFontSize);
    SetControlEditable(cbFontSize, false);
}

std::string TfSettings::SelectedLanguage() const {
    const QList<QListWidgetItem*> selected = lbLangs->selectedItems();
    // Only the first selected item counts.
    return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}

void TfSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimized window. Only a
    // show made by the program reloads the captions and resets the tab.
    if (!event->spontaneous())
        FormShow();
}

void TfSettings::FormShow() {
    try {
        // language_ comes from InitForm, so the captions follow the language that was current when
        // the dialog was filled, not the one selected in the list.
        TfMain::LoadLanguageToForm(LanguageFileName(language_), *this);
    } catch (const std::exception&) {
        // An unreadable language file leaves the built-in captions.
    }
    tsSettings->setCurrentWidget(tsLang);
}

void TfSettings::bOKClick() {
    // Without an OnApply handler, OK simply accepts. When the handler refuses, setResult records
    // Rejected without closing, so the user can correct the values.
    if (!OnApply || OnApply())
        accept();
    else
        setResult(QDialog::Rejected); // stays open
}

void TfSettings::eVATExit() {
    // The text from VatTextOnExit replaces what was typed, formatted with the locale captured in
    // InitForm.
    eVAT->setText(QString::fromStdString(VatTextOnExit(eVAT->text().toStdString(), locale_)));
}

// The loop keeps going past a bad character, so every ASCII capital is lowered anyway. Example:
// "AbC1" becomes "abc1" and gives true, while "Ab-c" becomes "ab-c" and gives false. Non-ASCII
// letters count as invalid.
bool TfSettings::PassEditKeyPress(QString& text) {
    bool ok = true;
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= 'A' && u <= 'Z')
            c = QChar(static_cast<char16_t>(u - 'A' + 'a'));
        else if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')))
            ok = false;
    }
    return ok;
}

} // namespace fluvora
