// The modes of the editable kinds and the handlers that leave an editor.
#include "browser/Browser.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/CommonText.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/EditorKinds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTreeWidget>

namespace fluvora {

namespace {

// The hourglass for the whole of an operation, the normal cursor again however it ends.
class WaitCursor {
public:
    // Sets the hourglass when constructed and restores the cursor when destroyed, so every early
    // return of the method holding it restores the cursor, and so does an exception.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Takes null, so callers can pass an editor's FocusAfterAdd or FocusAfterEdit result unchecked.
void Focus(QWidget* w) {
    if (w != nullptr)
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace

// Switches the three actions that must not run while an editor is open, skipping any that are
// null. The add and edit modes pass false and SetBrowseMode passes true.
void TBrowser::SetEditorMenusEnabled(bool enabled) {
    for (QAction* a : {w_.miImportUserData, w_.miImportUserDataFromV1XX, w_.miPriceSettings})
        if (a != nullptr)
            a->setEnabled(enabled);
}

// Tries the caption panel as a label, then a button, then a group box. Any other widget gets a
// dynamic "caption" property, and a null panel is left alone. The editor itself must not be null.
void TBrowser::SetCaption(TRecordEditor* editor, const QString& text) {
    QWidget* panel = editor->CaptionPanel();
    if (auto* label = qobject_cast<QLabel*>(panel))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(panel))
        button->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(panel))
        box->setTitle(text);
    else if (panel != nullptr)
        panel->setProperty("caption", text);
}

// Gives an empty caption for a kind without EditorKindInfo. Edit mode takes editCaption, and every
// other mode takes an add caption.
QString TBrowser::EditorCaption(TDataTable kind, TProgramMode mode) const {
    const EditorKindInfo* info = EditorKind(kind);
    if (info == nullptr)
        return {};
    if (mode == pmEdit)
        return CommonText(info->editCaption);
    // For example, chimney offers in quick mode take quickAddCaption. Offers in quick mode, or
    // chimney offers outside it, take addCaption.
    const bool quickChimney = kind == dtOffersChimneys && quick_.QuickMode();
    return CommonText(quickChimney ? info->quickAddCaption : info->addCaption);
}

void TBrowser::FollowLanguage(const NumberLocale& before) {
    const ProgramState& s = ctx_.state;
    for (TRecordEditor* editor : editors_) {
        if (editor == nullptr)
            continue;
        // Only editors now in add or edit mode are retitled. The others get their caption when
        // SetAddMode or SetEditMode next opens them.
        if (const TDataTable kind = editor->Kind(); s.InAddOrEditMode(kind))
            SetCaption(editor, EditorCaption(kind, s.Mode(kind)));
        // Each editor gets the number locale in force before the change.
        editor->FollowLanguage(before);
    }
    CaptionChooseButton(s.CurrentTableKind);
}

// Brings the chimney editor's page to the front when it has one, and hides the logo either way.
void TBrowser::ShowQuickChimneys() {
    if (TRecordEditor* editor = Editor(dtOffersChimneys); editor && editor->Page())
        w_.nbUI->setCurrentWidget(editor->Page());
    if (w_.pNewAppLogo != nullptr)
        w_.pNewAppLogo->hide();
}

void TBrowser::SetAddMode(TDataTable kind) {
    TRecordEditor* editor = Editor(kind);
    if (editor == nullptr)
        return;
    ProgramState& s = ctx_.state;
    const std::size_t k = ProgramState::Index(kind);
    // Taken before CanEnterAddMode, so the check runs under the hourglass too. A refused check
    // returns before any menu, tree or state changes.
    WaitCursor wait;
    if (!editor->CanEnterAddMode())
        return;
    if (kind == dtOffersChimneys)
        editorsPartList_.reset(); // a new editor session has no part list yet
    SetEditorMenusEnabled(false);
    SetTreeEnabled(false);
    if (kind != dtOffersChimneys) {
        w_.nbUI->setCurrentWidget(editor->Page());
        ResizeEditors(kind);
    }
    SetCaption(editor, EditorCaption(kind, pmAdd));
    editor->FillForAdd();
    editor->SetButtonsAfterOpen(pmAdd);
    if (kind == dtOffersChimneys && w_.nbUI->currentWidget() != editor->Page())
        ShowQuickChimneys();
    Focus(editor->FocusAfterAdd());
    // Set last: the presets above fired the fields' change events, which act only in add or edit mode.
    s.TableModes[k] = pmAdd;
    // These three entries start the session afresh. SaveEditorsContent changes InsertedRecordId
    // only when a save reports a nonzero key, so a failed add leaves 0.
    s.TableModified[k] = false;
    book_.TableDone[k] = false;
    book_.InsertedRecordId[k] = 0;
    // OfferNameTyped starts false for a new offer; SetEditMode starts it true.
    if (kind == dtOffers)
        s.OfferNameTyped = false;
}

void TBrowser::SetEditMode(TDataTable kind) {
    TRecordEditor* editor = Editor(kind);
    if (editor == nullptr)
        return;
    ProgramState& s = ctx_.state;
    const std::size_t k = ProgramState::Index(kind);
    WaitCursor wait;
    const std::int32_t id = CurrentRowId();
    // Uses the grid's current row. A record that is gone, or an editor that refuses the id, leaves
    // every mode and control as it was.
    if (RowRecordGone(kind, id) || !editor->CanEnterEditMode(id))
        return;
    if (kind == dtOffersChimneys)
        editorsPartList_.reset();
    SetEditorMenusEnabled(false);
    SetTreeEnabled(false);
    // Unlike add mode, the page is switched before filling for every kind, chimney offers
    // included.
    w_.nbUI->setCurrentWidget(editor->Page());
    if (kind != dtOffersChimneys)
        ResizeEditors(kind);
    SetCaption(editor, EditorCaption(kind, pmEdit));
    editor->FillForEdit(id);
    editor->SetButtonsAfterOpen(pmEdit);
    Focus(editor->FocusAfterEdit());
    s.TableModes[k] = pmEdit;
    s.TableModified[k] = false;
    book_.TableDone[k] = false;
    // UpdateTreeViewAfterModify reads this id to find the node to rename. OKClick reads it as the
    // saved record.
    s.SelectedRecordId[k] = id;
    if (kind == dtOffers)
        s.OfferNameTyped = true;
}

// Bookkeeping only, with no page change. The grid's current row becomes the record whose node
// UpdateTreeViewAfterModify removes in pmDelete.
void TBrowser::SetDeleteMode(TDataTable kind) {
    if (!IsEditableKind(kind))
        return;
    const std::size_t k = ProgramState::Index(kind);
    ctx_.state.TableModes[k] = pmDelete;
    book_.TableDone[k] = false;
    ctx_.state.SelectedRecordId[k] = CurrentRowId();
}

void TBrowser::SetBrowseMode(TDataTable kind) {
    if (!IsEditableKind(kind))
        return;
    // Back on the part list in front of the chimney editor: that editor is still open.
    if (kind != dtChimneysParts || !PartListInFrontOfChimneyEditor()) {
        SetEditorMenusEnabled(true);
        // In quick mode the tree stays disabled.
        if (!quick_.QuickMode())
            SetTreeEnabled(true);
    }
    if (kind == dtOffersChimneys)
        editorsPartList_.reset(); // from now on the part rows' grid follows the tree
    w_.nbUI->setCurrentWidget(w_.pGrid);
    // TableModified is left as it is; CheckEditorsState asks nothing outside add and edit mode
    // anyway.
    ctx_.state.TableModes[ProgramState::Index(kind)] = pmBrowse;
}

// Does nothing for non-editable kinds, for kinds not in add or edit mode, and for kinds whose info
// has countsChanges false. The OK button is enabled only where changeEnablesOk is set.
void TBrowser::SetEditorsModified(TDataTable kind) {
    ProgramState& s = ctx_.state;
    if (!IsEditableKind(kind) || !s.InAddOrEditMode(kind))
        return;
    const std::size_t k = ProgramState::Index(kind);
    const EditorKindInfo& info = KindInfo(kind);
    if (!info.countsChanges) // the discount page never counts as modified
        return;
    if (TRecordEditor* editor = Editor(kind)) {
        if (QAbstractButton* ok = editor->OkButton(); ok != nullptr && info.changeEnablesOk)
            ok->setEnabled(true);
        editor->OnModified();
    }
    // CheckEditorsState reads this flag to decide whether to ask the save question.
    s.TableModified[k] = true;
}

void TBrowser::FieldChange() {
    SetEditorsModified(ctx_.state.CurrentTableKind);
    // tvNavDisable only acts in quick mode while the tree is enabled.
    tvNavDisable();
}

// Gives None when there is nothing to ask. Callers treat None and No alike (leave without saving),
// Yes as save, and any other answer as stay.
DialogAnswer TBrowser::CheckEditorsState(TDataTable kind) {
    const ProgramState& s = ctx_.state;
    if (!KindInfo(kind).countsChanges || !s.InAddOrEditMode(kind) ||
        !s.TableModified[ProgramState::Index(kind)])
        return DialogAnswer::None;
    // A quick chimney whose quick offer id is -1 is left without asking.
    if (kind == dtOffersChimneys && quick_.QuickOfferId() == -1)
        return DialogAnswer::No;
    return ctx_.ui.askYesNoCancel(CommonText("scnfsavechanges"));
}

bool TBrowser::SaveEditorsContent(TDataTable kind) {
    TRecordEditor* editor = Editor(kind);
    // A kind without an editor counts as a save with a default SaveResult.
    const SaveResult saved = editor != nullptr ? editor->Save() : SaveResult{};
    const std::size_t k = ProgramState::Index(kind);
    book_.TableDone[k] = saved.Done;
    if (saved.InsertedId != 0)
        book_.InsertedRecordId[k] = saved.InsertedId;
    return saved.Done;
}

void TBrowser::LeaveEditor(bool fromTreeMenu) {
    const TDataTable k = ctx_.state.CurrentTableKind;
    const std::size_t ki = ProgramState::Index(k);
    // Taken before saving, because the reset below changes what the quick state reports.
    const bool quickChimney = quick_.QuickMode() && k == dtOffersChimneys;
    const DialogAnswer r = CheckEditorsState(k);
    if (r == DialogAnswer::Yes) {
        SaveEditorsContent(k);
        if (!book_.TableDone[ki])
            return; // the editor stays open with the input
        // Runs before SetBrowseMode, because it reads TableModes[k]. In pmBrowse it would change
        // no node.
        UpdateTreeViewAfterModify(k);
        if (quickChimney) {
            ResetQuickChimney(fromTreeMenu ? QuickReset::TreeMenuAfterSave : QuickReset::CancelAfterSave);
        } else {
            SelectGridContent(k);
            SetGridSelectedRowInfoAfterModify(k);
            ShowGrid(k);
            SetBrowseMode(k);
            if (k == dtOffersChimneys)
                P().chimney.ResetPriceSummary();
        }
    } else if (r == DialogAnswer::None || r == DialogAnswer::No) {
        if (quickChimney)
            ResetQuickChimney(fromTreeMenu ? QuickReset::TreeMenuWithoutSave : QuickReset::CancelWithoutSave);
        else
            SetBrowseMode(k); // the grid as it was, not reloaded
    }
}

void TBrowser::ResetQuickChimney(QuickReset how) {
    P().quick.BeginReset(how);
    // SetAddMode disables the tree. The steps from FinishReset say whether to enable or show it
    // again.
    SetAddMode(dtOffersChimneys);
    const QuickTreeSteps steps = P().quick.FinishReset(how);
    if (steps.EnableTree)
        SetTreeEnabled(true);
    if (steps.ShowTree)
        ShowTree(true);
}

void TBrowser::FileQuickChimney() {
    const QuickFiling filed = P().quick.FileQuickChimney();
    // Asking for a vendor first opens the vendors' grid and leaves the editor's state untouched.
    if (filed.ChooseVendorFirst) {
        ChooseFromGrid(dtVendors);
        tvNavDisable();
        return;
    }
    const std::size_t k = ProgramState::Index(dtOffersChimneys);
    book_.TableDone[k] = filed.Saved.Done;
    if (!filed.Saved.Done)
        return; // the editor stays open with the input
    // The inserted key is stored whatever its value, unlike SaveEditorsContent, which skips 0.
    book_.InsertedRecordId[k] = filed.Saved.InsertedId;
    if (filed.NewOfferId != -1)
        AddQuickOfferNode(filed.NewOfferId);
    UpdateTreeViewAfterModify(dtOffersChimneys);
    // The offer node is added before the tree is patched, so the chimney's node finds its parent
    // among the offers.
    ResetQuickChimney(QuickReset::AfterOk);
}

void TBrowser::CancelClick() {
    // fromTreeMenu false selects the Cancel variants of the quick reset.
    Guarded([this] { LeaveEditor(false); });
}

void TBrowser::miOpenTreeClick() {
    Guarded([this] {
        try {
            // The part list is left first; only if that succeeded is the chimney editor behind it
            // left too.
            LeaveEditor(true);
            // The part list in front of the chimney editor: the editor behind it is left too, as its own
            // tree menu item leaves it.
            if (PartListInFrontOfChimneyEditor() && !ctx_.state.InAddOrEditMode(dtChimneysParts)) {
                ChimneyGridBehindEditor();
                LeaveEditor(true);
                // The chimney editor is still open after Cancel or a failed save, so its page is
                // shown instead of the grid.
                if (ctx_.state.InAddOrEditMode(dtOffersChimneys))
                    ShowQuickChimneys(); // kept open: the editor, not the grid behind it
            }
        } catch (...) {
            // The tree is shown and enabled again before the exception goes on to Guarded, so a
            // failure never leaves it hidden or disabled.
            ShowTree(true);
            SetTreeEnabled(true);
            throw;
        }
        ShowTree(true);
        SetTreeEnabled(true);
    });
}

void TBrowser::FormCloseQuery(bool& canClose) {
    Guarded([this, &canClose] {
        const TDataTable k = ctx_.state.CurrentTableKind;
        const DialogAnswer r = CheckEditorsState(k);
        if (r == DialogAnswer::Yes) {
            // A save that fails (the database in use by another program) keeps the window and the input.
            canClose = false;
            SaveEditorsContent(k);
            canClose = book_.TableDone[ProgramState::Index(k)];
        } else if (r != DialogAnswer::None && r != DialogAnswer::No) {
            // Cancel keeps the window; None and No leave canClose as the caller gave it.
            canClose = false;
        }
    });
}

void TBrowser::OKClick() {
    Guarded([this] {
        ProgramState& s = ctx_.state;
        const TDataTable k = s.CurrentTableKind;
        // Read once, so every check below uses the same storage order setting.
        const bool storage = ctx_.app.settings.StorageOrderMode;
        if (quick_.QuickMode() && k == dtOffersChimneys) {
            FileQuickChimney();
            return;
        }
        SaveEditorsContent(k);
        if (!book_.TableDone[ProgramState::Index(k)])
            return;
        // The record saved, whichever row the grid shows it in: the quick offers grid lists the offers of the
        // quick chimney's customer, and an offer saved for another one (its customer chosen anew after
        // another copy deleted the first) is not among them.
        const std::int32_t saved =
            s.Mode(k) == pmAdd ? InsertedId(k) : s.SelectedRecordId[ProgramState::Index(k)];
        // The saved id above was taken while s.Mode(k) still told add from edit, since
        // SetBrowseMode below sets pmBrowse. Renaming happens before the tree is patched.
        if (k == dtOffersChimneys && !storage && !quick_.QuickMode())
            RenameOfferAfterChimneySave();
        UpdateTreeViewAfterModify(k);
        if (quick_.QuickMode() && !storage && k == dtCustomers)
            P().quick.CustomerSavedOutsideStockOrder();
        SelectGridContent(k);
        SetGridSelectedRowInfoAfterModify(k);
        ShowGrid(k);
        SetBrowseMode(k);
        // Only kinds whose info has quickTakesSaved hand the saved record back to the quick flow.
        // The chimney editor then comes to the front again, and the offer node is renamed if the
        // flow reports a new name.
        if (quick_.QuickMode() && KindInfo(k).quickTakesSaved) {
            const std::optional<OfferRenamed> renamed = P().quick.ReturnToEditorWithSaved(k, saved);
            ShowQuickChimneys();
            RenameOfferNode(renamed);
        }
    });
}

void TBrowser::bGridAddClick() {
    Guarded([this] { SetAddMode(ctx_.state.CurrentTableKind); });
}

void TBrowser::FormResize() {
    // Only an editor in add or edit mode is on screen to resize.
    if (ctx_.state.InAddOrEditMode(ctx_.state.CurrentTableKind))
        ResizeEditors(ctx_.state.CurrentTableKind);
}

void TBrowser::ResizeEditors(TDataTable kind) {
    TRecordEditor* editor = Editor(kind);
    // The discount editor is never resized, and the chimney editor lays itself out.
    if (editor == nullptr || kind == dtDiscounts)
        return;
    if (kind == dtOffersChimneys) {
        editor->Relayout();
        return;
    }
    QWidget* page = editor->Page();
    // findChild searches the whole page recursively and returns the first widget with that object
    // name.
    auto find = [page](const char* name) { return page->findChild<QWidget*>(QString::fromLatin1(name)); };
    for (const EditorSizeRule& rule : EditorSizeRules(kind)) {
        QWidget* control = find(rule.control);
        // A rule naming a control that is not on the page is skipped, and so is a LeftAtFraction
        // rule whose neighbour is missing.
        if (control == nullptr)
            continue;
        switch (rule.what) {
        case EditorSizeRule::Width:
            SetWidthToParent(control, rule.margin);
            break;
        case EditorSizeRule::Height:
            SetHeightToParent(control, rule.margin);
            break;
        case EditorSizeRule::Left:
            SetLeftFromParentRight(control, rule.margin);
            break;
        case EditorSizeRule::LeftAtFraction:
            if (QWidget* neighbour = find(rule.neighbour))
                PlaceAtFractionWithNeighbour(control, neighbour, rule.margin, rule.fraction);
            break;
        }
    }
    // The OK and Cancel buttons are placed last, measured from the parent's right edge, and only
    // for kinds where PlacesOkCancelFromRight is true.
    if (PlacesOkCancelFromRight(kind)) {
        if (QAbstractButton* ok = editor->OkButton())
            SetLeftFromParentRight(ok, kOkButtonRightMargin);
        if (QAbstractButton* cancel = editor->CancelButton())
            SetLeftFromParentRight(cancel, kCancelButtonRightMargin);
    }
}

} // namespace fluvora
