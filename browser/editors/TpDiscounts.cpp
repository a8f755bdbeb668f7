/*
 * Lays out the discount page in three rows: a chimney-type combo box left empty here, a discount
 * name limited to 100 characters, and a right-aligned percent field with no length limit.
 */
#include "browser/editors/TpDiscounts.h"

namespace fluvora {

TpDiscounts::TpDiscounts(QWidget* parent)
    : TEditorPage("pDiscounts", "pDCaption", "bPOK1", "bPCancel1", parent) {
    pDCaption = CaptionPanel;
    bPOK1 = OkButton;
    bPCancel1 = CancelButton;
    int top = kFirstRowTop;
    lDChimneyCode = MakeLabel("lDChimneyCode", "Chimney type", 16, top);
    cbDChimneyCode = Make<QComboBox>("cbDChimneyCode");
    cbDChimneyCode->setGeometry(kFieldLeft, top, 240, 24);
    top += kRowHeight;
    lDDiscountName = MakeLabel("lDDiscountName", "Discount name", 16, top);
    eDDiscountName = MakeEdit("eDDiscountName", kFieldLeft, top, 400, 100);
    top += kRowHeight;
    lDPercent = MakeLabel("lDPercent", "Percent", 16, top);
    eDPercent = MakeEdit("eDPercent", kFieldLeft, top, 80, 0);
    eDPercent->setAlignment(Qt::AlignRight);
}

} // namespace fluvora
