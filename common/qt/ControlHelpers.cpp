/*
 * Helpers that the record editors share for enabling, placing, checking and refilling Qt controls.
 * Placement sets absolute geometry from the parent's size. Errors go through UiServices as texts
 * of the common unit, formatted with the caller's number locale.
 */
#include "common/qt/ControlHelpers.h"

#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/core/Rounding.h"
#include "common/core/TextTrim.h"
#include "common/qt/UiServices.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QWidget>

namespace fluvora {

namespace {

// Only line edits and combo boxes can pass. A combo box without a selection has index -1, and a
// null control fails.
bool fieldIsFilled(const QWidget* control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return !TrimView(edit->text().toStdString()).empty();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentIndex() >= 0;
    return false;
}

} // namespace

void RelocalizeNumberFields(std::initializer_list<QWidget*> fields, const NumberLocale& from,
                            const NumberLocale& to) {
    // When the locales are equal nothing is rewritten, and no signal is blocked.
    if (from == to)
        return;
    const auto relocalized = [&from, &to](const QString& text) {
        return QString::fromStdString(RelocalizeNumberText(text.toStdString(), from, to));
    };
    for (QWidget* field : fields) {
        // The blocker mutes this field's signals until the end of the loop step.
        const QSignalBlocker blocker(field);
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->setText(relocalized(edit->text()));
        else if (auto* label = qobject_cast<QLabel*>(field))
            label->setText(relocalized(label->text()));
        else if (auto* combo = qobject_cast<QComboBox*>(field); combo != nullptr && combo->isEditable())
            combo->setEditText(relocalized(combo->currentText()));
    }
}

void SetControlEditable(QWidget* control, bool enabled) {
    if (control == nullptr)
        return;
    control->setEnabled(enabled);
    // Takes the application's palette for the control's class, not the control's own, so a colour
    // set by an earlier call is never mistaken for the system colour.
    const QPalette system = QApplication::palette(control);
    const QColor colour = system.color(QPalette::Active, enabled ? QPalette::Base : QPalette::Button);
    QPalette palette = control->palette();
    // Every group, so the colour holds while the control is disabled or its window inactive.
    palette.setColor(QPalette::Active, QPalette::Base, colour);
    palette.setColor(QPalette::Inactive, QPalette::Base, colour);
    palette.setColor(QPalette::Disabled, QPalette::Base, colour);
    control->setPalette(palette);
}

void SetWidthToParent(QWidget* control, int margin) {
    if (control == nullptr || control->parentWidget() == nullptr)
        return;
    // A parent 400 wide with margin 20 gives width 380, and the height is unchanged.
    control->resize(control->parentWidget()->width() - margin, control->height());
}

void SetHeightToParent(QWidget* control, int margin) {
    if (control == nullptr || control->parentWidget() == nullptr)
        return;
    control->resize(control->width(), control->parentWidget()->height() - margin);
}

void SetLeftFromParentRight(QWidget* control, int margin) {
    if (control == nullptr || control->parentWidget() == nullptr)
        return;
    // A parent 400 wide with margin 90 gives left 310.
    control->move(control->parentWidget()->width() - margin, control->y());
}

void PlaceAtFractionWithNeighbour(QWidget* control, QWidget* neighbour, int offset, double fraction) {
    if (control == nullptr || control->parentWidget() == nullptr)
        return;
    // Fraction 0.25 of a parent 410 wide is 102.5, which rounds to 103. With offset 8, the
    // neighbour's left becomes 111.
    const int left = RoundHalfUp(static_cast<long double>(fraction) * control->parentWidget()->width());
    control->move(left, control->y());
    if (neighbour != nullptr)
        neighbour->move(left + offset, neighbour->y());
}

bool CheckFieldFilled(QWidget* control, const QString& caption, UiServices& ui, const NumberLocale& locale) {
    if (fieldIsFilled(control))
        return true;
    // A null control takes no focus, but the error is still shown and the check fails.
    if (control != nullptr)
        control->setFocus();
    // The caption fills the text's placeholder, and the locale is passed through to Format.
    const std::string text = Format(ResStr("common", "serrfieldempty"), {caption.toStdString()}, locale);
    ui.showError(QString::fromStdString(text));
    return false;
}

void ShowFieldOutOfRange(QWidget* control, const QString& caption, const QString& text, std::int64_t min,
                         std::int64_t max, UiServices& ui, const NumberLocale& locale) {
    if (control != nullptr)
        control->setFocus();
    ui.showError(
        QString::fromStdString(Format(ResStr("common", "serrvalueoutofrange"),
                                      {caption.toStdString(), text.toStdString(), min, max}, locale)));
}

void SelectComboText(QComboBox* combo, const QString& text) {
    if (combo == nullptr)
        return;
    // With items "A" and "B" and the text "C", the result is "A". Only an empty list stays at -1.
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

bool ShellOpenFile(UiServices& ui, const QString& name) {
    return ui.openWithShell(name);
}

void HandleOutOfMemory(UiServices& ui) {
    // A fixed text that is not read from the language file. It is shown before the quit request.
    ui.showError(QStringLiteral("Out of memory"));
    ui.requestQuit();
}

} // namespace fluvora
