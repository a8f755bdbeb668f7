#include "output/pages/TpPrinting.h"

namespace fluvora {

TpPrinting::TpPrinting(QWidget* parent) : TPage("pPrinting", parent) {
    bPRPartlistWPrices = new TPanelAsButton("bPRPartlistWPrices", this);
}

} // namespace fluvora
