#include "configurator/pages/TpOffersChimneys.h"

namespace fluvora {

TpOffersChimneys::TpOffersChimneys(QWidget* parent) : TPage("pOffersChimneys", parent) {
    bOCVendor = MakeButton("bOCVendor", "Vendor");
    bOCParts = MakeButton("bOCParts", "Parts");
    bOCPrice = MakeButton("bOCPrice", "Price");
    bOCLists = MakeButton("bOCLists", "Lists");
    cbOCBetonCover = Make<QComboBox>("cbOCBetonCover");
}

} // namespace fluvora
