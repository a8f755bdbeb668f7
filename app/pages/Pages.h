#pragma once
// The pages of the main window's notebook nbUI. Each page holds its controls under their names; the
// editors, the grid, the choice page and the printing page fill in the rest of their controls.
#include "common/qt/PanelAsButton.h"
#include "common/qt/TPage.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <array>

namespace fluvora {

// Logo strip shown behind everything else; never made the current page.
class TpDummy : public TPage {
    Q_OBJECT
public:
    explicit TpDummy(QWidget* parent);
    QLabel* iChimneyLogo;
    QLabel* lDummyTitle; // hidden title
};

class TpOffersChimneys : public TPage {
    Q_OBJECT
public:
    explicit TpOffersChimneys(QWidget* parent);
    QToolButton* bOCVendor;
    QToolButton* bOCParts;
    QToolButton* bOCPrice;
    QToolButton* bOCLists;
    QComboBox* cbOCBetonCover;
};

class TpChimneysParts : public TPage {
    Q_OBJECT
public:
    explicit TpChimneysParts(QWidget* parent);
};

class TpPrinting : public TPage {
    Q_OBJECT
public:
    explicit TpPrinting(QWidget* parent);
    TPanelAsButton* bPRPartlistWPrices;
};

// The chimney-type choice page: a picture and a marketing picture per chimney model.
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
