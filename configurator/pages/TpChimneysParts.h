#pragma once
// The manual part-list page pChimneysParts (table kind 14).
#include "common/qt/TPage.h"

namespace fluvora {

class TpChimneysParts : public TPage {
    Q_OBJECT
public:
    explicit TpChimneysParts(QWidget* parent);
};

} // namespace fluvora
