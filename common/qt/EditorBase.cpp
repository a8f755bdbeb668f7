/*
 * The shared base of the record editors. Its constructor wires OK and Cancel to the host, and the
 * BindFieldChange overloads send each field's change signal to the host's FieldChange; all these
 * connections hang on the private receiver_, so they end when the editor does. The session is
 * reached through the host each time it is needed. A save goes through WriteRecord: add mode
 * inserts under a newly issued key, and edit mode updates against the RecordVersion that
 * RememberLoaded stored, so FillForEdit must call RememberLoaded before a Save in edit mode.
 */
#include "common/qt/EditorBase.h"
#include "common/qt/CommonText.h"

#include "common/core/ResourceStrings.h"
#include "common/db/Dataset.h"
#include "common/db/Datasets.h"
#include "common/db/KeySequence.h"
#include "common/db/RecordExistence.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/FieldTexts.h"
#include "common/qt/UiServices.h"

#include <QPlainTextEdit>

namespace fluvora {

TEditorBase::TEditorBase(TDataTable kind, TEditorPage& page, EditorHost& host)
    : kind_(kind), page_(page), host_(host) {
    // Receiver() is the context object, so the lambda is disconnected once receiver_ is destroyed,
    // even though the button lives on with the page.
    QObject::connect(page_.OkButton, &QAbstractButton::clicked, Receiver(), [this] { host_.OKClick(); });
    QObject::connect(page_.CancelButton, &QAbstractButton::clicked, Receiver(),
                     [this] { host_.CancelClick(); });
}

QAbstractButton* TEditorBase::OkButton() {
    return page_.OkButton;
}

QAbstractButton* TEditorBase::CancelButton() {
    return page_.CancelButton;
}

bool TEditorBase::EditorOpen() {
    const ProgramState& s = Ctx().state;
    // This tests the session's current table kind, not kind_, so it is true while any editor is in
    // add or edit mode.
    return s.InAddOrEditMode(s.CurrentTableKind);
}

void TEditorBase::BindFieldChange(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textChanged, Receiver(), [this] { host_.FieldChange(); });
}

void TEditorBase::BindFieldChange(QCheckBox* box) {
    QObject::connect(box, &QCheckBox::toggled, Receiver(), [this] { host_.FieldChange(); });
}

void TEditorBase::BindFieldChange(QComboBox* list) {
    // activated is emitted only for a user's choice; setting the index from code does not reach
    // FieldChange.
    QObject::connect(list, &QComboBox::activated, Receiver(), [this] { host_.FieldChange(); });
}

void TEditorBase::BindFieldChange(QPlainTextEdit* memo) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, Receiver(), [this] { host_.FieldChange(); });
}

bool TEditorBase::Filled(QWidget* field, const QLabel* label) {
    // The label's current text names the field in the check's message, so it follows the loaded
    // language.
    return CheckFieldFilled(field, label->text(), Ctx().ui, Ctx().locale);
}

void TEditorBase::RememberLoaded(std::string_view table, std::int32_t id) {
    // The version is read from dsWrk, not from the dsCom that FillForEdit uses for the fields.
    loaded_ = RecordVersion::Read(Ctx().datasets.dsWrk, table, id);
}

// Only the changed and deleted errors are caught here; any other exception from write passes to
// the caller.
bool TEditorBase::WriteGuarded(const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const RecordChangedError&) {
        Ctx().ui.showWarning(CommonText("swrnrecordchanged"));
        return false;
    } catch (const RecordDeletedError& e) {
        Ctx().ui.showWarning(DeletedRecordText(e));
        return false;
    }
}

SaveResult TEditorBase::WriteRecord(Dataset& ds,
                                    const std::function<std::string(std::int32_t key)>& insertSql,
                                    const std::string& updateSql) {
    // In add mode the key returned by InsertRecord becomes InsertedId, so the browser can select
    // the new row.
    if (Adding())
        return Saved(InsertRecord(ds, kind_, insertSql));
    // A refused update returns the default SaveResult {false, 0}, and the fields keep their input.
    if (!WriteGuarded([&] { ExecuteRecordUpdate(ds, updateSql, loaded_); }))
        return {};
    return Saved(0);
}

std::string TEditorBase::Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

void TEditorBase::SetText(QLineEdit* edit, const std::string& text) {
    // SetFieldText puts in the whole text, whatever the edit's maxLength.
    SetFieldText(edit, QString::fromStdString(text));
}

} // namespace fluvora
