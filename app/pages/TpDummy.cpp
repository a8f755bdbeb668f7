/*
 * Builds the logo page: a centred logo label at the top with a stretch below it, and a title label
 * kept hidden.
 */
#include "app/pages/TpDummy.h"

#include <QVBoxLayout>

namespace fluvora {

TpDummy::TpDummy(QWidget* parent) : TPage("pDummy", parent) {
    iChimneyLogo = Make<QLabel>("iChimneyLogo");
    iChimneyLogo->setAlignment(Qt::AlignCenter);
    lDummyTitle = Make<QLabel>("lDummyTitle");
    lDummyTitle->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(iChimneyLogo, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addStretch();
}

} // namespace fluvora
