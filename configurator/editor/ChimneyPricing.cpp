/*
 * Turns the chimney editor's Price button and its OK (save) into calls on the pricing engine, then
 * shows the results and refusals as dialogs, focus moves and enabled buttons. SaveChimney runs
 * three stages in order: the concurrency check for an edited chimney, the quick-offer price check
 * with the save checks, and then WriteChimney. WriteChimney and PriceWorkingChimney each do their
 * database work inside the editor's RunUnit, and read a false result as a refusal the editor has
 * already shown. The editor reference, the calculator pointer and the optional part-row checker
 * are the only state, and every method shares them. Session data always comes through the editor's
 * Ctx().
 */
#include "configurator/editor/ChimneyPricing.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/RecordExistence.h"
#include "common/db/StoredInfo.h"
#include "common/qt/CommonText.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/FieldTexts.h"
#include "common/qt/GridHelpers.h"
#include "common/qt/UiServices.h"
#include "configurator/pricing/ChimneyChecks.h"
#include "configurator/pricing/ChimneyNaming.h"
#include "configurator/pricing/ChimneySave.h"
#include "configurator/pricing/ModifiedParts.h"
#include "configurator/pricing/PartRowStatements.h"
#include "configurator/pricing/PriceSettingsCheck.h"

namespace fluvora {

namespace {

// Moves the keyboard focus to the failing control, so that after the message the user is already
// on the field to correct.
void Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
}

} // namespace

// The calculator is held as a pointer so that SetCalculator can swap it later. The editor is held
// by reference, so it must outlive this object.
TChimneyPricing::TChimneyPricing(TChimneyEditor& editor, ChimneyCalculator& calculator)
    : editor_(editor), calculator_(&calculator) {}

PricingContext TChimneyPricing::Context(std::int32_t treeOfferId) {
    Session& ctx = Ctx();
    return MakePricingContext(ctx.app, ctx.datasets, treeOfferId);
}

// The returned callback captures the session's UiServices by reference, so it is only valid while
// that session lives. Each report beeps first and then shows the text.
CalculatorErrorReport TChimneyPricing::ErrorReport() {
    UiServices& ui = Ctx().ui;
    return [&ui](const std::string& text) {
        ui.beep();
        ui.showError(QString::fromStdString(text));
    };
}

// FirstFailingSaveCheck yields only the first failure, so one OK shows at most one message and
// focuses at most one control.
bool TChimneyPricing::RunSaveChecks(TChimneyEditor& editor) {
    Session& ctx = Ctx();
    TpOffersChimneys& p = editor.P();
    UiServices& ui = ctx.ui;
    // The pallet group's title is put in front of the pallet field labels, so those messages name
    // the group as well as the field.
    const QString palette = p.gbOCPalette->title() + " / ";
    switch (FirstFailingSaveCheck(editor.Record(), ctx.locale)) {
    case ChimneySaveCheck::Passed:
        return true;
    case ChimneySaveCheck::NameMissing:
        return CheckFieldFilled(p.eOCName, p.lOCName->text(), ui, ctx.locale);
    case ChimneySaveCheck::HeightBelowMinimum:
        Focus(p.cbOCHeight);
        // The minimum is worked out from the record being saved, so the message states the limit
        // that applies to this chimney.
        ui.showError(
            QString::fromStdString(MinimumHeightMessage(MinimumChimneyHeight(editor.Record()), ctx.locale)));
        return false;
    case ChimneySaveCheck::QuantityNotPositive:
        Focus(p.eOCQuantity);
        ui.showError(
            QString::fromStdString(NullQuantityMessage(p.lOCQuantity->text().toStdString(), ctx.locale)));
        return false;
    case ChimneySaveCheck::QuantityOutOfRange:
        editor.ShowTypedValueOutOfRange(BoundedValue::Quantity);
        return false;
    case ChimneySaveCheck::PaletteMissing:
        return CheckFieldFilled(p.cbOCPaletteType, palette + p.lOCPaletteType->text(), ui, ctx.locale);
    case ChimneySaveCheck::PaletteQuantityNotPositive:
        Focus(p.eOCPaletteQuantity);
        ui.showError(QString::fromStdString(
            NullQuantityMessage((palette + p.lOCPaletteQuantity->text()).toStdString(), ctx.locale)));
        return false;
    case ChimneySaveCheck::PaletteQuantityOutOfRange:
        editor.ShowTypedValueOutOfRange(BoundedValue::PalletsPerChimney);
        return false;
    case ChimneySaveCheck::MoulderRingToConfirm:
        // The only check that can still let the save go on: the user's answer decides.
        return ui.askYesNo(CommonText("swrnmoulderringchecked"), MessageKind::Warning);
    }
    // Reached only for a value outside the listed checks, and it stops the save.
    return false;
}

// Looks for hand-edited rows of chimneyId in the working dataset. A notice is only shown when such
// rows exist, and only a Yes answer lets the caller go on.
bool TChimneyPricing::NoticeModifiedParts(std::int32_t chimneyId) {
    Session& ctx = Ctx();
    if (!HasModifiedParts(ctx.datasets.dsWrk, chimneyId))
        return true;
    return ctx.ui.message(MessageKind::Confirmation, CommonText("scnfchimneyspartsmodified"),
                          DialogButtons::Yes) == DialogAnswer::Yes;
}

ChimneySaveResult TChimneyPricing::WriteChimney(TChimneyEditor& editor, const OfferCreation& createOffer) {
    Session& ctx = Ctx();
    ProgramState& s = ctx.state;
    const std::size_t k = ProgramState::Index(dtOffersChimneys);
    TpOffersChimneys& p = editor.P();
    const PartListChimney list = editor.PartsOfChimney();
    const PricingContext pc = Context(list.OfferId);
    const bool adding = s.Mode(dtOffersChimneys) == pmAdd;
    // Add mode has no filed rows to ask about. In edit mode the question comes before anything is
    // normalised or written, so a No leaves the editor as it was.
    if (!adding && !NoticeModifiedParts(editor.HandEditedRowsChimney()))
        return {};
    // Both flues' rubber grids are normalised before Record() is read, so the record written holds
    // the normalised counts.
    for (int n = 1; n <= 2; ++n)
        NormalizeGridCounts(p.Flue(n).sgUptakeWithRubber, ctx.locale);
    const ChimneyRecord record = editor.Record();
    const ChimneySession session = editor.FilingSession();
    ChimneySaveResult result;
    try {
        // When an offer is to be created, RunUnit is given -1 in place of the part list's offer
        // id, because that offer is only made inside the unit.
        const bool written = editor.RunUnit(createOffer ? -1 : list.OfferId, [&] {
            // k is the index of the offers-chimneys table, so SelectedRecordId[k] is the key of
            // the chimney being edited.
            result = adding ? SaveNewChimney(pc, record, *calculator_, ErrorReport(), createOffer, session)
                            : SaveEditedChimney(pc, s.SelectedRecordId[k], record, *calculator_,
                                                ErrorReport(), editor.Loaded(), session);
        });
        if (!written)
            return {}; // the input stays
    } catch (const PricesChangedError&) {
        // Another copy changed the catalogue's prices or the VAT since this session's Price: the chimney is
        // priced again as it stands now, which the next OK files.
        ctx.ui.showWarning(CommonText("swrnpriceschanged"));
        // The result of this repricing is not used: the empty result returned next means the
        // chimney is not saved, and the user must press OK again.
        PriceWorkingChimney(editor);
        return {};
    }
    // Told once the save is committed: the rows stay with the working chimney, which the reset clears.
    if (result.ModifiedParts == ModifiedPartsMove::Lost)
        ctx.ui.message(MessageKind::Confirmation, CommonText("scnfchimneyspartsnotmoved"),
                       DialogButtons::Yes);
    // Shown only after a successful write, so the summary matches what was filed.
    editor.ShowPriceSummary(result.Summary.texts);
    return result;
}

// The editor's settings comparison runs only in quick mode. Outside quick mode the test
// short-circuits to true.
bool TChimneyPricing::QuickOfferTakesTodaysPrices() {
    const ProgramState& s = Ctx().state;
    return !s.QuickMode || editor_.PriceSettingsMatch(s.QuickOfferId);
}

// CheckRecordUnchanged runs inside the unit, so a deleted or changed record comes back as false
// from RunUnit.
bool TChimneyPricing::EditedChimneyAsLoaded(TChimneyEditor& editor) {
    Session& ctx = Ctx();
    return editor.RunUnit(editor.PartsOfChimney().OfferId,
                          [&] { CheckRecordUnchanged(ctx.datasets.dsWrk, editor.Loaded()); });
}

// Only add mode reports the new key. Edit mode returns 0 with Saved true.
SaveResult TChimneyPricing::SaveChimney(TChimneyEditor& editor) {
    const bool adding = Ctx().state.Mode(dtOffersChimneys) == pmAdd;
    // An edited chimney another copy deleted or changed is said first, before any check asks a question.
    if (!adding && !EditedChimneyAsLoaded(editor))
        return {};
    // The quick-offer price test comes first, so no save-check question is asked for a save that
    // would be refused anyway.
    if (!QuickOfferTakesTodaysPrices() || !RunSaveChecks(editor))
        return {};
    const ChimneySaveResult written = WriteChimney(editor);
    if (!written.Saved)
        return {};
    return SaveResult{true, adding ? written.ChimneyId : 0};
}

// The chimney to bring in is read before the unit. PartListBroughtIn is called only after a
// summary was produced, so a refused or incomplete price brings the rows in again on the next
// Price.
TChimneyPricing::Priced TChimneyPricing::PriceWorkingChimney(TChimneyEditor& editor) {
    const PartListChimney list = editor.PartsOfChimney();
    const PricingContext pc = Context(list.OfferId);
    const std::optional<std::int32_t> bringIn = editor.ChimneyToBringIn();
    std::optional<PriceSummary> summary;
    if (!editor.RunUnit(list.OfferId, [&] {
            summary = fluvora::PriceChimney(pc, list.ChimneyId, editor.Record(), *calculator_, ErrorReport(),
                                            bringIn);
        }))
        return Priced::Refused;
    // An empty summary means the input was incomplete: nothing is shown, but the unit did run.
    if (!summary)
        return Priced::Incomplete;
    if (bringIn)
        editor.PartListBroughtIn();
    editor.ShowPricedSummary(*summary);
    return Priced::Done;
}

// Reads the stock-order flag before any work. The name designation is updated before pricing, so
// the summary and the saved name agree.
void TChimneyPricing::PriceChimney(TChimneyEditor& editor) {
    Session& ctx = Ctx();
    TpOffersChimneys& p = editor.P();
    const bool storage = ctx.app.settings.StorageOrderMode;
    // A user's name is kept whole as a longer stored one is (the field's length limits only what its user
    // types); a name of the program's stays the program's.
    const bool built = editor.NameIsBuilt();
    const DesignatedName named =
        UpdateChimneyNameDesignation(editor.Record(), built ? NameOrigin::Built : NameOrigin::User);
    // The field is rewritten only when the generated name differs from what it already shows.
    if (p.eOCName->text().toStdString() != named.Name)
        SetFieldText(p.eOCName, QString::fromStdString(named.Name));
    if (built)
        editor.BuiltName(named.Name);
    // The name may still state what the chimney was: its user shortens it, nothing of theirs is taken.
    if (named.NotRenewed)
        ctx.ui.showWarning(
            QString::fromStdString(Format(ResStr("common", "swrnnamekeepsdesignation"),
                                          {EditorChimneyDesignation(editor.Record())}, ctx.locale)));
    // The notice only informs here: the rows are priced with the generated ones either way.
    NoticeModifiedParts(editor.HandEditedRowsChimney());
    // Refused (the message was shown): nothing priced to list, print or export.
    if (PriceWorkingChimney(editor) == Priced::Refused)
        return;
    // Reached for Done and Incomplete alike. The parts button is enabled only in stock-order mode.
    if (storage)
        p.bOCParts->setEnabled(true);
    editor.ExcelExportEnable(true);
    p.bOCLists->setEnabled(true);
    p.pOCSavingButtons->show();
    editor.Host().tvNavDisable();
}

// Uses the editor held by this object, because the port gives no editor.
void TChimneyPricing::PriceHandEditedRowsAgain() {
    const PartListChimney list = editor_.PartsOfChimney();
    PriceKeptRowsAgain(Context(list.OfferId), list.ChimneyId);
}

std::string TChimneyPricing::NextChimneyName(std::int32_t offerId) {
    return fluvora::NextChimneyName(Ctx().datasets.dsWrk, offerId);
}

// False when no part page has been attached through SetPartsEditor.
bool TChimneyPricing::CheckPartDeletion(std::int32_t partRowId) {
    return parts_ != nullptr && parts_->CheckPartDeletion(partRowId);
}

// FollowPartRowPricing runs only after the unit succeeded, so a refused delete leaves the editor's
// rows and summary untouched.
bool TChimneyPricing::DeletePartRow(std::int32_t partRowId, PartListChimney chimney) {
    const PricingContext pc = Context(chimney.OfferId);
    PartRowPricing priced;
    if (!editor_.RunUnit(chimney.OfferId, [&] {
            priced = fluvora::DeletePartRow(pc, chimney.ChimneyId, partRowId, editor_.Record());
        }))
        return false;
    editor_.FollowPartRowPricing(chimney.ChimneyId, priced);
    return true;
}

// False when no part page has been attached.
bool TChimneyPricing::CorrectPartsValues() {
    return parts_ != nullptr && parts_->CorrectPartsValues();
}

void TChimneyPricing::ResetPriceSummary() {
    editor_.ResetPriceSummary();
}

// The editor takes over the stored settings only when they differ from the running program's
// settings.
void TChimneyPricing::PriceSettingsStored(const InfoSettings& stored) {
    if (!SamePriceSettings(stored, Ctx().app.info))
        editor_.TakeStoredPriceSettings(stored);
}

std::string TChimneyPricing::EditorDesignation() {
    return EditorChimneyDesignation(editor_.Record());
}

} // namespace fluvora
