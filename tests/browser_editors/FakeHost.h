/*
 * Plays the browser's part for one record editor over an EditorsDb. Add and Edit open an editor
 * and reset that kind's mode, modified flag and done flag. FieldChange and SetEditorsModified
 * enable OK and mark the kind modified only while it is in add or edit mode. OKClick runs the
 * editor's save and keeps its result per kind for Done and Inserted to read. OKClick and
 * SetEditorsModified act on the editor opened last, so Add or Edit has to come before OKClick.
 */
#pragma once
// A stand-in for the browser's mode machinery around one editor: it opens the editor as the mode
// operations do (fill first, then buttons, then mode and flags), counts changes and saves on OK.
#include "EditorsDb.h"
#include "common/qt/EditorInterface.h"
#include "common/qt/FakeUiServices.h"

#include <QAbstractButton>
#include <gtest/gtest.h>

namespace fluvora::test {

class FakeHost : public EditorHost {
public:
    // app and ui are declared before ctx_, so they already exist when ctx_ is built from them; the
    // locale is assigned afterwards, in the body.
    explicit FakeHost(EditorsDb& db, NumberLocale locale = NumberLocale::hungarian())
        : ctx_(app, db.ds(), ui) {
        app.locale = std::move(locale);
    }

    AppState app;
    ProgramState& state = app.program;
    FakeUiServices ui;
    TRecordEditor* editor = nullptr;
    // Counts every FieldChange, including those that SetEditorsModified then ignores.
    int fieldChanges = 0;

    Session& Context() override { return ctx_; }
    void FieldChange() override {
        ++fieldChanges;
        SetEditorsModified(state.CurrentTableKind);
    }
    // Discounts never get OK enabled or the modified mark here, and neither does a kind that is
    // not in add or edit mode.
    void SetEditorsModified(TDataTable kind) override {
        if (!state.InAddOrEditMode(kind) || kind == dtDiscounts || editor == nullptr)
            return;
        editor->OkButton()->setEnabled(true);
        state.TableModified[ProgramState::Index(kind)] = true;
    }
    // The save's result kept per kind, as the browser keeps it.
    void OKClick() override {
        const SaveResult saved = editor->Save();
        // Keyed by the editor's kind. inserted is overwritten only by a nonzero id, so an edit's
        // save keeps the id from the add before it.
        done[k(*editor)] = saved.Done;
        if (saved.InsertedId != 0)
            inserted[k(*editor)] = saved.InsertedId;
    }
    void CancelClick() override {}
    // Tests enter add mode through Add below; an editor that asks the host for add mode fails the
    // test.
    void SetAddMode(TDataTable) override { ADD_FAILURE() << "the record editors never enter add mode"; }
    void tvNavDisable() override {}
    void SetTreeEnabled(bool) override {}
    void ChooseFromGrid(TDataTable) override {}
    void ShowPartList(PartListChimney) override {}
    PartListChimney PartList() const override { return {}; }
    void ShowQuickChimneys() override {}
    std::int32_t SelectedNodeId() const override { return selectedNode; }
    std::int32_t selectedNode = 0;
    // The copy's memory takes the stored price settings, as the chimney editor's takeover does.
    void PriceSettingsStored(const InfoSettings& stored) override { storedSettings.push_back(stored); }
    std::vector<InfoSettings> storedSettings;

    // Opens the editor, fills it, sets the buttons, then the mode. Resetting inserted to 0 keeps
    // an earlier add's id from being read as this one's.
    void Add(TRecordEditor& e) {
        Open(e);
        e.FillForAdd();
        e.SetButtonsAfterOpen(pmAdd);
        Set(e.Kind(), pmAdd);
        inserted[k(e)] = 0;
        // A new offer starts with no typed name; Edit sets the flag the other way for a loaded
        // offer.
        if (e.Kind() == dtOffers)
            state.OfferNameTyped = false;
    }
    void Edit(TRecordEditor& e, std::int32_t id) {
        Open(e);
        e.FillForEdit(id);
        e.SetButtonsAfterOpen(pmEdit);
        Set(e.Kind(), pmEdit);
        state.SelectedRecordId[k(e)] = id;
        if (e.Kind() == dtOffers)
            state.OfferNameTyped = true;
    }
    bool Done(TDataTable kind) const { return done[ProgramState::Index(kind)]; }
    bool Modified(TDataTable kind) const { return state.TableModified[ProgramState::Index(kind)]; }
    std::int32_t Inserted(TDataTable kind) const { return inserted[ProgramState::Index(kind)]; }

private:
    static std::size_t k(const TRecordEditor& e) { return ProgramState::Index(e.Kind()); }
    void Open(TRecordEditor& e) {
        editor = &e;
        state.CurrentTableKind = e.Kind();
    }
    // Clearing done here makes Done report only a save made after this open.
    void Set(TDataTable kind, TProgramMode mode) {
        state.TableModes[ProgramState::Index(kind)] = mode;
        state.TableModified[ProgramState::Index(kind)] = false;
        done[ProgramState::Index(kind)] = false;
    }
    Session ctx_;
    PerKind<bool> done{};
    PerKind<std::int32_t> inserted{};
};

} // namespace fluvora::test
