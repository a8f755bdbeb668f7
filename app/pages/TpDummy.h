#pragma once
// The main window's own page of nbUI; the other pages belong to the subsystems that own them.
#include "common/qt/TPage.h"

#include <QLabel>

namespace fluvora {

// Logo strip shown behind everything else; never made the current page.
class TpDummy : public TPage {
    Q_OBJECT
public:
    explicit TpDummy(QWidget* parent);
    QLabel* iChimneyLogo;
    QLabel* lDummyTitle; // hidden title
};

} // namespace fluvora
