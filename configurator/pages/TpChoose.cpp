/*
 * Builds the chimney-type choice page from two frames and a column of orange panel buttons. Each
 * frame holds one hidden picture label per model, and every button starts hidden and disabled.
 * Buttons are stored in buttons_ in ChooseButton order, so Button and ButtonOf convert between
 * enum values and widgets by index. PictureModel maps a button to a model name, and Picture and
 * MarketingPicture look up that model's labels. resizeEvent keeps the picture columns at both
 * edges and centres the buttons between them.
 */
#include "configurator/pages/TpChoose.h"

#include <QResizeEvent>

#include <cstring>

namespace fluvora {

namespace {

// Button object names indexed by ChooseButton value; Button and ButtonOf cast between the enum and
// this index, so the two orders must agree.
constexpr std::array<const char*, kChooseButtonCount> kButtonNames{
    "btnQRV", "btnQRVB", "btnRNOXD", "btnQV", "btnNV", "btnNVQ", "btnNVQF1", "btnDouble"};
// The buttons' colour at design time (orange).
const QColor kButtonColour(235, 110, 0);

} // namespace

TpChoose::TpChoose(QWidget* parent) : TPage("pChoose", parent) {
    pChimneyPictures = Make<QFrame>("pChimneyPictures");
    pMarketingPictures = Make<QFrame>("pMarketingPictures");
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        QString suffix = QString::fromLatin1(kModels[i]);
        // Object names use the capitalised form, e.g. iChimneyPictureDouble, while kModels and
        // every lookup keep the lower-case "double".
        if (suffix == "double")
            suffix = "Double";
        iChimneyPicture[i] = new QLabel(pChimneyPictures);
        iChimneyPicture[i]->setObjectName("iChimneyPicture" + suffix);
        iMarketingPicture[i] = new QLabel(pMarketingPictures);
        iMarketingPicture[i]->setObjectName("iMarketingPicture" + suffix);
        for (QLabel* l : {iChimneyPicture[i], iMarketingPicture[i]}) {
            l->setScaledContents(true);
            l->hide();
        }
    }
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(20);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto* b = new TPanelAsButton(QString::fromLatin1(kButtonNames[i]), this);
        b->setFont(f);
        b->setAutoFillBackground(true);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Window, kButtonColour);
        b->setPalette(pal);
        // Every button starts at the first top; of them, only btnDouble is moved below, to
        // kLastButtonTop.
        b->setGeometry(0, kFirstButtonTop, kButtonWidth, kButtonHeight);
        b->setEnabled(false);
        b->hide();
        buttons_[i] = b;
    }
    btnQRV = buttons_[0];
    btnQRVB = buttons_[1];
    btnRNOXD = buttons_[2];
    btnQV = buttons_[3];
    btnNV = buttons_[4];
    btnNVQ = buttons_[5];
    btnNVQF1 = buttons_[6];
    btnDouble = buttons_[7];
    btnDouble->move(btnDouble->x(), kLastButtonTop);
    resize(1024, 690);
}

// A linear, case-sensitive search of kModels; an unknown name gives nullptr, so callers must check
// the result.
QLabel* TpChoose::Picture(const char* model) const {
    for (std::size_t i = 0; i < kModels.size(); ++i)
        if (std::strcmp(kModels[i], model) == 0)
            return iChimneyPicture[i];
    return nullptr;
}

QLabel* TpChoose::MarketingPicture(const char* model) const {
    for (std::size_t i = 0; i < kModels.size(); ++i)
        if (std::strcmp(kModels[i], model) == 0)
            return iMarketingPicture[i];
    return nullptr;
}

// No bounds check: the enum value is used directly as the index.
TPanelAsButton* TpChoose::Button(ChooseButton b) const {
    return buttons_[static_cast<std::size_t>(b)];
}

std::optional<ChooseButton> TpChoose::ButtonOf(const QObject* widget) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == widget)
            return static_cast<ChooseButton>(i);
    return std::nullopt;
}

// The return after the switch is reached only for a value outside the enumerators, which falls
// back to the QRV pictures.
const char* TpChoose::PictureModel(ChooseButton b) {
    switch (b) {
    case ChooseButton::QRV:
    case ChooseButton::QRVB:
        return "QRV";
    case ChooseButton::RNOXD:
        return "RNOXD";
    case ChooseButton::QV:
        return "QV";
    case ChooseButton::NV:
        return "NV";
    case ChooseButton::NVQ:
        return "NVQ";
    case ChooseButton::NVQF1:
        return "NVQF1";
    case ChooseButton::Double:
        return "double";
    }
    return "QRV";
}

void TpChoose::resizeEvent(QResizeEvent* event) {
    TPage::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The chimney pictures fill a column on the left, the marketing pictures one aligned to the right; the
    // buttons stand in the middle of the space between them (their tops belong to the type layout).
    pChimneyPictures->setGeometry(0, 0, kChimneyPicturesWidth, h);
    pMarketingPictures->setGeometry(w - kMarketingPicturesWidth, 0, kMarketingPicturesWidth, h);
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        // Every picture label fills its whole frame, stacked on the others of that frame.
        iChimneyPicture[i]->setGeometry(pChimneyPictures->rect());
        iMarketingPicture[i]->setGeometry(pMarketingPictures->rect());
    }
    // At the constructed width of 1024, space is 1024 - 159 - 448 = 417 and left is 159 + (417 -
    // 180) / 2 = 277; when the space is narrower than a button, the max keeps the buttons flush at
    // 159.
    const int space = w - kChimneyPicturesWidth - kMarketingPicturesWidth;
    const int left = kChimneyPicturesWidth + std::max(0, (space - kButtonWidth) / 2);
    for (TPanelAsButton* b : buttons_)
        b->move(left, b->y());
}

} // namespace fluvora
