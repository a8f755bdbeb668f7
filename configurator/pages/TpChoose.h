#pragma once
// The chimney-type choice page pChoose: a picture and a marketing picture per chimney model.
#include "common/qt/TPage.h"

#include <QLabel>

#include <array>

namespace fluvora {

class TpChoose : public TPage {
    Q_OBJECT
public:
    explicit TpChoose(QWidget* parent);
    // Model names in the order of the pictures below: QV, QRV, RNOXD, NV, NVQ, NVQF1, double.
    static constexpr std::array<const char*, 7> kModels{"QV", "QRV", "RNOXD", "NV", "NVQ", "NVQF1", "double"};
    std::array<QLabel*, 7> iChimneyPicture{};   // iChimneyPictureQV ... iChimneyPictureDouble
    std::array<QLabel*, 7> iMarketingPicture{}; // iMarketingPictureQV ... iMarketingPictureDouble
    QLabel* Picture(const char* model) const;
    QLabel* MarketingPicture(const char* model) const;
};

} // namespace fluvora
