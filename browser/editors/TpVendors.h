/*
 * Declares the vendor editor page with its widgets as public pointers, all set by the constructor;
 * pVCaption, bVOK and bVCancel refer to the base page's caption panel and buttons.
 */
#pragma once
#include "common/qt/EditorPage.h"

namespace fluvora {

// The vendor editor page (eladok).
class TpVendors : public TEditorPage {
    Q_OBJECT
public:
    explicit TpVendors(QWidget* parent);

    QLabel* lVName1;
    QLineEdit* eVName1;
    QLabel* lVName2;
    QLineEdit* eVName2;
    QLabel* lVAddress;
    QLineEdit* eVAddress;
    QLabel* lVTelFax;
    QLineEdit* eVTelFax;
    QLabel* lVEMail;
    QLineEdit* eVEMail;
    QLabel* lVHomepage;
    QLineEdit* eVHomepage;
    QLabel* lVOrderValid;
    QLineEdit* eVOrderValid;
    QCheckBox* cbVDefaultVendor;
    QLabel* pVCaption;
    QToolButton* bVOK;
    QToolButton* bVCancel;
};

} // namespace fluvora
