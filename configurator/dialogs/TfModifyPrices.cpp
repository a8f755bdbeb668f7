/*
 * Shows a PriceSettingsForm as a dialog: four setting fields above a grid of parts with their base
 * and new prices. The form holds the texts and does the computing. Each field's exit copies every
 * field into the form, lets the form react, then writes the fields and the new-price column back
 * from it. OK does the same, refuses an out-of-range setting with a message and focus on that
 * field, and closes only when OnApply, if set, agrees.
 */
#include "configurator/dialogs/TfModifyPrices.h"

#include "common/core/Delimited.h"
#include "common/core/Format.h"
#include "common/core/PriceBounds.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/UiServices.h"
#include "configurator/dialogs/ContentColumnsHeld.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <vector>

namespace fluvora {

namespace {

QString Qs(const std::string& s) {
    return QString::fromStdString(s);
}

QLabel* Label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// Order matters: the controls must exist before FormCreate configures them, the grid needs its
// columns before FillGrid writes rows, and ShowFields needs the combo FormCreate filled.
TfModifyPrices::TfModifyPrices(PriceSettingsForm form, std::function<void(QWidget&)> applyLanguage,
                               UiServices& ui, QWidget* parent)
    : QDialog(parent), form_(std::move(form)), applyLanguage_(std::move(applyLanguage)), ui_(ui) {
    setObjectName("fModifyPrices");
    setWindowTitle(QStringLiteral("Price Setting"));
    BuildControls();
    FormCreate();
    FillGrid();
    ShowFields();
}

void TfModifyPrices::BuildControls() {
    cbCurrencyCode = new QComboBox(this);
    cbCurrencyCode->setObjectName("cbCurrencyCode");
    cbCurrencyCode->setEditable(false);
    eCurrencyRate = new QLineEdit(this);
    eCurrencyRate->setObjectName("eCurrencyRate");
    eProfit = new QLineEdit(this);
    eProfit->setObjectName("eProfit");
    eDecimals = new QLineEdit(this);
    eDecimals->setObjectName("eDecimals");
    eValidFrom = new QLineEdit(this);
    eValidFrom->setObjectName("eValidFrom");
    eValidFrom->setReadOnly(true);
    cbDailyRate = new QCheckBox(QStringLiteral("Daily rate"), this);
    cbDailyRate->setObjectName("cbDailyRate");
    cbDailyRate->setVisible(false); // carries the flag from the info row back into it
    sgModify = new QTableWidget(this);
    sgModify->setObjectName("sgModify");
    bOK = new QPushButton(QStringLiteral("&OK"), this);
    bOK->setObjectName("bOK");
    bOK->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    bCancel->setObjectName("bCancel");

    auto* fields = new QGridLayout;
    lCurrencyCode = Label(this, "lCurrencyCode", "Currency:");
    fields->addWidget(lCurrencyCode, 0, 0);
    fields->addWidget(cbCurrencyCode, 0, 1);
    lCurrencyRate = Label(this, "lCurrencyRate", "Exchange rate:");
    fields->addWidget(lCurrencyRate, 0, 2);
    fields->addWidget(eCurrencyRate, 0, 3);
    fields->addWidget(Label(this, "lValidFrom", "Valid from:"), 0, 4);
    fields->addWidget(eValidFrom, 0, 5);
    lProfit = Label(this, "lProfit", "Profit (%):");
    fields->addWidget(lProfit, 1, 0);
    fields->addWidget(eProfit, 1, 1);
    lDecimals = Label(this, "lDecimals", "Decimals:");
    fields->addWidget(lDecimals, 1, 2);
    fields->addWidget(eDecimals, 1, 3);
    fields->addWidget(cbDailyRate, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(sgModify, 1);
    layout->addLayout(buttons);
    resize(760, 520);

    // editingFinished and activated come only from the user, not from setText or setCurrentIndex,
    // so the write-backs in ShowFields do not re-run these slots.
    connect(eCurrencyRate, &QLineEdit::editingFinished, this, &TfModifyPrices::eCurrencyRateExit);
    connect(cbCurrencyCode, &QComboBox::activated, this, &TfModifyPrices::cbCurrencyCodeExit);
    connect(eProfit, &QLineEdit::editingFinished, this, &TfModifyPrices::eProfitExit);
    connect(eDecimals, &QLineEdit::editingFinished, this, &TfModifyPrices::eDecimalsExit);
    // cellChanged does fire on programmatic setText, so every write into the grid happens under a
    // QSignalBlocker.
    connect(sgModify, &QTableWidget::cellChanged, this, &TfModifyPrices::sgModifySetEditText);
    connect(bOK, &QPushButton::clicked, this, &TfModifyPrices::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfModifyPrices::FormCreate() {
    cbCurrencyCode->clear();
    // The currency is shown by finding its text in this list; a currency missing from it gives
    // index -1, an empty combo.
    for (const char* code : {"EUR", "HRK", "HUF", "RON", "RSD", "UAH"})
        cbCurrencyCode->addItem(QString::fromLatin1(code));
    sgModify->setColumnCount(colCount);
    // Outside maintenance mode the new prices only follow the settings; in it column 4 takes typed prices.
    sgModify->setEditTriggers(form_.NewPricesEditable() ? QAbstractItemView::AllEditTriggers
                                                        : QAbstractItemView::NoEditTriggers);
    sgModify->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgModify->verticalHeader()->setVisible(false);
    sgModify->setColumnHidden(colId, true);
    // Header captions come from the comma-separated parts fields resource; an index past its end
    // gives an empty caption instead of an out-of-range read. The hidden id column takes an empty
    // caption.
    const std::vector<std::string> captions = SplitDelimited(ResStr("common", "scappartsfields"), ',');
    const auto caption = [&](std::size_t i) { return i < captions.size() ? Qs(captions[i]) : QString(); };
    sgModify->setHorizontalHeaderLabels({QString(), caption(0), caption(6), caption(3), caption(4)});
    sgModify->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
    // The number columns as wide as their headers and prices, in either language.
    for (int c : {colArticle, colBase, colNewPrice})
        sgModify->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

void TfModifyPrices::FillGrid() {
    // Blocks cellChanged while rows are written, so building the grid does not run
    // sgModifySetEditText for each new-price cell.
    const QSignalBlocker blocker(sgModify);
    const auto& rows = form_.Rows();
    sgModify->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i);
        const QString cells[colCount] = {QString::number(rows[i].Id), Qs(rows[i].Name),
                                         Qs(rows[i].ArticleNumber), Qs(form_.BasePriceText(i)),
                                         Qs(form_.NewPriceText(i))};
        for (int c = 0; c < colCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Only the new-price column may be edited; whether it can be edited at all depends on
            // the edit triggers set in FormCreate.
            if (c != colNewPrice)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == colBase || c == colNewPrice)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            sgModify->setItem(r, c, item);
        }
    }
}

void TfModifyPrices::FormShow() {
    if (applyLanguage_)
        applyLanguage_(*this);
}

void TfModifyPrices::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show the program starts applies the language; a spontaneous show from the window
    // system, such as a restore from minimized, skips it.
    if (!event->spontaneous())
        FormShow();
}

// Copies every field into the form, not just the one that changed, so the form always reacts to
// everything on screen.
void TfModifyPrices::TakeFields() {
    PriceSettingsForm::Fields& f = form_.Texts();
    f.Currency = cbCurrencyCode->currentText().toStdString();
    f.Rate = eCurrencyRate->text().toStdString();
    f.Profit = eProfit->text().toStdString();
    f.Decimals = eDecimals->text().toStdString();
}

void TfModifyPrices::ShowFields() {
    const PriceSettingsForm::Fields& f = form_.Texts();
    const QSignalBlocker b1(cbCurrencyCode), b2(eCurrencyRate), b3(eProfit), b4(eDecimals);
    cbCurrencyCode->setCurrentIndex(cbCurrencyCode->findText(Qs(f.Currency)));
    eCurrencyRate->setText(Qs(f.Rate));
    eProfit->setText(Qs(f.Profit));
    eDecimals->setText(Qs(f.Decimals));
    // Valid-from and the hidden daily-rate flag come from the form's result, not from typed texts;
    // the dialog never edits them.
    const PriceSettings loaded = form_.Result();
    eValidFrom->setText(Qs(loaded.RateFrom));
    cbDailyRate->setChecked(loaded.DailyRate);
}

void TfModifyPrices::ShowNewPrices() {
    const QSignalBlocker blocker(sgModify);
    // Holds the content-sized columns so that rewriting every new price measures each column once,
    // not once per cell.
    const ContentColumnsHeld held(*sgModify->horizontalHeader());
    for (int r = 0; r < sgModify->rowCount(); ++r)
        if (QTableWidgetItem* item = sgModify->item(r, colNewPrice))
            item->setText(Qs(form_.NewPriceText(static_cast<std::size_t>(r))));
}

// Each exit handler runs the same four steps with its own form reaction; the form may rewrite
// other fields and every new price in answer to the one that changed.
void TfModifyPrices::eCurrencyRateExit() {
    TakeFields();
    form_.CurrencyRateExit();
    ShowFields();
    ShowNewPrices();
}

void TfModifyPrices::cbCurrencyCodeExit() {
    TakeFields();
    form_.CurrencyCodeExit();
    ShowFields();
    ShowNewPrices();
}

void TfModifyPrices::eProfitExit() {
    TakeFields();
    form_.ProfitExit();
    ShowFields();
    ShowNewPrices();
}

void TfModifyPrices::eDecimalsExit() {
    TakeFields();
    form_.DecimalsExit();
    ShowFields();
    ShowNewPrices();
}

// The typed text goes to the form, which may rewrite it; writing the form's text back under the
// blocker keeps this slot from running again. Other columns and rows without an item are ignored.
void TfModifyPrices::sgModifySetEditText(int row, int column) {
    if (column != colNewPrice || row < 0)
        return;
    QTableWidgetItem* item = sgModify->item(row, column);
    if (!item)
        return;
    form_.SetNewPriceText(static_cast<std::size_t>(row), item->text().toStdString());
    const QSignalBlocker blocker(sgModify);
    item->setText(Qs(form_.NewPriceText(static_cast<std::size_t>(row))));
}

// Any setting other than the first three maps to the decimals label. A trailing colon is cut so
// the caption reads well inside a message; for example, "Decimals:" becomes "Decimals".
std::string TfModifyPrices::FieldCaption(PriceSetting setting) const {
    const QLabel* label = setting == PriceSetting::Currency ? lCurrencyCode
                          : setting == PriceSetting::Rate   ? lCurrencyRate
                          : setting == PriceSetting::Profit ? lProfit
                                                            : lDecimals;
    QString caption = label->text();
    if (caption.endsWith(':'))
        caption.chop(1);
    return caption.toStdString();
}

QWidget* TfModifyPrices::FieldControl(PriceSetting setting) const {
    switch (setting) {
    case PriceSetting::Currency:
        return cbCurrencyCode;
    case PriceSetting::Rate:
        return eCurrencyRate;
    case PriceSetting::Profit:
        return eProfit;
    case PriceSetting::Decimals:
        // Decimals breaks to the return after the switch, which also covers any value outside the
        // cases.
        break;
    }
    return eDecimals;
}

void TfModifyPrices::ShowForm() {
    ShowFields();
    ShowNewPrices();
}

// Reads every field itself, so text typed without leaving its field still counts; ShowForm then
// puts the prepared values on screen before they are checked.
void TfModifyPrices::bOKClick() {
    TakeFields();
    form_.PrepareToStore();
    ShowForm();
    // A range error keeps the dialog open with focus on that field, and OnApply is not called.
    if (const std::optional<PriceSetting> field = form_.FieldOutOfRange()) {
        ui_.showError(Qs(Format(ResStr("common", "serrvalueoutofrange"),
                                {FieldCaption(*field), form_.TypedText(*field), 0,
                                 static_cast<std::int64_t>(PriceSettingMax(*field))},
                                form_.Locale())));
        FieldControl(*field)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Without OnApply, OK simply accepts; with it, a false result leaves the dialog open for
    // another try.
    if (!OnApply || OnApply())
        accept();
}

} // namespace fluvora
