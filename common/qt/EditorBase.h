#pragma once
// What the record editors of customers, vendors, pallets, discounts and offers share: their page, the
// host's context, the change and button bindings, the required-field check and the end of a save.
#include "common/qt/EditorInterface.h"
#include "common/qt/EditorPage.h"

#include <QObject>

#include "common/db/RecordVersion.h"

#include <cstdint>
#include <functional>
#include <string>

class QPlainTextEdit;

namespace fluvora {

class Dataset;

class TEditorBase : public TRecordEditor {
public:
    TDataTable Kind() const override { return kind_; }
    QWidget* Page() override { return &page_; }
    QWidget* CaptionPanel() override { return page_.CaptionPanel; }
    QAbstractButton* OkButton() override;
    QAbstractButton* CancelButton() override;

protected:
    // Binds OK to OKClick and Cancel to CancelClick of the host.
    TEditorBase(TDataTable kind, TEditorPage& page, EditorHost& host);

    Session& Ctx() { return host_.Context(); }
    EditorHost& Host() { return host_; }
    bool Adding() { return Ctx().state.Mode(kind_) == pmAdd; }
    std::int32_t EditedId() { return Ctx().state.SelectedRecordId[ProgramState::Index(kind_)]; }
    // The current kind is in add or edit mode (change events act only then).
    bool EditorOpen();

    // The shared change event (FieldChange) on a field: edits and check boxes also when set by code,
    // lists on the user's choice.
    void BindFieldChange(QLineEdit* edit);
    void BindFieldChange(QCheckBox* box);
    void BindFieldChange(QComboBox* list);
    void BindFieldChange(QPlainTextEdit* memo);

    // The required-field check with the caption of the field's label.
    bool Filled(QWidget* field, const QLabel* label);
    // The record was written: done, and for an insert the key issued for it (0 for an update).
    static SaveResult Saved(std::int32_t insertedKey) { return SaveResult{true, insertedKey}; }

    // Edit mode keeps the record as it was loaded (called by FillForEdit), so a save over another copy's
    // change is refused instead of putting back the old values of the fields not touched here.
    void RememberLoaded(std::string_view table, std::int32_t id);
    const RecordVersion& Loaded() const { return loaded_; }
    // Add mode issues the new record's key and runs the INSERT `insertSql(key)` in one unit of work
    // (InsertRecord); edit mode runs the UPDATE, guarded by the record as loaded. A record another copy
    // changed or deleted meanwhile is not written: the user is told which, the input stays, not done.
    SaveResult WriteRecord(Dataset& ds, const std::function<std::string(std::int32_t key)>& insertSql,
                           const std::string& updateSql);
    // Runs a save of the editor's own; a RecordChangedError or RecordDeletedError from it is told to the
    // user; false then.
    bool WriteGuarded(const std::function<void()>& write);

    // The receiver of the editor's signal connections: they end with the editor, even while its page
    // lives on (the window destroys the editors before its controls).
    QObject* Receiver() { return &receiver_; }

    static std::string Text(const QLineEdit* edit);
    // A stored or program-made text into a field, whole whatever the field's limit (SetFieldText).
    static void SetText(QLineEdit* edit, const std::string& text);

private:
    TDataTable kind_;
    TEditorPage& page_;
    EditorHost& host_;
    QObject receiver_;
    RecordVersion loaded_;
};

} // namespace fluvora
