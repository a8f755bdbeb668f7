/*
 * Lays out the offer header page: name, vendor and customer rows, the given and validity dates
 * side by side, and a notes memo that takes the rest of the design height.
 */
#include "browser/editors/TpOffers.h"

#include "common/core/FieldLengths.h"
#include "common/core/Rounding.h"
#include "common/qt/FieldTexts.h"

namespace fluvora {

TpOffers::TpOffers(QWidget* parent) : TEditorPage("pOffers", "pOCaption", "bOOK", "bOCancel", parent) {
    pOCaption = CaptionPanel;
    bOOK = OkButton;
    bOCancel = CancelButton;
    constexpr int W = kDesignWidth;
    constexpr int H = kDesignHeight;
    int top = kFirstRowTop;
    lOName = MakeLabel("lOName", "Name", 16, top);
    eOName = MakeEdit("eOName", kFieldLeft, top, W - 173, static_cast<int>(kOfferNameLength));
    top += kRowHeight;
    lOVendor = MakeLabel("lOVendor", "Vendor", 16, top);
    cbOVendor = Make<QComboBox>("cbOVendor");
    cbOVendor->setGeometry(kFieldLeft, top, W - 173, 24);
    top += kRowHeight;
    lOCustomer = MakeLabel("lOCustomer", "Customer", 16, top);
    cbOCustomer = Make<QComboBox>("cbOCustomer");
    cbOCustomer->setGeometry(kFieldLeft, top, W - 173, 24);
    top += kRowHeight;
    // Date given on the left, validity from about the middle of the page.
    lOGiven = MakeLabel("lOGiven", "Given", 16, top);
    eOGiven = MakeEdit("eOGiven", kFieldLeft, top, 150, 50);
    // The validity column scales with the design width at the ratio 276/549, rounded half up: a
    // width of 549 puts it at 276 and a width of 732 at 368. Its edit sits 144 pixels further
    // right.
    const int validLeft = RoundHalfUp(276.0L / 549.0L * W);
    lOValid = MakeLabel("lOValid", "Valid", validLeft, top, 136);
    eOValid = MakeEdit("eOValid", validLeft + 144, top, 150, 50);
    top += kRowHeight;
    lONotes = MakeLabel("lONotes", "Notes", 16, top);
    mONotes = Make<QPlainTextEdit>("mONotes");
    mONotes->setGeometry(kFieldLeft, top, W - 173, H - 296);
    mONotes->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves focus out of the memo instead of inserting a tab character.
    mONotes->setTabChangesFocus(true);
    LimitMemoLength(mONotes, kNotesMaxLength);
}

} // namespace fluvora
