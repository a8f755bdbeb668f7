#pragma once
#include "common/qt/EditorPage.h"

#include <QPlainTextEdit>

namespace fluvora {

// The offer editor page (ajanlatok header).
class TpOffers : public TEditorPage {
    Q_OBJECT
public:
    explicit TpOffers(QWidget* parent);

    // At most this many characters in the notes.
    static constexpr int kNotesMaxLength = 2000;

    QLabel* lOName;
    QLineEdit* eOName;
    QLabel* lOVendor;
    QComboBox* cbOVendor; // vendor names, each item holding the vendor's azon
    QLabel* lOCustomer;
    QComboBox* cbOCustomer; // customer names, each item holding the customer's azon
    QLabel* lOGiven;
    QLineEdit* eOGiven;
    QLabel* lOValid;
    QLineEdit* eOValid;
    QLabel* lONotes;
    QPlainTextEdit* mONotes;
    QLabel* pOCaption;
    QToolButton* bOOK;
    QToolButton* bOCancel;
};

} // namespace fluvora
