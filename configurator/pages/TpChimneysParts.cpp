#include "configurator/pages/TpChimneysParts.h"

namespace fluvora {

TpChimneysParts::TpChimneysParts(QWidget* parent) : TPage("pChimneysParts", parent) {}

} // namespace fluvora
