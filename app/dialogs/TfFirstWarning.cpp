/*
 * Shows the start-up warning dialog: a logo, a red warning text, a "no more" check box and OK. It
 * keeps the work dataset and the UI services, and copies the language and locale from the state at
 * construction. The captions come from the language file on each non-spontaneous show. Each toggle
 * of the check box writes the INFO table's INITIALWARNING flag at once, inside a transaction; a
 * failed update is reported with the statement and the dataset's reply.
 */
#include "app/dialogs/TfFirstWarning.h"

#include "app/MainWindow.h"
#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"
#include "common/core/ValueDomains.h"
#include "common/db/Dataset.h"
#include "common/db/Transactions.h"
#include "common/lang/LanguageText.h"
#include "common/qt/UiServices.h"
#include "common/state/AppState.h"

#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>

namespace fluvora {

TfFirstWarning::TfFirstWarning(Dataset& dsWrk3, UiServices& ui, const AppState& state, QWidget* parent)
    : QDialog(parent), dsWrk3_(dsWrk3), ui_(ui), language_(state.settings.CurrentLanguage),
      locale_(state.locale) {
    setObjectName("fFirstWarning");
    setWindowTitle("Warning");
    auto* layout = new QVBoxLayout(this);
    imgLogo = new QLabel(this);
    imgLogo->setObjectName("imgLogo");
    imgLogo->setAlignment(Qt::AlignCenter);
    lWarningText = new QLabel(this);
    lWarningText->setObjectName("lWarningText");
    lWarningText->setAlignment(Qt::AlignCenter);
    lWarningText->setWordWrap(true);
    QFont large = lWarningText->font();
    large.setPixelSize(20);
    lWarningText->setFont(large);
    QPalette red = lWarningText->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lWarningText->setPalette(red);
    lWarningText->setText(
        "This program calculates prices for KAVEN chimney systems. It does not check the details you "
        "enter, and KAVEN takes no responsibility for any damage resulting from incorrect data.");
    cbNoMore = new QCheckBox("This message will no longer appear", this);
    cbNoMore->setObjectName("cbNoMore");
    bOK = new QPushButton("OK", this);
    bOK->setObjectName("bOK");
    bOK->setDefault(true);
    // The explicit element type is needed because a braced list of differently typed pointers
    // cannot be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{imgLogo, lWarningText, cbNoMore, bOK})
        layout->addWidget(w);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    // toggled fires in both directions, so the stored flag follows the box. Nothing is written
    // until the user changes the box.
    connect(cbNoMore, &QCheckBox::toggled, this, &TfFirstWarning::cbNoMoreChange);

    // Backslashes in the resource path become "/", which QPixmap::load accepts on every platform.
    std::string logo = ResStr("common", "spichorizontallogo");
    for (char& c : logo)
        if (c == '\\')
            c = '/';
    QPixmap pix;
    // If the file cannot be loaded, the logo label stays empty.
    if (pix.load(QString::fromStdString(logo)))
        imgLogo->setPixmap(pix);
}

void TfFirstWarning::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfFirstWarning::FormShow() {
    try {
        TfMain::LoadLanguageToForm(LanguageFileName(language_), *this);
    } catch (const std::exception&) {
        // An unreadable language file leaves the built-in captions.
    }
}

void TfFirstWarning::cbNoMoreChange(bool checked) {
    try {
        TransactionGuard transaction(dsWrk3_);
        dsWrk3_.SetSQL(
            FormatSQL("Update INFO set INITIALWARNING = %s", {QuoteWith(BoolToFlag(!checked), "'")}));
        dsWrk3_.Execute();
        // Commit is reached only after Execute returns without an exception.
        transaction.Commit();
    } catch (const std::exception&) {
        ui_.showError(QString::fromStdString(
            Format(ResStr("common", "serrdbupdate"), {dsWrk3_.SQL(), dsWrk3_.ReturnText()}, locale_)));
    }
}

} // namespace fluvora
