/*
 * Lays out the vendor page as seven label-and-edit rows, followed by the default-vendor check box.
 */
#include "browser/editors/TpVendors.h"

namespace fluvora {

TpVendors::TpVendors(QWidget* parent) : TEditorPage("pVendors", "pVCaption", "bVOK", "bVCancel", parent) {
    pVCaption = CaptionPanel;
    bVOK = OkButton;
    bVCancel = CancelButton;
    constexpr int W = kDesignWidth;
    int top = kFirstRowTop;
    // Each call places a label at 16 and an edit at kFieldLeft on the current row, stores both
    // through the referenced members and moves `top` down one row. Because `top` is captured by
    // reference, the calls must run in display order.
    auto row = [&](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* caption,
                   const char* editName, int width, int maxLength) {
        label = MakeLabel(labelName, caption, 16, top);
        edit = MakeEdit(editName, kFieldLeft, top, width, maxLength);
        top += kRowHeight;
    };
    row(lVName1, eVName1, "lVName1", "Name", "eVName1", W - 173, 100);
    row(lVName2, eVName2, "lVName2", "Name 2", "eVName2", W - 173, 100);
    row(lVAddress, eVAddress, "lVAddress", "Address", "eVAddress", W - 173, 100);
    row(lVTelFax, eVTelFax, "lVTelFax", "Telephone/Fax", "eVTelFax", W - 173, 100);
    row(lVEMail, eVEMail, "lVEMail", "E-mail", "eVEMail", W - 173, 100);
    row(lVHomepage, eVHomepage, "lVHomepage", "Homepage", "eVHomepage", W - 173, 100);
    // The validity text keeps its width; it has no length limit.
    row(lVOrderValid, eVOrderValid, "lVOrderValid", "Offer valid", "eVOrderValid", 320, 0);
    cbVDefaultVendor = Make<QCheckBox>("cbVDefaultVendor", "Default vendor");
    // After the seven rows, `top` is already one row below the last edit, so the box lands 4
    // pixels into that free row.
    cbVDefaultVendor->setGeometry(kFieldLeft, top + 4, 240, 22);
}

} // namespace fluvora
