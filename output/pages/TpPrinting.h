#pragma once
// The printing page pPrinting: the big buttons of the printouts of a quick chimney, and the way back to
// the chimney editor.
#include "common/qt/PanelAsButton.h"
#include "common/qt/TPage.h"

namespace fluvora {

class TpPrinting : public TPage {
    Q_OBJECT
public:
    explicit TpPrinting(QWidget* parent);
    TPanelAsButton* bPRPartlistWPrices;
    // Back to the chimney editor (bPRCancelClick).
    QToolButton* bPRCancel;
};

} // namespace fluvora
