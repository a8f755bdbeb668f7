#pragma once
// The price-settings dialog: currency, exchange rate, profit and decimals, and the grid sgModify that
// previews every catalogue part's new unit price. What the fields do lives in PriceSettingsForm; the
// dialog copies texts in and out of it.
#include "configurator/prices/PriceSettingsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <memory>

namespace fluvora {

class UiServices;

class TfModifyPrices : public QDialog {
    Q_OBJECT
public:
    // Grid columns.
    enum Column { colId = 0, colName = 1, colArticle = 2, colBase = 3, colNewPrice = 4, colCount = 5 };

    // `applyLanguage` gives the dialog the current language file's captions when it is shown; `ui` shows
    // why OK refuses the fields.
    TfModifyPrices(PriceSettingsForm form, std::function<void(QWidget&)> applyLanguage, UiServices& ui,
                   QWidget* parent = nullptr);

    PriceSettingsForm& Form() { return form_; }
    const PriceSettingsForm& Form() const { return form_; }

    // Events.
    void FormCreate();
    void FormShow();
    void eCurrencyRateExit();
    void cbCurrencyCodeExit();
    void eProfitExit();
    void eDecimalsExit();
    void sgModifySetEditText(int row, int column);
    // Refuses a field out of range (decimals outside 0 to kMaxPriceDecimals, a rate above
    // kMaxCurrencyRate) with a message that names it; then asks OnApply, and closes with OK when it agrees.
    void bOKClick();
    // Stores what OK asks for; false keeps the dialog open. Without it OK closes the dialog.
    std::function<bool()> OnApply;

    // The caption of a setting's field (without its colon), and its control.
    std::string FieldCaption(PriceSetting setting) const;
    QWidget* FieldControl(PriceSetting setting) const;
    // The form's fields and new prices shown again (after a refusal took the stored values over).
    void ShowForm();

    QLabel* lCurrencyCode;
    QComboBox* cbCurrencyCode;
    QLabel* lCurrencyRate;
    QLineEdit* eCurrencyRate;
    QLabel* lProfit;
    QLineEdit* eProfit;
    QLabel* lDecimals;
    QLineEdit* eDecimals;
    QLineEdit* eValidFrom;
    QCheckBox* cbDailyRate;
    QTableWidget* sgModify;
    QPushButton* bOK;
    QPushButton* bCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void FillGrid();
    // Field texts into the form before an exit event; field texts and new prices back out after it.
    void TakeFields();
    void ShowFields();
    void ShowNewPrices();

    PriceSettingsForm form_;
    std::function<void(QWidget&)> applyLanguage_;
    UiServices& ui_;
};

} // namespace fluvora
