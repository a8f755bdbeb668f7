/*
 * Reads a language file's Common, Captions and Resources sections and puts the Captions lines onto
 * a form's widgets and menu items. Keys are built from object names, "form.control" for controls
 * and "form.menu.item" for menu items, and each key is looked up with CaptionLines::Take. Both
 * passes walk their trees depth first, and menus are reached only through the main menu pass.
 */
#include "app/CaptionApplier.h"

#include "common/config/IniFile.h"
#include "common/qt/PanelAsButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace fluvora {

LanguageSections ReadLanguageFile(const std::string& fileName) {
    IniFile ini{std::filesystem::path(fileName)};
    LanguageSections s;
    s.common = ini.ReadSectionValues("Common");
    s.captions = ini.ReadSectionValues("Captions");
    s.resources = ini.ReadSectionValues("Resources");
    return s;
}

// A line written with CR LF becomes one Qt line break, so "a\r\nb" shows as two lines without a
// stray CR.
QString CaptionText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

bool SetControlCaption(QWidget& control, const QString& caption) {
    if (auto* panel = qobject_cast<TPanelAsButton*>(&control)) {
        panel->setCaption(caption);
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(caption);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(caption);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        group->setTitle(caption);
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setText(caption);
        return true;
    }
    // Checked after the widget kinds, so a window gets a title only when it is none of them.
    if (control.isWindow()) {
        control.setWindowTitle(caption);
        return true;
    }
    // A page of a tab control shows its caption on its tab.
    if (QWidget* stack = control.parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
            // A tab page's parent is the tab control's internal stack, so the tab control is the
            // page's grandparent; indexOf gives -1 for a widget that is not one of its pages.
            int index = tabs->indexOf(&control);
            if (index >= 0) {
                tabs->setTabText(index, caption);
                return true;
            }
        }
    return false;
}

namespace {

// Looks up the prefix plus the action's own name, then recurses into a submenu with the same
// prefix, so nested items keep the "form.menu.item" key whatever their depth.
void ApplyToAction(const QString& prefix, QAction& item, CaptionLines& lines) {
    if (!item.objectName().isEmpty())
        if (auto caption = lines.Take((prefix + item.objectName()).toStdString()))
            item.setText(CaptionText(*caption));
    if (QMenu* sub = item.menu())
        for (QAction* child : sub->actions())
            ApplyToAction(prefix, *child, lines);
}

} // namespace

void ApplyMenuCaptions(const QString& formName, QMenuBar& menu, CaptionLines& lines) {
    // For form "fMain" and menu bar "mmMain", an item "miFile" is looked up as
    // "fMain.mmMain.miFile".
    const QString prefix = formName + "." + menu.objectName() + ".";
    for (QAction* item : menu.actions()) {
        // A top-level menu is named by its QMenu; its action carries the caption.
        if (QMenu* sub = item->menu(); sub && item->objectName().isEmpty())
            item->setObjectName(sub->objectName());
        ApplyToAction(prefix, *item, lines);
    }
}

void ApplyControlCaptions(QWidget& form, QWidget& control, CaptionLines& lines) {
    // When the form itself is passed as the control, its own line is keyed "fMain.fMain".
    if (!control.objectName().isEmpty())
        if (auto caption = lines.Take((form.objectName() + "." + control.objectName()).toStdString()))
            SetControlCaption(control, CaptionText(*caption));
    for (QObject* child : control.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w))
            continue; // menus are reached through the main menu only
        ApplyControlCaptions(form, *w, lines);
    }
}

} // namespace fluvora
