#pragma once
#include "common/core/NumberLocale.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

class QComboBox;
class QWidget;

namespace fluvora {

class UiServices;

// Enables or disables a control and gives its field the matching system colour: the text-field
// background when enabled, the button face when disabled, so a locked field looks locked in any style.
void SetControlEditable(QWidget* control, bool enabled);

// Placement relative to the parent (absolute geometry; a control without a parent stays where it is).
// width := parent's width - margin
void SetWidthToParent(QWidget* control, int margin);
// height := parent's height - margin
void SetHeightToParent(QWidget* control, int margin);
// left := parent's width - margin
void SetLeftFromParentRight(QWidget* control, int margin);
// control's left := RoundHalfUp(fraction * parent's width); neighbour's left := control's left + offset.
void PlaceAtFractionWithNeighbour(QWidget* control, QWidget* neighbour, int offset, double fraction);

// The required-field check of the record editors: a line edit passes when its text without surrounding
// blanks is not empty, a combo box when an item is selected; any other control fails. A failing control
// gets the focus and the error common.serrfieldempty filled with the caption is shown.
bool CheckFieldFilled(QWidget* control, const QString& caption, UiServices& ui, const NumberLocale& locale);

// A field whose number is outside `min` to `max`: common.serrvalueoutofrange with its caption and text,
// and the field takes the focus.
void ShowFieldOutOfRange(QWidget* control, const QString& caption, const QString& text, std::int64_t min,
                         std::int64_t max, UiServices& ui, const NumberLocale& locale);

// Clears the selection, then selects the first item equal to the text (case-sensitive); when none is
// equal the first item is selected. An empty list stays without a selection.
void SelectComboText(QComboBox* combo, const QString& text);

// The number texts of line edits, labels and editable lists written anew with the separators of `to`
// (RelocalizeNumberText), so each reads as the number it showed under `from`. Not a user's change: the
// controls' signals stay quiet.
void RelocalizeNumberFields(std::initializer_list<QWidget*> fields, const NumberLocale& from,
                            const NumberLocale& to);

// Opens a document with the program the desktop associates with it; false when none could.
bool ShellOpenFile(UiServices& ui, const QString& name);

// The out-of-memory stop of the list and grid fillers: shows "Out of memory" and asks the program to end.
void HandleOutOfMemory(UiServices& ui);

} // namespace fluvora
