#pragma once
#include "common/lang/LanguageText.h"

#include <QString>

class QMenuBar;
class QMenu;
class QAction;
class QWidget;

namespace fluvora {

// Reads the three sections of a language file. Raises what the INI reader raises.
LanguageSections ReadLanguageFile(const std::string& fileName);

// Text of a language file as a widget shows it: UTF-8, CR LF line breaks as Qt's "\n".
QString CaptionText(const std::string& text);

// Sets the caption of one control the way its kind shows a caption (label and button text, group title,
// edit text, panel caption, tab title); false for a control without a caption.
bool SetControlCaption(QWidget& control, const QString& caption);

// Applies "form.menu.item" lines to every item of a form's main menu, depth first.
void ApplyMenuCaptions(const QString& formName, QMenuBar& menu, CaptionLines& lines);
// Applies "form.control" lines to the form itself and every child control, depth first.
void ApplyControlCaptions(QWidget& form, QWidget& control, CaptionLines& lines);

} // namespace fluvora
