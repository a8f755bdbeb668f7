/*
 * Lays out the customer page from top to bottom: a name row, a Contacts box with telephone and
 * e-mail, an Address box with postcode, city and street, a note row and a logo strip. Each is
 * placed by advancing `top` past what came before.
 */
#include "browser/editors/TpCustomers.h"

namespace fluvora {

TpCustomers::TpCustomers(QWidget* parent)
    : TEditorPage("pCustomers", "pCCaption", "bCOK", "bCCancel", parent) {
    pCCaption = CaptionPanel;
    bCOK = OkButton;
    bCCancel = CancelButton;
    constexpr int W = kDesignWidth;
    int top = kFirstRowTop;
    lCName = MakeLabel("lCName", "Name", 16, top);
    eCName = MakeEdit("eCName", kFieldLeft, top, W - 173, 100);

    // Group boxes: labels at 12, fields at 104 of the box, stretched to the box's width - 120.
    top += kRowHeight + 4;
    gbCContacts = Make<QGroupBox>("gbCContacts", "Contacts");
    // Inside each box a stretched field starts at 104 and is W - 149 wide, so its right edge sits
    // at W - 45, 16 pixels short of the box's W - 29 width.
    gbCContacts->setGeometry(16, top, W - 29, 92);
    lCTelephone = MakeLabel("lCTelephone", "Telephone", 12, 24, 88, gbCContacts);
    eCTelephone = MakeEdit("eCTelephone", 104, 24, 180, 20, gbCContacts);
    lCEMail = MakeLabel("lCEMail", "E-mail", 12, 56, 88, gbCContacts);
    eCEMail = MakeEdit("eCEMail", 104, 56, W - 29 - 120, 100, gbCContacts);

    // The 92 must match the Contacts box height set above, or the Address box overlaps it or
    // drifts away from it.
    top += 92 + 8;
    gbCAddress = Make<QGroupBox>("gbCAddress", "Address");
    gbCAddress->setGeometry(16, top, W - 29, 124);
    lCPostcode = MakeLabel("lCPostcode", "Postcode", 12, 24, 88, gbCAddress);
    eCPostcode = MakeEdit("eCPostcode", 104, 24, 90, 10, gbCAddress);
    lCCity = MakeLabel("lCCity", "City", 12, 56, 88, gbCAddress);
    eCCity = MakeEdit("eCCity", 104, 56, W - 29 - 120, 100, gbCAddress);
    lCStreet = MakeLabel("lCStreet", "Street", 12, 88, 88, gbCAddress);
    eCStreet = MakeEdit("eCStreet", 104, 88, W - 29 - 120, 100, gbCAddress);

    top += 124 + 12;
    lCNote = MakeLabel("lCNote", "Note", 16, top);
    eCNote = MakeEdit("eCNote", kFieldLeft, top, W - 173, 100);

    iCChimneyWideLogo = Make<QLabel>("iCChimneyWideLogo");
    iCChimneyWideLogo->setGeometry(8, top + 48, 760, 90);

    // The explicit chain carries focus from the name through the fields inside both group boxes
    // and on to the note.
    setTabOrder(eCName, eCTelephone);
    setTabOrder(eCTelephone, eCEMail);
    setTabOrder(eCEMail, eCPostcode);
    setTabOrder(eCPostcode, eCCity);
    setTabOrder(eCCity, eCStreet);
    setTabOrder(eCStreet, eCNote);
}

} // namespace fluvora
