#pragma once
// The printing page pPrinting: four big panel buttons that print the quick chimney's offer (with and
// without discount) and part list (without and with prices), and the way back to the chimney editor.
#include "common/qt/PanelAsButton.h"
#include "common/qt/TPage.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <optional>

namespace fluvora {

class PictureResources;

// What a panel button of the page prints.
enum class PrintingPageButton { Offer, OfferWithoutDiscount, Partlist, PartlistWithPrices };

class TpPrinting : public TPage {
    Q_OBJECT
public:
    explicit TpPrinting(QWidget* parent);

    QFrame* pPRMain;
    QLabel* pPRCaption;
    QFrame* pPRInput;
    QFrame* pPRButton;
    // Back to the chimney editor (bPRCancelClick).
    QPushButton* bPRCancel;
    TPanelAsButton* bPROffer;
    TPanelAsButton* bPROfferWODiscount;
    TPanelAsButton* bPRPartlist;
    TPanelAsButton* bPRPartlistWPrices;

    // The 48 x 48 picture of each panel button and the small borderless panel it sits on.
    struct ButtonPicture {
        QFrame* panel;
        QLabel* image;
    };
    const ButtonPicture& Picture(PrintingPageButton button) const;
    TPanelAsButton* Button(PrintingPageButton button) const;
    // The panel button a widget is; nothing for any other sender.
    std::optional<PrintingPageButton> ButtonOf(const QObject* sender) const;

    // Loads the buttons' pictures from the registered ones (prnoffer, prnofferwod, prnpartlist,
    // prnpartlistwp); a picture that is not registered leaves its place empty.
    void LoadPictures(const PictureResources& pictures);

    // The picture names, in the order of PrintingPageButton.
    static constexpr std::array<const char*, 4> kPictureNames{"prnoffer", "prnofferwod", "prnpartlist",
                                                              "prnpartlistwp"};

private:
    std::array<TPanelAsButton*, 4> buttons_{};
    std::array<ButtonPicture, 4> pictures_{};
};

} // namespace fluvora
