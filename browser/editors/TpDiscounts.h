#pragma once
#include "common/qt/EditorPage.h"

namespace fluvora {

// The discount editor page (engedmenyek).
class TpDiscounts : public TEditorPage {
    Q_OBJECT
public:
    explicit TpDiscounts(QWidget* parent);

    QLabel* lDChimneyCode;
    QComboBox* cbDChimneyCode; // chimney type names and the double item
    QLabel* lDDiscountName;
    QLineEdit* eDDiscountName;
    QLabel* lDPercent;
    QLineEdit* eDPercent;
    QLabel* pDCaption;
    QToolButton* bPOK1;
    QToolButton* bPCancel1;
};

} // namespace fluvora
