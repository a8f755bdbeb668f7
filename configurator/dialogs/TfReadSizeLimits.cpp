/*
 * Builds the height-range dialog in code and wires each height edit's editingFinished to a snap
 * and OK to a range check. The heights stay as text in the edits until OK. OK parses both in the
 * dialog's NumberLocale and asks CheckBatchRange about them. Only when nothing is refused does it
 * store them and accept. The locale and UiServices are held by reference, so both must outlive the
 * dialog.
 */
#include "configurator/dialogs/TfReadSizeLimits.h"

#include "common/core/NumberText.h"
#include "common/qt/CommonText.h"
#include "common/qt/UiServices.h"
#include "configurator/prices/BasicChimneyBatch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace fluvora {

TfReadSizeLimits::TfReadSizeLimits(const NumberLocale& locale, UiServices& ui, QWidget* parent)
    : QDialog(parent), locale_(locale), ui_(ui) {
    setObjectName("fReadSizeLimits");
    setWindowTitle(QString::fromUtf8("Mérethatárok bekérése"));

    mWarning = new QPlainTextEdit(this);
    mWarning->setObjectName("mWarning");
    mWarning->setReadOnly(true);
    mWarning->setPlainText(
        QString::fromUtf8("Figyelem !\nA funkció törli az összes meglévő ajánlatot és kéményt !"));
    // The palette is copied, its Base role (the background behind the text) is turned yellow, and
    // the copy is set back, so only this edit shows the warning colour.
    QPalette warning = mWarning->palette();
    warning.setColor(QPalette::Base, Qt::yellow);
    mWarning->setPalette(warning);
    mWarning->setFixedHeight(56);
    lSizeLimits = new QLabel(QString::fromUtf8("Kémények generálandók az alábbi mérethatárok között"), this);
    lSizeLimits->setObjectName("lSizeLimits");
    // The edits start at 5 and 12. OK parses whatever text they hold at that moment, so these
    // defaults are taken as they are if the user types nothing.
    eSizeFrom = new QLineEdit(QStringLiteral("5"), this);
    eSizeFrom->setObjectName("eSizeFrom");
    lSizeSeparator = new QLabel(QStringLiteral("-"), this);
    lSizeSeparator->setObjectName("lSizeSeparator");
    eSizeTill = new QLineEdit(QStringLiteral("12"), this);
    eSizeTill->setObjectName("eSizeTill");
    bOK = new QPushButton(QString::fromUtf8("&Rendben"), this);
    bOK->setObjectName("bOK");
    // As the default button, OK is the one a dialog presses for Enter, so Enter ends in bOKClick
    // and its range check like a click.
    bOK->setDefault(true);
    bCancel = new QPushButton(QString::fromUtf8("&Mégsem"), this);
    bCancel->setObjectName("bCancel");

    auto* sizes = new QHBoxLayout;
    sizes->addWidget(eSizeFrom);
    sizes->addWidget(lSizeSeparator);
    sizes->addWidget(eSizeTill);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mWarning);
    layout->addWidget(lSizeLimits);
    layout->addLayout(sizes);
    layout->addLayout(buttons);

    connect(eSizeFrom, &QLineEdit::editingFinished, this, &TfReadSizeLimits::eSizeFromExit);
    connect(eSizeTill, &QLineEdit::editingFinished, this, &TfReadSizeLimits::eSizeTillExit);
    connect(bOK, &QPushButton::clicked, this, &TfReadSizeLimits::bOKClick);
    // Cancel only rejects. The stored heights are not touched, so after Cancel they still read -1.
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Writes back what SnapHeightToThirds makes of the edit's text, reading and writing in the
// dialog's locale. setText does not emit editingFinished, so the snap does not call itself again.
void TfReadSizeLimits::Snap(QLineEdit* edit) {
    edit->setText(QString::fromStdString(SnapHeightToThirds(edit->text().toStdString(), locale_)));
}

void TfReadSizeLimits::eSizeFromExit() {
    Snap(eSizeFrom);
}

void TfReadSizeLimits::eSizeTillExit() {
    Snap(eSizeTill);
}

void TfReadSizeLimits::bOKClick() {
    // Both heights are parsed and checked together, because CheckBatchRange judges the pair. This
    // method only maps its verdict to a message.
    const double from = StrToAmount(eSizeFrom->text().toStdString(), locale_);
    const double till = StrToAmount(eSizeTill->text().toStdString(), locale_);
    // Each refusal shows its message and returns before accept(). The dialog stays open and the
    // stored heights keep their old values. Only None falls through.
    switch (CheckBatchRange(from, till)) {
    case BatchRangeRefusal::None:
        break;
    case BatchRangeRefusal::NotAboveZero:
        ui_.showError(CommonText("serrbatchheightnotpositive"));
        return;
    case BatchRangeRefusal::TooHigh:
        ui_.showError(CommonText("serrchimneytoohigh"));
        return;
    }
    // The heights are stored only after the check passed, so BatchHeightFrom and BatchHeightTill
    // read -1 after Cancel or after a refusal.
    batchHeightFrom_ = from;
    batchHeightTill_ = till;
    accept();
}

} // namespace fluvora
