/*
 * Declares the customer editor page, whose widgets are public pointers for an editor to fill and
 * read; the constructor sets every one of them.
 */
#pragma once
#include "common/qt/EditorPage.h"

#include <QGroupBox>

namespace fluvora {

// The customer editor page (vevok).
class TpCustomers : public TEditorPage {
    Q_OBJECT
public:
    explicit TpCustomers(QWidget* parent);

    QLabel* lCName;
    QLineEdit* eCName;
    QGroupBox* gbCContacts;
    QLabel* lCTelephone;
    QLineEdit* eCTelephone;
    QLabel* lCEMail;
    QLineEdit* eCEMail;
    QGroupBox* gbCAddress;
    QLabel* lCPostcode;
    QLineEdit* eCPostcode;
    QLabel* lCCity;
    QLineEdit* eCCity;
    QLabel* lCStreet;
    QLineEdit* eCStreet;
    QLabel* lCNote;
    QLineEdit* eCNote;
    QLabel* iCChimneyWideLogo; // the wide logo under the fields
    // pCCaption, bCOK and bCCancel point to the base page's caption panel and buttons, not to
    // widgets of their own.
    QLabel* pCCaption;
    QToolButton* bCOK;
    QToolButton* bCCancel;
};

} // namespace fluvora
