#pragma once
#include "common/db/RecordVersion.h"
// The manual part-list page (table kind 14): a hand-edited part row of a chimney, added or edited, with
// the page's field checks, the resulting-quantity rule and the delete guard. The chimney and its offer are
// the part list's (EditorHost::PartList): the chimney the chimney editor's parts button showed, else the
// tree's chimney node. Saving a row prices the chimney again and shows the result on the chimney editor.
#include "common/qt/EditorInterface.h"
#include "configurator/editor/ChimneyEditor.h"
#include "configurator/editor/ChimneyEditorPorts.h"
#include "configurator/pages/TpChimneysParts.h"
#include "configurator/pricing/PartRowChecks.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace fluvora {

class TChimneysPartsEditor : public TRecordEditor, public PartRowChecksPort {
public:
    TChimneysPartsEditor(TpChimneysParts& page, EditorHost& host, TChimneyEditor& chimneyEditor,
                         TChimneyEditor::GuardedRunner runGuarded = {});
    ~TChimneysPartsEditor() override;

    TpChimneysParts& P() { return page_; }

    // --- TRecordEditor ---
    TDataTable Kind() const override { return dtChimneysParts; }
    // A row of a chimney whose offer is priced in other settings (currency, decimals) than today's is
    // neither added nor changed: the message, and the page does not open.
    bool CanEnterAddMode() override;
    bool CanEnterEditMode(std::int32_t id) override;
    QWidget* Page() override { return &page_; }
    QWidget* CaptionPanel() override { return page_.pCPCaption; }
    QAbstractButton* OkButton() override { return page_.bCPOK; }
    QAbstractButton* CancelButton() override { return page_.bCPCancel; }
    void FillForAdd() override;
    void FillForEdit(std::int32_t id) override;
    SaveResult Save() override;
    // The quantity, the flue and the amounts read as the same numbers under the new conventions.
    void FollowLanguage(const NumberLocale& before) override;

    // --- handlers ---
    // The chosen part's name, unit price (the offer's currency) and net total.
    void cbCPNameSelect();
    // Clicking the quantity or flue field: a part must be chosen first. False after the warning.
    bool CPNameCheck();
    // The flue-number range warning; OK enabled exactly when the values are correct.
    void eCPFlueNumberChange();
    // The resulting quantity must not be negative; the net total follows the quantity. False when the
    // quantity was refused (and reset to 0).
    bool eCPQuantityEditingDone();
    // The common OK; the save finishes the field still being edited and runs the page's checks.
    void bCPOKClick();

    // --- checks ---
    std::int32_t PartsModifiedQuantity();
    // The checks of OK and of the save question's Yes, each refusal with its message and the focus on its
    // field; false when the row may not be saved.
    bool CheckBeforeSave();
    // The exit of the field that still has the focus (the quantity); false when it refused the input.
    bool RunPendingExit();
    // --- PartRowChecksPort ---
    bool CorrectPartsValues() override;
    bool CheckPartDeletion(std::int32_t rowId) override;

private:
    class EventHook;
    Session& Ctx() { return host_.Context(); }
    // The name of the part list's chimney: the list's own (the chimney editor's working chimney), else its
    // row's.
    std::string ChimneyName();
    void Run(const std::function<void()>& work);
    bool EditorOpen() const;
    bool PartChosen() const;
    PartRowEntry Entry() const;

    TpChimneysParts& page_;
    EditorHost& host_;
    TChimneyEditor& chimneyEditor_;
    TChimneyEditor::GuardedRunner runGuarded_;
    std::unique_ptr<EventHook> hook_;
    RecordVersion loaded_; // the row as edit mode read it
};

} // namespace fluvora
