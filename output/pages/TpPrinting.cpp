#include "output/pages/TpPrinting.h"

namespace fluvora {

TpPrinting::TpPrinting(QWidget* parent) : TPage("pPrinting", parent) {
    bPRPartlistWPrices = new TPanelAsButton("bPRPartlistWPrices", this);
    bPRCancel = MakeButton("bPRCancel", "Back");
    bPRCancel->setGeometry(16, 8, 96, 28);
}

} // namespace fluvora
