/*
 * Builds the hand-edited part row page: the caption and the OK and Cancel buttons come from the
 * TEditorPage base, then one labelled field per row, placed kRowHeight apart from kFirstRowTop.
 * The part type, quantity and flue take input. The chimney and part names, both prices and the
 * modified flag are shown but cannot be changed.
 */
#include "configurator/pages/TpChimneysParts.h"

namespace fluvora {

namespace {

// A combo box that only shows a text.
void MakeReadOnlyText(QComboBox* box) {
    // setEditable comes first because a combo box has a line edit only while it is editable; the
    // read-only line edit then shows any text that is set, but nothing can be typed over it.
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
}

} // namespace

TpChimneysParts::TpChimneysParts(QWidget* parent)
    : TEditorPage("pChimneysParts", "pCPCaption", "bCPOK", "bCPCancel", parent) {
    // The base page builds the caption and both buttons from the names passed above; these fields
    // only point at them.
    pCPCaption = CaptionPanel;
    bCPOK = OkButton;
    bCPCancel = CancelButton;
    constexpr int W = kDesignWidth;
    int top = kFirstRowTop;
    lCPName = MakeLabel("lCPName", "Part type", 16, top);
    cbCPName = Make<QComboBox>("cbCPName");
    // Each wide field starts at kFieldLeft and ends 173 pixels short of the design width.
    cbCPName->setGeometry(kFieldLeft, top, W - 173, 24);
    cbCPName->setEditable(true);
    // Typed text is never added as an item, so the list keeps only the items loaded into it.
    cbCPName->setInsertPolicy(QComboBox::NoInsert);
    top += kRowHeight;
    lCPOffersChimney = MakeLabel("lCPOffersChimney", "Chimney", 16, top);
    cbCPOffersChimney = Make<QComboBox>("cbCPOffersChimney");
    cbCPOffersChimney->setGeometry(kFieldLeft, top, W - 173, 24);
    MakeReadOnlyText(cbCPOffersChimney);
    top += kRowHeight;
    lCPPart = MakeLabel("lCPPart", "Part", 16, top);
    cbCPPart = Make<QComboBox>("cbCPPart");
    cbCPPart->setGeometry(kFieldLeft, top, W - 173, 24);
    MakeReadOnlyText(cbCPPart);
    top += kRowHeight;
    lCPQuantity = MakeLabel("lCPQuantity", "Quantity", 16, top);
    eCPQuantity = MakeEdit("eCPQuantity", kFieldLeft, top, 120, 9);
    top += kRowHeight;
    lCPUnitprice = MakeLabel("lCPUnitprice", "Unit price", 16, top);
    eCPUnitprice = MakeEdit("eCPUnitprice", kFieldLeft, top, 120, 0);
    eCPUnitprice->setReadOnly(true);
    top += kRowHeight;
    lCPNettTotalSum = MakeLabel("lCPNettTotalSum", "Net total", 16, top);
    eCPNettTotalSum = MakeEdit("eCPNettTotalSum", kFieldLeft, top, 120, 0);
    eCPNettTotalSum->setReadOnly(true);
    top += kRowHeight;
    lCPFlueNumber = MakeLabel("lCPFlueNumber", "Flue", 16, top);
    eCPFlueNumber = MakeEdit("eCPFlueNumber", kFieldLeft, top, 60, 2);
    // Sits hidden beside the flue field; it holds the edited row's part without showing it.
    eCPHiddenPartID = MakeEdit("eCPHiddenPartID", kFieldLeft + 80, top, 60, 0);
    eCPHiddenPartID->hide();
    top += kRowHeight;
    cbCPModified = Make<QCheckBox>("cbCPModified", "Modified by hand");
    cbCPModified->setGeometry(kFieldLeft, top + 4, W - 173, 22);
    // The box ignores the mouse and takes no focus, so the user sees the flag but can never toggle
    // it.
    cbCPModified->setAttribute(Qt::WA_TransparentForMouseEvents);
    cbCPModified->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit* amount : {eCPQuantity, eCPUnitprice, eCPNettTotalSum, eCPFlueNumber})
        amount->setAlignment(Qt::AlignRight);
}

} // namespace fluvora
