/*
 * Creates pages named after themselves and, through Make, buttons parented to the page, captioned
 * with text beside their icon.
 */
#include "common/qt/TPage.h"

namespace fluvora {

TPage::TPage(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
}

QToolButton* TPage::MakeButton(const QString& name, const QString& caption) {
    auto* b = Make<QToolButton>(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return b;
}

} // namespace fluvora
