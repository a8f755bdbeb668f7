/*
 * Wraps the toolkit's page-setup panel by finding its combo boxes and spin boxes by object name,
 * and converts between the panel's chosen unit and millimetres. In picks the first panel in a
 * dialog whose parts are all found; Show selects a paper and writes margins, while Paper and
 * MarginsMM read them back. PageSetupWidgetWatch installs an application-wide event filter and, on
 * the first Show event of each panel object, finds the complete panel in that panel's window and
 * hands it to its callback.
 */
#include "output/preview/PageSetupWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QPageLayout>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace fluvora {

namespace {
// The panel's class and the names of its parts, as the toolkit's form names them.
constexpr const char* kPanelClass = "QPageSetupWidget";

// Finds a descendant of type T with that object name; null when the panel has no such part, which
// Complete then reports.
template <typename T>
T* Part(QWidget& panel, const char* name) {
    return panel.findChild<T*>(QString::fromLatin1(name));
}

// Reads the current item's data as a QPageLayout::Unit.
QPageLayout::Unit UnitOf(const QComboBox& units) {
    return units.currentData().value<QPageLayout::Unit>();
}
} // namespace

// Each pointer may be null when the panel lacks the named part; In hands out only panels for which
// Complete holds, so the other members may dereference them.
PageSetupWidget::PageSetupWidget(QWidget& panel)
    : paper_(Part<QComboBox>(panel, "pageSizeCombo")), unit_(Part<QComboBox>(panel, "unitCombo")),
      width_(Part<QDoubleSpinBox>(panel, "pageWidth")), height_(Part<QDoubleSpinBox>(panel, "pageHeight")),
      left_(Part<QDoubleSpinBox>(panel, "leftMargin")), top_(Part<QDoubleSpinBox>(panel, "topMargin")),
      right_(Part<QDoubleSpinBox>(panel, "rightMargin")),
      bottom_(Part<QDoubleSpinBox>(panel, "bottomMargin")) {}

// Checks the class by its metaobject name, so the panel's own type need not be visible here.
bool PageSetupWidget::Is(const QObject& object) {
    return object.inherits(kPanelClass);
}

// Walks all descendants of the dialog, not only direct children, and returns the first panel of
// that class whose parts are all found; an incomplete one is passed over for a later one.
std::optional<PageSetupWidget> PageSetupWidget::In(QWidget& dialog) {
    for (QWidget* child : dialog.findChildren<QWidget*>())
        if (Is(*child)) {
            PageSetupWidget panel(*child);
            if (panel.Complete())
                return panel;
        }
    return std::nullopt;
}

bool PageSetupWidget::Complete() const {
    return paper_ && unit_ && width_ && height_ && left_ && top_ && right_ && bottom_;
}

// Worked example: with Point selected the factor is 25.4/72 ≈ 0.3528, so a 20 mm margin shows as
// about 56.69 points.
double PageSetupWidget::MillimetresPerUnit() const {
    // The panel's units in millimetres (a point is 1/72 inch; a pica 12 points; a didot and a cicero the
    // typographer's units the toolkit uses).
    switch (UnitOf(*unit_)) {
    case QPageLayout::Millimeter:
        return 1.0;
    case QPageLayout::Point:
        return 25.4 / 72.0;
    case QPageLayout::Inch:
        return 25.4;
    case QPageLayout::Pica:
        return 25.4 / 6.0;
    case QPageLayout::Didot:
        return 1.065826771 * 25.4 / 72.0;
    case QPageLayout::Cicero:
        return 12.789921252 * 25.4 / 72.0;
    }
    // Any unit value not handled above counts as millimetres.
    return 1.0;
}

void PageSetupWidget::Show(const QPageSize& paper, const std::optional<QMarginsF>& marginsMM) const {
    // An exact match ends the search; otherwise the first entry that is only equivalent is kept
    // while the loop keeps looking for an exact one.
    int equivalent = -1;
    for (int i = 0; i < paper_->count(); ++i) {
        const QPageSize listed = paper_->itemData(i).value<QPageSize>();
        if (listed == paper) {
            equivalent = i;
            break;
        }
        if (equivalent < 0 && listed.isEquivalentTo(paper))
            equivalent = i;
    }
    // Without any match the selection is left unchanged.
    if (equivalent >= 0)
        paper_->setCurrentIndex(equivalent);
    if (!marginsMM)
        return;
    // Millimetres are divided into the panel's unit, e.g. 25.4 mm shows as 1 in an inch panel.
    const double perUnit = MillimetresPerUnit();
    left_->setValue(marginsMM->left() / perUnit);
    top_->setValue(marginsMM->top() / perUnit);
    right_->setValue(marginsMM->right() / perUnit);
    bottom_->setValue(marginsMM->bottom() / perUnit);
}

QPageSize PageSetupWidget::Paper() const {
    const QPageSize listed = paper_->currentData().value<QPageSize>();
    // A listed entry without a valid size falls back to the width and height spin boxes, read in
    // the panel's unit.
    if (listed.isValid())
        return listed;
    // A paper of the user's own size.
    return QPageSize(QSizeF(width_->value(), height_->value()), static_cast<QPageSize::Unit>(UnitOf(*unit_)));
}

// The inverse of Show's conversion: each spin box value times the factor, so 1 inch comes back as
// 25.4 mm.
QMarginsF PageSetupWidget::MarginsMM() const {
    const double perUnit = MillimetresPerUnit();
    return QMarginsF(left_->value() * perUnit, top_->value() * perUnit, right_->value() * perUnit,
                     bottom_->value() * perUnit);
}

PageSetupWidgetWatch::PageSetupWidgetWatch(std::function<void(const PageSetupWidget&)> appears)
    : appears_(std::move(appears)) {
    // Filters events of every object in the application until the watch is destroyed; the
    // application object must exist first.
    QCoreApplication::instance()->installEventFilter(this);
}

PageSetupWidgetWatch::~PageSetupWidgetWatch() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool PageSetupWidgetWatch::eventFilter(QObject* watched, QEvent* event) {
    // Reacts only to the first Show of each panel object: shown_ keeps every panel already
    // handled, so the same panel shown again does not call appears_ again.
    if (event->type() == QEvent::Show && PageSetupWidget::Is(*watched) &&
        std::find(shown_.begin(), shown_.end(), watched) == shown_.end()) {
        shown_.push_back(watched);
        auto* panel = static_cast<QWidget*>(watched);
        // The complete panel is searched in the shown panel's top-level window.
        if (QWidget* dialog = panel->window())
            if (const std::optional<PageSetupWidget> found = PageSetupWidget::In(*dialog)) {
                // Seen becomes true only when a complete panel reached the callback.
                seen_ = true;
                appears_(*found);
            }
    }
    // Never consumes the event; the base filter lets it go on.
    return QObject::eventFilter(watched, event);
}

} // namespace fluvora
