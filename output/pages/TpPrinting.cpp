/*
 * Builds the printing page's widgets: a main panel stacks a caption strip, an input panel holding
 * four absolutely placed panel buttons and a bottom strip with the Back button. The buttons come
 * from the Designs table, and buttons_ and pictures_ are filled in the same order, so the
 * PrintingPageButton value is the index into both. Button, Picture and ButtonOf map between that
 * enum and the widgets, and LoadPictures sets the images after construction.
 */
#include "output/pages/TpPrinting.h"

#include "common/qt/Pictures.h"

#include <QPixmap>
#include <QVBoxLayout>

namespace fluvora {

namespace {

// One row per button, in PrintingPageButton order; top is the y position inside pPRInput, and
// pictureName forms the object names of the button's picture panel and label.
struct ButtonDesign {
    const char* name;
    int top;
    const char* caption;
    QColor colour;
    const char* pictureName;
};

// Colours as designed: money green, red FF green AC blue 62, sky blue, red E8 green B5 blue E7.
const std::array<ButtonDesign, 4>& Designs() {
    // A function-local static is built once, on the first call.
    static const std::array<ButtonDesign, 4> designs{{
        {"bPROffer", 64, "Printing offer", QColor(0xC0, 0xDC, 0xC0), "Offer"},
        {"bPROfferWODiscount", 184, "Printing offer without discount", QColor(0xFF, 0xAC, 0x62),
         "OfferWODiscount"},
        {"bPRPartlist", 304, "Printing partlist", QColor(0xA6, 0xCA, 0xF0), "Partlist"},
        {"bPRPartlistWPrices", 424, "Printing partlist with prices", QColor(0xE8, 0xB5, 0xE7),
         "PartlistWPrices"},
    }};
    return designs;
}

// The parent takes ownership through Qt's parent-child tree, so the panel is deleted with it.
QFrame* Panel(QWidget* parent, const char* name) {
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    return p;
}

} // namespace

TpPrinting::TpPrinting(QWidget* parent) : TPage("pPrinting", parent) {
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pPRMain = Panel(this, "pPRMain");
    pageLayout->addWidget(pPRMain);
    auto* mainLayout = new QVBoxLayout(pPRMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);

    // A captioned panel: the page's title on a raised strip.
    pPRCaption = new QLabel("Printing", pPRMain);
    pPRCaption->setObjectName("pPRCaption");
    pPRCaption->setFixedHeight(36);
    pPRCaption->setFrameShape(QFrame::Panel);
    pPRCaption->setFrameShadow(QFrame::Raised);
    pPRCaption->setAlignment(Qt::AlignCenter);
    QFont captionFont = pPRCaption->font();
    captionFont.setPixelSize(20);
    pPRCaption->setFont(captionFont);

    pPRInput = Panel(pPRMain, "pPRInput");
    QFont buttonFont = font();
    buttonFont.setBold(true);
    buttonFont.setPixelSize(18);
    // For i = 1 this builds "bPROfferWODiscount" at y 184, with picture panel
    // "pPROfferWODiscountPicture" and label "iPROfferWODiscount".
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonDesign& d = Designs()[i];
        auto* b = new TPanelAsButton(QString::fromLatin1(d.name), pPRInput);
        // The tops 64, 184, 304 and 424 are 120 apart, so the 95-high buttons leave 25 pixels
        // between them.
        b->setGeometry(180, d.top, 640, 95);
        b->setFont(buttonFont);
        b->setCaption(QString::fromUtf8(d.caption));
        b->setAutoFillBackground(true);
        QPalette palette = b->palette();
        palette.setColor(QPalette::Window, d.colour);
        b->setPalette(palette);
        ButtonPicture& picture = pictures_[i];
        picture.panel = Panel(b, QByteArray("pPR").append(d.pictureName).append("Picture").constData());
        // The 58 x 56 panel sits 19 pixels down in the 95-high button and frames the 48 x 48 label
        // placed at (4, 4).
        picture.panel->setGeometry(15, 19, 58, 56);
        picture.panel->setFrameShape(QFrame::NoFrame);
        picture.image = new QLabel(picture.panel);
        picture.image->setObjectName(QByteArray("iPR").append(d.pictureName));
        picture.image->setGeometry(4, 4, 48, 48);
        // A click on the picture is a click on its button.
        picture.panel->setAttribute(Qt::WA_TransparentForMouseEvents);
        buttons_[i] = b;
    }
    // The named members alias the array entries, so both reach the same widgets.
    bPROffer = buttons_[0];
    bPROfferWODiscount = buttons_[1];
    bPRPartlist = buttons_[2];
    bPRPartlistWPrices = buttons_[3];

    pPRButton = Panel(pPRMain, "pPRButton");
    pPRButton->setFixedHeight(36);
    bPRCancel = new QPushButton("Back", pPRButton);
    bPRCancel->setObjectName("bPRCancel");
    bPRCancel->setGeometry(441, 6, 91, 25);

    mainLayout->addWidget(pPRCaption);
    // Stretch 1 gives pPRInput all the height left over by the two fixed 36-pixel strips.
    mainLayout->addWidget(pPRInput, 1);
    mainLayout->addWidget(pPRButton);
}

// The enum value is used directly as the array index.
const TpPrinting::ButtonPicture& TpPrinting::Picture(PrintingPageButton button) const {
    return pictures_[static_cast<std::size_t>(button)];
}

TPanelAsButton* TpPrinting::Button(PrintingPageButton button) const {
    return buttons_[static_cast<std::size_t>(button)];
}

// A null sender or any widget other than the four buttons yields nullopt.
std::optional<PrintingPageButton> TpPrinting::ButtonOf(const QObject* sender) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (sender != nullptr && sender == buttons_[i])
            return static_cast<PrintingPageButton>(i);
    return std::nullopt;
}

void TpPrinting::LoadPictures(const PictureResources& pictures) {
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        QPixmap pixmap;
        // A picture that fails to load leaves its label unchanged; kPictureNames[i] belongs to
        // button i.
        if (LoadGraphicFromResource(pixmap, pictures, QString::fromLatin1(kPictureNames[i])))
            pictures_[i].image->setPixmap(pixmap);
    }
}

} // namespace fluvora
