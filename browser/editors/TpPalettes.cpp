/*
 * Lays out the pallet page: name, price, packing unit price, weight, currency and decimals rows,
 * then the default check box. The four numeric fields have no length limit and are right-aligned.
 * The currency combo box is created empty.
 */
#include "browser/editors/TpPalettes.h"

namespace fluvora {

TpPalettes::TpPalettes(QWidget* parent) : TEditorPage("pPalettes", "pPCaption", "bPOK", "bPCancel", parent) {
    pPCaption = CaptionPanel;
    bPOK = OkButton;
    bPCancel = CancelButton;
    int top = kFirstRowTop;
    lPName = MakeLabel("lPName", "Name", 16, top);
    ePName = MakeEdit("ePName", kFieldLeft, top, kDesignWidth - 173, 100);
    top += kRowHeight;
    lPPrice = MakeLabel("lPPrice", "Price", 16, top);
    ePPrice = MakeEdit("ePPrice", kFieldLeft, top, 120, 0);
    top += kRowHeight;
    lpPackingUnitPrice = MakeLabel("lpPackingUnitPrice", "Packing unit price", 16, top);
    epPackingUnitPrice = MakeEdit("epPackingUnitPrice", kFieldLeft, top, 120, 0);
    top += kRowHeight;
    lpPaletteWeight = MakeLabel("lpPaletteWeight", "Weight (kg)", 16, top);
    epPaletteWeight = MakeEdit("epPaletteWeight", kFieldLeft, top, 120, 0);
    top += kRowHeight;
    lPCurrencyCode = MakeLabel("lPCurrencyCode", "Currency", 16, top);
    cbPCurrencyCode = Make<QComboBox>("cbPCurrencyCode");
    cbPCurrencyCode->setGeometry(kFieldLeft, top, 120, 24);
    top += kRowHeight;
    lPDecimals = MakeLabel("lPDecimals", "Decimals", 16, top);
    // Half the width of the amount fields, as it holds a small count.
    ePDecimals = MakeEdit("ePDecimals", kFieldLeft, top, 60, 0);
    top += kRowHeight;
    cbPDefault = Make<QCheckBox>("cbPDefault", "Default");
    // The box sits 4 pixels below the row top, matching the default box on the vendor page.
    cbPDefault->setGeometry(kFieldLeft, top + 4, 240, 22);
    for (QLineEdit* amount : {ePPrice, epPackingUnitPrice, epPaletteWeight, ePDecimals})
        amount->setAlignment(Qt::AlignRight);
}

} // namespace fluvora
