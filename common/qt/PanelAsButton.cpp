/*
 * Draws a raised frame that sinks while pressed and emits clicked on a left-button release inside
 * it while enabled; the caption is painted centred and wrapped over the frame.
 */
#include "common/qt/PanelAsButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace fluvora {

TPanelAsButton::TPanelAsButton(const QString& objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setCursor(Qt::PointingHandCursor);
}

void TPanelAsButton::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TPanelAsButton::mousePressEvent(QMouseEvent* event) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    QFrame::mousePressEvent(event);
}

void TPanelAsButton::mouseReleaseEvent(QMouseEvent* event) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    QFrame::mouseReleaseEvent(event);
    // The bevel rises on every release, but dragging out before releasing, using another button,
    // or a disabled panel gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled())
        emit clicked();
}

void TPanelAsButton::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty())
        return;
    QPainter p(this);
    // A disabled panel takes its caption colour from the disabled palette group.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, caption_);
}

} // namespace fluvora
