#pragma once
#include "common/qt/EditorPage.h"

namespace fluvora {

// The pallet editor page (palettak).
class TpPalettes : public TEditorPage {
    Q_OBJECT
public:
    explicit TpPalettes(QWidget* parent);

    QLabel* lPName;
    QLineEdit* ePName;
    QLabel* lPPrice;
    QLineEdit* ePPrice;
    QLabel* lpPackingUnitPrice;
    QLineEdit* epPackingUnitPrice;
    QLabel* lpPaletteWeight;
    QLineEdit* epPaletteWeight;
    QLabel* lPCurrencyCode;
    QComboBox* cbPCurrencyCode; // filled at start-up with the currency codes
    QLabel* lPDecimals;
    QLineEdit* ePDecimals;
    QCheckBox* cbPDefault;
    QLabel* pPCaption;
    QToolButton* bPOK;
    QToolButton* bPCancel;
};

} // namespace fluvora
