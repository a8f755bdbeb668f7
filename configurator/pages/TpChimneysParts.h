#pragma once
// The manual part-list page pChimneysParts (table kind 14): one hand-edited part row of a chimney.
#include "common/qt/EditorPage.h"

namespace fluvora {

class TpChimneysParts : public TEditorPage {
    Q_OBJECT
public:
    explicit TpChimneysParts(QWidget* parent);

    QLabel* pCPCaption;
    QToolButton* bCPOK;
    QToolButton* bCPCancel;
    // The catalogue parts; each item holds the part's azon.
    QLabel* lCPName;
    QComboBox* cbCPName;
    // The chimney the row belongs to (read-only).
    QLabel* lCPOffersChimney;
    QComboBox* cbCPOffersChimney;
    // The chosen part's name (read-only).
    QLabel* lCPPart;
    QComboBox* cbCPPart;
    // A signed whole number: a negative one takes pieces away from the generated quantity.
    QLabel* lCPQuantity;
    QLineEdit* eCPQuantity;
    QLabel* lCPUnitprice;
    QLineEdit* eCPUnitprice; // read-only
    QLabel* lCPNettTotalSum;
    QLineEdit* eCPNettTotalSum; // read-only
    // 0 for the whole chimney, else flue 1 or 2.
    QLabel* lCPFlueNumber;
    QLineEdit* eCPFlueNumber;
    QLineEdit* eCPHiddenPartID; // hidden: the edited row's part
    QCheckBox* cbCPModified;    // read-only
};

} // namespace fluvora
