#pragma once
// The interface every record editor implements, and what the editors may call back.
//
// How an editor plugs in:
//  1. Derive from TRecordEditor (one per editable kind: 1, 2, 3, 12, 13, 14, 15). Its page (a TPage on
//     nbUI) holds the controls under the names of EditorKinds.cpp: the caption panel, OK, Cancel, the
//     fields and the stretched controls. The default Page/CaptionPanel/OkButton/CancelButton find them by
//     those names; override when a page is built differently.
//  2. Register it with ModeController::RegisterEditor at construction of the main window.
//  3. Bind every field's change signal (textChanged, toggled, user combo activation) to
//     EditorHost::FieldChange(). Filling the fields during FillForAdd/FillForEdit fires those signals too;
//     they do not count because the mode is set only after the filling (SetEditorsModified acts only in add
//     and edit mode).
//  4. Bind OK to EditorHost::OKClick and Cancel to EditorHost::CancelClick (the part-row page first runs
//     its own value check).
//  5. Save() writes the record and returns whether it was written and, after an INSERT, the new key
//     (the key issued for it, common/db/KeySequence.h): the browser keeps both as the kind's TableDone and
//     InsertedRecordId, and the tree and the grid select the new record by it. A failed check shows its
//     message, moves the focus and returns "not done"; database exceptions pass on.
// The mode machinery shows the page, sets the caption, the buttons, the focus and the mode; the editor
// only fills, loads and saves its fields.
#include "common/core/ValueDomains.h"
#include "common/qt/Session.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QAbstractButton;
class QWidget;

namespace fluvora {

class TRecordEditor;

// What a save tells its caller.
struct SaveResult {
    bool Done = false;           // the record was written
    std::int32_t InsertedId = 0; // the key of the record it inserted; 0 for an update or nothing written
};

// The chimney whose part rows the grid of kind 14 lists and the part page adds, changes and deletes, and the
// offer those rows belong to (its key goes into new rows, its price settings price them).
struct PartListChimney {
    std::int32_t ChimneyId = 0;
    std::int32_t OfferId = 0;
    // The chimney's name where it has no row of its own to be named by: the chimney editor's working
    // chimney, named as the editor names it. None: its row names it.
    std::optional<std::string> Name;
};

// The browser side, as an editor sees it.
class EditorHost {
public:
    virtual ~EditorHost() = default;
    virtual Session& Context() = 0;
    // The shared change event of the editor fields: SetEditorsModified(CurrentTableKind), then tvNavDisable.
    virtual void FieldChange() = 0;
    virtual void SetEditorsModified(TDataTable kind) = 0;
    // The common OK and Cancel handlers (run under the database error policy).
    virtual void OKClick() = 0;
    virtual void CancelClick() = 0;
    // Opens the kind's editor for a new record (the chimney-type buttons start a quick chimney with it).
    virtual void SetAddMode(TDataTable kind) = 0;
    // In quick mode the tree is disabled and greyed.
    virtual void tvNavDisable() = 0;
    // The tree enabled with the window colour, or disabled with the button-face colour.
    virtual void SetTreeEnabled(bool enabled) = 0;
    // The grid opened on customers, vendors or offers for the quick flow to choose from: Choose and Cancel
    // bring the chimney editor back.
    virtual void ChooseFromGrid(TDataTable kind) = 0;
    // The chimney editor's parts button: the grid opened on the part rows of the chimney the editor files
    // (with its "hand-edited only" box), in front of the editor; Return brings the editor back as it was.
    virtual void ShowPartList(PartListChimney chimney) = 0;
    // The chimney the part rows' grid and page work on: the one the chimney editor's parts button showed,
    // else the chimney node chosen in the tree with its offer.
    virtual PartListChimney PartList() const = 0;
    // The chimney editor's page shown, the logo strip hidden.
    virtual void ShowQuickChimneys() = 0;
    // The id held by the navigation tree's selected node (an offer or a chimney); 0 when there is none.
    virtual std::int32_t SelectedNodeId() const = 0;
    // The price settings a unit of work of an editor read stored: the copy takes them over where they differ
    // from its own (ChimneyEditorPort::PriceSettingsStored).
    virtual void PriceSettingsStored(const InfoSettings& stored) = 0;
};

class TRecordEditor {
public:
    virtual ~TRecordEditor() = default;

    virtual TDataTable Kind() const = 0;
    // The page on nbUI.
    virtual QWidget* Page() = 0;
    // Found on the page by the names of EditorKinds.cpp unless overridden.
    virtual QWidget* CaptionPanel();
    virtual QAbstractButton* OkButton();
    virtual QAbstractButton* CancelButton();

    // Refusals before a mode is entered (the chimney editor's price-settings check): false refuses; the
    // editor has shown its message.
    virtual bool CanEnterAddMode() { return true; }
    virtual bool CanEnterEditMode(std::int32_t /*id*/) { return true; }

    // The presets of a new record.
    virtual void FillForAdd() = 0;
    // Reads the record with one SELECT on dsCom and writes its columns into the fields; the dataset is
    // closed again also on failure.
    virtual void FillForEdit(std::int32_t id) = 0;
    // OK and Cancel after the page opened. Default: OK disabled, Cancel enabled. The discount page leaves
    // both as they are; the offer page in quick mode enables OK; the chimney page disables Price in edit.
    virtual void SetButtonsAfterOpen(TProgramMode mode);
    // The field that gets the focus; default the field named in EditorKinds.cpp.
    virtual QWidget* FocusAfterAdd();
    virtual QWidget* FocusAfterEdit();

    // SaveEditorsContent: checks and writes; Done only when the record was written.
    [[nodiscard]] virtual SaveResult Save() = 0;

    // What a change enables beyond the common rule. Kinds 1, 2, 3, 12, 14 have only the common rule (the
    // host enables OK and marks the kind modified); the chimney editor puts its own rules here (the host
    // still marks it modified); the discount page is never modified.
    virtual void OnModified() {}
    // Kind 13 lays out its rows here; the others are stretched by the table of EditorKinds.cpp.
    virtual void Relayout() {}
    // Another language was loaded: the texts the editor put into its lists from resource strings follow
    // it, every item and every choice staying where it is, and numbers written with the separators of
    // `before` are written with those of the session's locale now (the language may bring them).
    virtual void FollowLanguage(const NumberLocale& /*before*/) {}
    // The name typed on the page, for the tree's offer and chimney nodes (eOName, eOCName).
    virtual QString TreeCaption() const { return {}; }

protected:
    QWidget* Named(const char* name);
};

} // namespace fluvora
