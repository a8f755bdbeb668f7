#pragma once
// The chimney-type choice page pChoose: eight panel buttons (one per type of the catalogue and one for the
// double chimney) between the chimney pictures on the left and the marketing pictures on the right.
#include "common/qt/PanelAsButton.h"
#include "common/qt/TPage.h"
#include "configurator/options/ChooseSlots.h"

#include <QFrame>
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

    // Designed places: the first button's top and the last button's top; every button is 180 x 48.
    static constexpr int kFirstButtonTop = 72;
    static constexpr int kLastButtonTop = 620;
    static constexpr int kButtonWidth = 180;
    static constexpr int kButtonHeight = 48;
    static constexpr int kChimneyPicturesWidth = 159;
    static constexpr int kMarketingPicturesWidth = 448;

    QFrame* pChimneyPictures;
    QFrame* pMarketingPictures;
    TPanelAsButton* btnQRV;
    TPanelAsButton* btnQRVB;
    TPanelAsButton* btnRNOXD;
    TPanelAsButton* btnQV;
    TPanelAsButton* btnNV;
    TPanelAsButton* btnNVQ;
    TPanelAsButton* btnNVQF1;
    TPanelAsButton* btnDouble;

    TPanelAsButton* Button(ChooseButton b) const;
    // The button a panel is, nullopt for any other widget.
    std::optional<ChooseButton> ButtonOf(const QObject* widget) const;
    // The picture model a button shows on hover (btnQRVB shows the QRV pair).
    static const char* PictureModel(ChooseButton b);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<TPanelAsButton*, kChooseButtonCount> buttons_{};
};

} // namespace fluvora
