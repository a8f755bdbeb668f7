#include "configurator/editor/ChimneyPricing.h"

#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/RecordExistence.h"
#include "common/qt/CommonText.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/GridHelpers.h"
#include "common/qt/UiServices.h"
#include "configurator/pricing/ChimneyChecks.h"
#include "configurator/pricing/ChimneyNaming.h"
#include "configurator/pricing/ChimneySave.h"
#include "configurator/pricing/ModifiedParts.h"
#include "configurator/pricing/PartRowStatements.h"

namespace fluvora {

namespace {

void Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
}

} // namespace

TChimneyPricing::TChimneyPricing(TChimneyEditor& editor, ChimneyCalculator& calculator)
    : editor_(editor), calculator_(&calculator) {}

PricingContext TChimneyPricing::Context(std::int32_t treeOfferId) {
    Session& ctx = Ctx();
    return MakePricingContext(ctx.app, ctx.datasets, treeOfferId);
}

CalculatorErrorReport TChimneyPricing::ErrorReport() {
    UiServices& ui = Ctx().ui;
    return [&ui](const std::string& text) {
        ui.beep();
        ui.showError(QString::fromStdString(text));
    };
}

bool TChimneyPricing::RunSaveChecks(TChimneyEditor& editor) {
    Session& ctx = Ctx();
    TpOffersChimneys& p = editor.P();
    UiServices& ui = ctx.ui;
    const QString palette = p.gbOCPalette->title() + " / ";
    switch (FirstFailingSaveCheck(editor.Record(), ctx.locale)) {
    case ChimneySaveCheck::Passed:
        return true;
    case ChimneySaveCheck::NameMissing:
        return CheckFieldFilled(p.eOCName, p.lOCName->text(), ui, ctx.locale);
    case ChimneySaveCheck::HeightBelowMinimum:
        Focus(p.cbOCHeight);
        ui.showError(
            QString::fromStdString(MinimumHeightMessage(MinimumChimneyHeight(editor.Record()), ctx.locale)));
        return false;
    case ChimneySaveCheck::QuantityNotPositive:
        Focus(p.eOCQuantity);
        ui.showError(
            QString::fromStdString(NullQuantityMessage(p.lOCQuantity->text().toStdString(), ctx.locale)));
        return false;
    case ChimneySaveCheck::PaletteMissing:
        return CheckFieldFilled(p.cbOCPaletteType, palette + p.lOCPaletteType->text(), ui, ctx.locale);
    case ChimneySaveCheck::PaletteQuantityNotPositive:
        Focus(p.eOCPaletteQuantity);
        ui.showError(QString::fromStdString(
            NullQuantityMessage((palette + p.lOCPaletteQuantity->text()).toStdString(), ctx.locale)));
        return false;
    case ChimneySaveCheck::MoulderRingToConfirm:
        return ui.askYesNo(CommonText("swrnmoulderringchecked"), MessageKind::Warning);
    }
    return false;
}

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
    const PricingContext pc = Context(editor.Host().SelectedNodeId());
    const bool adding = s.Mode(dtOffersChimneys) == pmAdd;
    if (!adding && !NoticeModifiedParts(s.SelectedRecordId[k]))
        return {};
    for (int n = 1; n <= 2; ++n)
        NormalizeGridCounts(p.Flue(n).sgUptakeWithRubber, ctx.locale);
    const ChimneyRecord record = editor.Record();
    ChimneySaveResult result;
    if (adding) {
        result = SaveNewChimney(pc, record, *calculator_, ErrorReport(), createOffer);
    } else {
        try {
            result = SaveEditedChimney(pc, s.SelectedRecordId[k], record, *calculator_, ErrorReport(),
                                       editor.Loaded());
        } catch (const RecordChangedError&) {
            ctx.ui.showWarning(CommonText("swrnrecordchanged"));
            return {}; // the input stays
        } catch (const RecordDeletedError& e) {
            ctx.ui.showWarning(DeletedRecordText(e));
            return {};
        }
    }
    // Told once the save is committed: the rows stay with the working chimney, which the reset clears.
    if (result.ModifiedParts == ModifiedPartsMove::Lost)
        ctx.ui.message(MessageKind::Confirmation, CommonText("scnfchimneyspartsnotmoved"),
                       DialogButtons::Yes);
    editor.ShowPriceSummary(result.Summary.texts);
    return result;
}

bool TChimneyPricing::QuickOfferTakesTodaysPrices() {
    const ProgramState& s = Ctx().state;
    return !s.QuickMode || editor_.PriceSettingsMatch(s.QuickOfferId);
}

SaveResult TChimneyPricing::SaveChimney(TChimneyEditor& editor) {
    if (!QuickOfferTakesTodaysPrices() || !RunSaveChecks(editor))
        return {};
    const bool adding = Ctx().state.Mode(dtOffersChimneys) == pmAdd;
    const ChimneySaveResult written = WriteChimney(editor);
    if (!written.Saved)
        return {};
    return SaveResult{true, adding ? written.ChimneyId : 0};
}

void TChimneyPricing::PriceChimney(TChimneyEditor& editor) {
    Session& ctx = Ctx();
    TpOffersChimneys& p = editor.P();
    const bool storage = ctx.app.settings.StorageOrderMode;
    const std::string named = UpdateChimneyNameDesignation(editor.Record());
    if (p.eOCName->text().toStdString() != named)
        p.eOCName->setText(QString::fromStdString(named));
    // The notice only informs here: the rows are priced with the generated ones either way.
    NoticeModifiedParts(ProgramState::WorkingChimneyId);
    const PricingContext pc = Context(editor.Host().SelectedNodeId());
    // An edited chimney shows the price its OK files, its own hand-edited rows included.
    const ProgramState& s = ctx.state;
    std::optional<std::int32_t> edited;
    if (!s.QuickMode && s.Mode(dtOffersChimneys) == pmEdit)
        edited = s.SelectedRecordId[ProgramState::Index(dtOffersChimneys)];
    if (const auto summary = fluvora::PriceChimney(pc, ProgramState::WorkingChimneyId, editor.Record(),
                                                   *calculator_, ErrorReport(), edited)) {
        editor.ShowPriceSummary(summary->texts);
    }
    if (storage)
        p.bOCParts->setEnabled(true);
    editor.ExcelExportEnable(true);
    p.bOCLists->setEnabled(true);
    p.pOCSavingButtons->show();
    editor.Host().tvNavDisable();
}

std::string TChimneyPricing::NextChimneyName(std::int32_t offerId) {
    return fluvora::NextChimneyName(Ctx().datasets.dsWrk, offerId);
}

bool TChimneyPricing::CheckPartDeletion(std::int32_t partRowId) {
    return parts_ != nullptr && parts_->CheckPartDeletion(partRowId);
}

void TChimneyPricing::DeletePartRow(std::int32_t partRowId, PartListChimney chimney) {
    const PricingContext pc = Context(chimney.OfferId);
    // Pricing the chimney again is the program's own change of a row the chimney editor may hold.
    const std::int32_t id = chimney.ChimneyId;
    editor_.FollowPartRowPricing(
        id, fluvora::DeletePartRow(pc, id, partRowId, editor_.Record(), editor_.HeldVersion(id)));
}

bool TChimneyPricing::CorrectPartsValues() {
    return parts_ != nullptr && parts_->CorrectPartsValues();
}

void TChimneyPricing::ResetPriceSummary() {
    editor_.ResetPriceSummary();
}

std::string TChimneyPricing::EditorDesignation() {
    return EditorChimneyDesignation(editor_.Record());
}

} // namespace fluvora
