/*
 * Builds the notebook pages, each named through its TPage base and filled with controls made
 * through Make and MakeButton. TpChoose keeps two label arrays indexed like kModels, and its two
 * lookups turn a model name into the matching label.
 */
#include "app/pages/Pages.h"

#include <QVBoxLayout>

#include <cstring>

namespace fluvora {

// The logo sits at top centre, and the stretch beneath keeps it there as the page grows.
TpDummy::TpDummy(QWidget* parent) : TPage("pDummy", parent) {
    iChimneyLogo = Make<QLabel>("iChimneyLogo");
    iChimneyLogo->setAlignment(Qt::AlignCenter);
    lDummyTitle = Make<QLabel>("lDummyTitle");
    lDummyTitle->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(iChimneyLogo, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addStretch();
}

TpOffersChimneys::TpOffersChimneys(QWidget* parent) : TPage("pOffersChimneys", parent) {
    bOCVendor = MakeButton("bOCVendor", "Vendor");
    bOCParts = MakeButton("bOCParts", "Parts");
    bOCPrice = MakeButton("bOCPrice", "Price");
    bOCLists = MakeButton("bOCLists", "Lists");
    cbOCBetonCover = Make<QComboBox>("cbOCBetonCover");
}

TpChimneysParts::TpChimneysParts(QWidget* parent) : TPage("pChimneysParts", parent) {}

TpPrinting::TpPrinting(QWidget* parent) : TPage("pPrinting", parent) {
    bPRPartlistWPrices = new TPanelAsButton("bPRPartlistWPrices", this);
}

TpChoose::TpChoose(QWidget* parent) : TPage("pChoose", parent) {
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        QString suffix = QString::fromLatin1(kModels[i]);
        // Only "double" is capitalized for the object name, giving iChimneyPictureDouble beside
        // iChimneyPictureQV.
        if (suffix == "double")
            suffix = "Double";
        iChimneyPicture[i] = Make<QLabel>("iChimneyPicture" + suffix);
        iMarketingPicture[i] = Make<QLabel>("iMarketingPicture" + suffix);
        // The pictures scale to their labels and stay hidden until something shows them.
        iChimneyPicture[i]->setScaledContents(true);
        iMarketingPicture[i]->setScaledContents(true);
        iChimneyPicture[i]->hide();
        iMarketingPicture[i]->hide();
    }
}

// The model name must match exactly and case-sensitively: "double" finds the last pair, while
// "Double" or an unknown name gives nullptr.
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

} // namespace fluvora
