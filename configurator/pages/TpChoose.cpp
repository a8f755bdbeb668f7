#include "configurator/pages/TpChoose.h"

#include <cstring>

namespace fluvora {

TpChoose::TpChoose(QWidget* parent) : TPage("pChoose", parent) {
    for (std::size_t i = 0; i < kModels.size(); ++i) {
        QString suffix = QString::fromLatin1(kModels[i]);
        if (suffix == "double")
            suffix = "Double";
        iChimneyPicture[i] = Make<QLabel>("iChimneyPicture" + suffix);
        iMarketingPicture[i] = Make<QLabel>("iMarketingPicture" + suffix);
        iChimneyPicture[i]->setScaledContents(true);
        iMarketingPicture[i]->setScaledContents(true);
        iChimneyPicture[i]->hide();
        iMarketingPicture[i]->hide();
    }
}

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
