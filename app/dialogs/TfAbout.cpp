/*
 * Builds the about dialog in code: a white panel with the logo, title and version, last price
 * refresh, notice and contact line, and a centred OK button below it. The constructor lays out the
 * widgets and loads the logo. InitForm must run before the dialog is shown, because it queries the
 * database for the refresh date and picks the Hungarian or English texts. The first
 * non-spontaneous show then loads the captions of the current language file.
 */
#include "app/dialogs/TfAbout.h"

#include "app/MainWindow.h"
#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Dataset.h"
#include "common/lang/LanguageText.h"
#include "common/qt/Pictures.h"
#include "common/state/AppState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>

namespace fluvora {

namespace {

// The notice and the contact line are part of the dialog, in the two languages it knows.
constexpr const char* kDisclaimerHu =
    "© KAVEN. Minden jog fenntartva. A program a KAVEN kéményrendszerek árait számítja; a megadott adatok "
    "helyességét nem ellenőrzi, a hibás adatokból eredő károkért a gyártó nem vállal felelősséget.";
// InitForm picks this text and the English contact line for every language except Hungarian.
constexpr const char* kDisclaimerEn =
    "© KAVEN. All rights reserved. The program calculates prices for KAVEN chimney systems; it does not "
    "check "
    "the data entered, and the maker takes no responsibility for damage resulting from incorrect data.";
constexpr const char* kSupportHu = "Kapcsolat: Kovács Anna, support@kaven.example";
constexpr const char* kSupportEn = "Contact: Anna Kovacs, support@kaven.example";

// The label is owned by parent, so Qt deletes it together with the parent; the name is its widget
// name on the form.
QLabel* Label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TfAbout::TfAbout(const PictureResources& pictures, QWidget* parent) : QDialog(parent) {
    setObjectName("fAbout");
    setWindowTitle("About");
    // Gives the dialog only a title and a close button, with no minimise or maximise; on Windows
    // the last hint gives it a fixed-size border.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    pMain = new QWidget(this);
    pMain->setObjectName("pMain");
    // Without auto-fill the panel would not paint the white Window colour set below.
    pMain->setAutoFillBackground(true);
    QPalette white = pMain->palette();
    white.setColor(QPalette::Window, Qt::white);
    pMain->setPalette(white);
    auto* main = new QVBoxLayout(pMain);
    imgLogo = Label(pMain, "imgLogo");
    imgLogo->setAlignment(Qt::AlignCenter);
    lAppName = Label(pMain, "lAppName");
    lAppName->setAlignment(Qt::AlignCenter);
    // Copying the label's font keeps its family and changes only the pixel size.
    QFont large = lAppName->font();
    large.setPixelSize(22);
    lAppName->setFont(large);
    lLastPriceRefresh = Label(pMain, "lLastPriceRefresh");
    lDisclaimer = Label(pMain, "lDisclaimer");
    QFont bold = lDisclaimer->font();
    bold.setBold(true);
    lDisclaimer->setFont(bold);
    lDisclaimer->setWordWrap(true);
    // The fixed width gives word wrap a definite line length; without it the wrapped text would
    // follow the layout's width.
    lDisclaimer->setFixedWidth(420);
    lSupport = Label(pMain, "lSupport");
    for (QLabel* l : {imgLogo, lAppName, lLastPriceRefresh, lDisclaimer, lSupport})
        main->addWidget(l);
    layout->addWidget(pMain);

    auto* buttons = new QHBoxLayout();
    // Stretches on both sides centre the button.
    buttons->addStretch();
    bOK = new QPushButton("OK", this);
    bOK->setObjectName("bOK");
    bOK->setDefault(true);
    buttons->addWidget(bOK);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);

    QPixmap logo;
    // If the picture cannot be loaded, the logo label stays empty.
    if (LoadGraphicFromResource(logo, pictures, "prnlogo"))
        imgLogo->setPixmap(logo);
}

void TfAbout::InitForm(Dataset& dsCom, const AppState& state) {
    // Kept for FormShow, which runs later, when the dialog is shown.
    language_ = state.settings.CurrentLanguage;
    lAppName->setText(QString::fromStdString(
        Format("%s\n%s", {ResStr("common", "scapapptitle"), ResStr("common", "scapversion")}, state.locale)));
    {
        DatasetCloser closer(dsCom);
        dsCom.SetSQL("SELECT utolsoarfrissites FROM info");
        dsCom.Open();
        lLastPriceRefresh->setText(
            QString::fromStdString(Format(ResStr("common", "scapaboutlastpricerefresh"),
                                          {dsCom.FieldByName("utolsoarfrissites").AsText()}, state.locale)));
    }
    // The match ignores ASCII case.
    const bool magyar = EqualsIgnoreAsciiCase(state.settings.CurrentLanguage, "Magyar");
    lDisclaimer->setText(QString::fromUtf8(magyar ? kDisclaimerHu : kDisclaimerEn));
    lSupport->setText(QString::fromUtf8(magyar ? kSupportHu : kSupportEn));
}

void TfAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Only a show made by the program loads the captions.
    if (!event->spontaneous())
        FormShow();
}

void TfAbout::FormShow() {
    try {
        // Any std::exception from reading the file is caught here.
        TfMain::LoadLanguageToForm(LanguageFileName(language_), *this);
    } catch (const std::exception&) {
        // An unreadable language file leaves the built-in captions.
    }
}

} // namespace fluvora
