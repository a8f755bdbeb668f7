/*
 * Default lookups of an editor's page controls by the names its kind's row in EditorKinds gives.
 * Each one returns nullptr when the kind has no editor row, when the name is null, or when no
 * widget of that name is found, so callers check before use.
 */
#include "common/qt/EditorInterface.h"
#include "common/qt/EditorKinds.h"

#include <QAbstractButton>
#include <QWidget>

namespace fluvora {

QWidget* TRecordEditor::Named(const char* name) {
    QWidget* page = Page();
    // A page of nullptr or a null name yields nullptr.
    if (page == nullptr || name == nullptr)
        return nullptr;
    // findChild searches only descendants, so the page itself is matched first.
    if (page->objectName() == QLatin1String(name))
        return page;
    return page->findChild<QWidget*>(QString::fromLatin1(name));
}

QWidget* TRecordEditor::CaptionPanel() {
    const EditorKindInfo* info = EditorKind(Kind());
    return info ? Named(info->captionPanel) : nullptr;
}

QAbstractButton* TRecordEditor::OkButton() {
    const EditorKindInfo* info = EditorKind(Kind());
    // qobject_cast yields nullptr when the named widget is not a button.
    return info ? qobject_cast<QAbstractButton*>(Named(info->okButton)) : nullptr;
}

QAbstractButton* TRecordEditor::CancelButton() {
    const EditorKindInfo* info = EditorKind(Kind());
    return info ? qobject_cast<QAbstractButton*>(Named(info->cancelButton)) : nullptr;
}

// The mode is not used by the default; overrides use it.
void TRecordEditor::SetButtonsAfterOpen(TProgramMode) {
    if (QAbstractButton* ok = OkButton())
        ok->setEnabled(false);
    if (QAbstractButton* cancel = CancelButton())
        cancel->setEnabled(true);
}

QWidget* TRecordEditor::FocusAfterAdd() {
    const EditorKindInfo* info = EditorKind(Kind());
    return info ? Named(info->focusAfterAdd) : nullptr;
}

QWidget* TRecordEditor::FocusAfterEdit() {
    const EditorKindInfo* info = EditorKind(Kind());
    return info ? Named(info->focusAfterEdit) : nullptr;
}

} // namespace fluvora
