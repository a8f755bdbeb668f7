#pragma once
// The offer-chimney editor's page pOffersChimneys (table kind 13).
#include "common/qt/TPage.h"

#include <QComboBox>
#include <QToolButton>

namespace fluvora {

class TpOffersChimneys : public TPage {
    Q_OBJECT
public:
    explicit TpOffersChimneys(QWidget* parent);
    QToolButton* bOCVendor;
    QToolButton* bOCParts;
    QToolButton* bOCPrice;
    QToolButton* bOCLists;
    QComboBox* cbOCBetonCover;
};

} // namespace fluvora
