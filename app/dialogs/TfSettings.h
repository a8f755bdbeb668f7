#pragma once
// The settings dialog (form fSettings): language, maintenance password, VAT, the daily rate, font size and
// print margins on five tabs. OK hands the values to the main window (TfMain::ApplySettings) and closes
// only when that accepts them.
#include "common/core/NumberLocale.h"
#include "common/state/InfoSettings.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace fluvora {

struct AppState;

class TfSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfSettings(QWidget* parent = nullptr);

    // Fills the dialog from the program's state and the info row's values as stored (another copy of the
    // program may have changed them since this one read them); the language list comes from the given
    // folder.
    void InitForm(const AppState& state, const InfoSettings& stored,
                  const std::filesystem::path& languagesFolder = "Languages");

    // The info row's values the dialog showed when it opened, or took since (OK compares the typed values
    // with them to know what its user changed).
    InfoSettings& Shown() { return shown_; }

    // Called by OK; the dialog closes with OK only when it returns true.
    std::function<bool()> OnApply;

    // The selected language, "" when none is selected.
    std::string SelectedLanguage() const;

    // Handlers.
    // The captions of the current language file; the dialog opens on the language tab.
    void FormShow();
    void bOKClick();
    // Leaving the VAT edit shows the typed number as a rounded amount.
    void eVATExit();
    // A password edit keeps only digits and ASCII letters, and shows letters in lower case: the text is
    // lower-cased in place; false when it holds any other character.
    static bool PassEditKeyPress(QString& text);

    // --- controls, under their names ---
    QTabWidget* tsSettings;
    QWidget *tsLang, *tsPass, *tsPreferences, *tsDisplay, *tsPrinting;
    // tsLang
    QLabel *lLangsAvailable, *lLangsSelect;
    QListWidget* lbLangs;
    // tsPass
    QLabel *lLogin, *lOldPass, *lNewPass, *lNewPassAgain, *lPassInfo;
    QLineEdit *eOldPass, *eNewPass, *eNewPassAgain;
    // tsPreferences
    QLabel* lVAT;
    QLineEdit* eVAT;
    QCheckBox* cbTBGDetail;
    QLabel *lCurrency, *lBasePriceCurrency, *lCurrencyRate, *lValidFrom;
    QLineEdit *eCurrency, *eBasePriceCurrency, *eCurrencyRate, *eValidFrom;
    // tsDisplay
    QLabel* lFontSize;
    QComboBox* cbFontSize;
    // tsPrinting
    QLabel *lMargins, *lTop, *lLeft, *lRight, *lBottom;
    QLineEdit *eTop, *eLeft, *eRight, *eBottom;
    // button bar
    QPushButton *bOK, *bCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    NumberLocale locale_;
    InfoSettings shown_;
    std::string language_;
};

} // namespace fluvora
