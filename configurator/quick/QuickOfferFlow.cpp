#include "configurator/quick/QuickOfferFlow.h"

#include "common/core/ChimneyDesignation.h"
#include "common/core/Format.h"
#include "common/core/RecordKeys.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/Lookups.h"
#include "common/db/QuickOrderId.h"
#include "common/db/RecordExistence.h"
#include "common/qt/CommonText.h"
#include "common/qt/DateTexts.h"
#include "common/qt/GridHelpers.h"
#include "common/qt/GuardedRun.h"
#include "common/qt/UiServices.h"
#include "configurator/options/WorkingChimney.h"
#include "configurator/pricing/PaletteList.h"
#include "configurator/pricing/PriceSettingsCheck.h"
#include "configurator/quick/rules/OfferIdsUpdate.h"
#include "configurator/quick/rules/QuickOfferCreation.h"
#include "configurator/quick/rules/QuickOfferRules.h"
#include "output/ExcelExport.h"

#include <QSignalBlocker>
#include <QStackedWidget>

#include <exception>

namespace fluvora {

namespace {} // namespace

// Receiver of the flow's connections: they end with the flow, even while the pages live on.
class TQuickOfferFlow::Receiver : public QObject {};

TQuickOfferFlow::TQuickOfferFlow(TChimneyEditor& editor, TChimneyPricing& pricing, Pages pages,
                                 std::function<void()> setInitPictures,
                                 TChimneyEditor::GuardedRunner runGuarded)
    : editor_(editor), pricing_(pricing), pages_(pages), setInitPictures_(std::move(setInitPictures)),
      runGuarded_(std::move(runGuarded)), receiver_(std::make_unique<Receiver>()) {
    TpOffersChimneys& p = editor_.P();
    QObject* r = receiver_.get();
    const auto on = [this, r](QAbstractButton* button, void (TQuickOfferFlow::*handler)()) {
        QObject::connect(button, &QAbstractButton::clicked, r,
                         [this, handler] { Run([this, handler] { (this->*handler)(); }); });
    };
    on(p.bOCCustomer, &TQuickOfferFlow::bOCCustomerClick);
    on(p.bOCVendor, &TQuickOfferFlow::bOCVendorClick);
    on(p.bOCOffer, &TQuickOfferFlow::bOCOfferClick);
    on(p.bOCParts, &TQuickOfferFlow::bOCPartsClick);
    on(p.bOCLists, &TQuickOfferFlow::bOCListsClick);
    on(p.bOCExcelExport, &TQuickOfferFlow::bOCExcelExportClick);
    on(pages_.pPrinting.bPRCancel, &TQuickOfferFlow::bPRCancelClick);
    QObject::connect(p.cbOCOfferAppend, &QCheckBox::toggled, r,
                     [this] { Run([this] { cbOCOfferAppendChange(); }); });
    QObject::connect(p.cbOCOffer, &QComboBox::editTextChanged, r,
                     [this] { Run([this] { cbOCOfferChange(); }); });
    editor_.SetQuickFlow(this);
}

TQuickOfferFlow::~TQuickOfferFlow() {
    editor_.SetQuickFlow(nullptr);
}

void TQuickOfferFlow::Run(const std::function<void()>& work) {
    RunGuarded(runGuarded_, Ctx().ui, work);
}

// --- choose buttons ---

void TQuickOfferFlow::bOCCustomerClick() {
    editor_.Host().ChooseFromGrid(dtCustomers);
}

void TQuickOfferFlow::bOCVendorClick() {
    editor_.Host().ChooseFromGrid(dtVendors);
    editor_.Host().tvNavDisable();
}

void TQuickOfferFlow::bOCOfferClick() {
    editor_.Host().ChooseFromGrid(dtOffers);
}

void TQuickOfferFlow::bOCPartsClick() {
    editor_.Host().ShowPartList(editor_.PartsOfChimney());
    editor_.Host().tvNavDisable();
}

void TQuickOfferFlow::ShowOfferName(std::int32_t offerId) {
    const std::string name =
        LookupText(Ctx().datasets.dsWrk, "ajanlatok", "nev", FormatSQL("WHERE azon=%d", {offerId}));
    editor_.P().cbOCOffer->setEditText(QString::fromStdString(name));
}

QuickChoice TQuickOfferFlow::Chosen(TDataTable kind, std::int32_t id) {
    Session& ctx = Ctx();
    ProgramState& s = ctx.state;
    // The chimney is priced in today's settings: an offer in another currency or decimals cannot take it.
    if (kind == dtOffers && !editor_.PriceSettingsMatch(id))
        return QuickChoice{true, std::nullopt};
    std::optional<OfferRenamed> renamed;
    switch (kind) {
    case dtCustomers:
        s.QuickCustomerId = id;
        renamed = UpdateOfferIds();
        bOCOfferEnable();
        if (!ctx.app.settings.StorageOrderMode)
            editor_.P().bOCOK->setEnabled(true);
        break;
    case dtVendors:
        s.QuickVendorId = id;
        renamed = UpdateOfferIds();
        bOCOfferEnable();
        break;
    case dtOffers:
        s.QuickOfferId = id;
        ShowOfferName(id);
        break;
    default:
        break;
    }
    return QuickChoice{false, renamed};
}

void TQuickOfferFlow::BackFromGrid() {
    bOCOKEnable();
}

void TQuickOfferFlow::CustomerSavedOutsideStockOrder() {
    editor_.P().bOCOK->setEnabled(true);
}

std::optional<OfferRenamed> TQuickOfferFlow::ReturnToEditorWithSaved(TDataTable kind, std::int32_t id) {
    ProgramState& s = Ctx().state;
    if (kind == dtCustomers) {
        s.QuickCustomerId = id;
    } else if (kind == dtOffers && editor_.PriceSettingsMatch(id)) {
        s.QuickOfferId = id;
        TakeOfferParties(id);
        ShowOfferName(id);
    }
    s.CurrentTableKind = dtOffersChimneys;
    std::optional<OfferRenamed> renamed = UpdateOfferIds();
    bOCOfferEnable();
    bOCOKEnable();
    return renamed;
}

void TQuickOfferFlow::TakeOfferParties(std::int32_t offerId) {
    // The offer editor takes the quick chimney's customer and vendor; where another copy deleted one of them,
    // its user chose another there, which the chimney goes on with.
    ProgramState& s = Ctx().state;
    Dataset& wrk = Ctx().datasets.dsWrk;
    const std::string where = FormatSQL("WHERE azon=%d", {offerId});
    // A number beyond the keys the program holds names no record: the choice stays.
    const std::int32_t customer = HeldKey(LookupInteger(wrk, "ajanlatok", "vevoazon", where)).value_or(0);
    const std::int32_t vendor = HeldKey(LookupInteger(wrk, "ajanlatok", "eladoazon", where)).value_or(0);
    if (customer > 0)
        s.QuickCustomerId = customer;
    if (vendor > 0)
        s.QuickVendorId = vendor;
}

// --- button rules ---

void TQuickOfferFlow::bOCOfferEnable() {
    if (QuickOfferButtonEnabled(Ctx().state))
        editor_.P().bOCOffer->setEnabled(true);
}

void TQuickOfferFlow::bOCOKEnable() {
    Session& ctx = Ctx();
    TpOffersChimneys& p = editor_.P();
    const auto rule = QuickOkButtonRule(ctx.state, ctx.app.settings.StorageOrderMode,
                                        p.cbOCHeight->currentText().toStdString());
    if (!rule)
        return;
    p.bOCOK->setEnabled(rule->OkEnabled);
    if (rule->AppendEnabled)
        p.cbOCOfferAppend->setEnabled(true);
}

void TQuickOfferFlow::bOCExcelExportEnable(bool enable) {
    QToolButton* b = editor_.P().bOCExcelExport;
    const bool shown = ExcelExportShown(Ctx().app.settings.ConfigCountry);
    b->setVisible(shown);
    b->setEnabled(shown && enable);
}

std::optional<OfferRenamed> TQuickOfferFlow::UpdateOfferIds() {
    Session& ctx = Ctx();
    ProgramState& s = ctx.state;
    if (!s.QuickMode || s.QuickOfferId == -1)
        return std::nullopt;
    const std::string today = ShortDateText(ctx.ui.now().date()).toStdString();
    OfferIdsUpdate update;
    try {
        update = fluvora::UpdateOfferIds(ctx.datasets.dsWrk, s.QuickOfferId, s.QuickVendorId,
                                         s.QuickCustomerId, today);
    } catch (const RecordDeletedError& deleted) {
        // Chosen, then deleted by another copy: no choice of it stands, and the offer stays as it was.
        ctx.ui.showWarning(DeletedRecordText(deleted));
        (deleted.Kind() == dtCustomers ? s.QuickCustomerId : s.QuickVendorId) = -1;
        return std::nullopt;
    }
    if (!update.CustomerChanged)
        return std::nullopt;
    editor_.P().cbOCOffer->setEditText(QString::fromStdString(update.NewName));
    ctx.ui.beep();
    ctx.ui.showWarning(CommonText("swrnofferscustomerchanged"));
    return OfferRenamed{s.QuickOfferId, update.NewName};
}

// --- filing and starting over ---

QuickFiling TQuickOfferFlow::FileQuickChimney() {
    Session& ctx = Ctx();
    ProgramState& s = ctx.state;
    TpOffersChimneys& p = editor_.P();
    if (!QuickVendorChosen(s)) {
        // Several vendors and none marked default: the offer would belong to nobody.
        ctx.ui.showWarning(CommonText("swrnchoosevendorfirst"));
        QuickFiling chooseFirst;
        chooseFirst.ChooseVendorFirst = true;
        return chooseFirst;
    }
    // The checks come before anything is written, and outside stock-order mode the new offer is created in
    // the chimney's own unit of work: a chimney that is not filed leaves no empty offer behind. The offer
    // chosen in stock-order mode must still take today's prices: the settings may have changed since.
    if (!pricing_.QuickOfferTakesTodaysPrices() || !pricing_.RunSaveChecks(editor_))
        return {};
    OfferCreation createOffer;
    if (!ctx.app.settings.StorageOrderMode) {
        const std::string designation = ChimneyDesignation(
            p.flue1.cbType->currentText().toStdString(), p.flue1.cbSize->currentText().toStdString(),
            p.flue2.cbType->currentText().toStdString(), p.flue2.cbSize->currentText().toStdString(),
            p.cbOCAerator->isChecked(), p.cbOCHeight->currentText().toStdString());
        // The unit files only where these are the settings stored (RequireTodaysPriceSettings).
        const OfferPriceSettings price = OfferPriceSettingsOf(ctx.app.info);
        const std::string today = ShortDateText(ctx.ui.now().date()).toStdString();
        createOffer = [customer = s.QuickCustomerId, vendor = s.QuickVendorId, designation, price,
                       today](Dataset& ds) {
            return CreateQuickOffer(ds, ds, customer, vendor, designation, today, price);
        };
    }
    const ChimneySaveResult filed = pricing_.WriteChimney(editor_, createOffer);
    if (!filed.Saved)
        return {};
    QuickFiling result{SaveResult{true, filed.ChimneyId}, -1};
    if (createOffer) {
        s.QuickOfferId = filed.OfferId;
        result.NewOfferId = filed.OfferId;
    }
    return result;
}

void TQuickOfferFlow::BeginReset(QuickReset how) {
    Session& ctx = Ctx();
    ProgramState& s = ctx.state;
    if (StepsOfQuickReset(how, editor_.P().cbOCOfferAppend->isChecked()).ClearOfferAndCustomer)
        ForgetOfferAndCustomer();
    s.QuickMode = true;
    s.CurrentTableKind = dtOffersChimneys;
    ClearWorkingChimney(ctx.datasets.dsWrk, s.WorkingChimneyId);
}

QuickTreeSteps TQuickOfferFlow::FinishReset(QuickReset how) {
    Session& ctx = Ctx();
    ProgramState& s = ctx.state;
    TpOffersChimneys& p = editor_.P();
    const bool storage = ctx.app.settings.StorageOrderMode;
    const QuickResetSteps steps = StepsOfQuickReset(how, p.cbOCOfferAppend->isChecked());
    if (steps.ResetPriceSummary)
        editor_.ResetPriceSummary();
    editor_.UpdateOfferHeader();
    s.RubberGridsUnlocked = false;
    editor_.ApplyFlueCapabilities(1);
    editor_.ApplyFlueCapabilities(2);
    p.bOCOK->setEnabled(false);
    p.cbOCOfferAppend->setEnabled(false);
    if (storage)
        p.bOCParts->setEnabled(false);
    bOCExcelExportEnable(false);
    p.bOCLists->setEnabled(false);
    p.bOCOffer->setEnabled(false);
    if (steps.ShowChooser) {
        if (setInitPictures_)
            setInitPictures_();
        pages_.nbUI->setCurrentWidget(&pages_.pChoose);
    }
    if (steps.DisableChooserShowTree)
        pages_.pChoose.setEnabled(false);
    return QuickTreeSteps{steps.EnableTree, steps.DisableChooserShowTree};
}

void TQuickOfferFlow::LeaveQuickMode() {
    Ctx().state.QuickMode = false;
}

void TQuickOfferFlow::ForgetOfferAndCustomer() {
    ProgramState& s = Ctx().state;
    TpOffersChimneys& p = editor_.P();
    s.QuickOfferId = -1;
    s.QuickCustomerId = -1;
    // Nothing on the page may still name the offer or keep it for the next chimney.
    const QSignalBlocker blockAppend(p.cbOCOfferAppend);
    p.cbOCOfferAppend->setChecked(false);
    const QSignalBlocker blockOffer(p.cbOCOffer);
    p.cbOCOffer->setCurrentIndex(-1);
    p.cbOCOffer->setEditText(QString());
}

void TQuickOfferFlow::ShowChooser() {
    if (setInitPictures_)
        setInitPictures_();
    pages_.pChoose.setEnabled(true);
    pages_.nbUI->setCurrentWidget(&pages_.pChoose);
}

// --- the working chimney ---

void TQuickOfferFlow::DeleteDummyChimney() {
    fluvora::DeleteDummyChimney(Ctx().datasets.dsWrk, Ctx().state.WorkingChimneyId);
}

std::optional<PrintedWorkingChimney> TQuickOfferFlow::InsertDummyChimney() {
    Session& ctx = Ctx();
    const ProgramState& s = ctx.state;
    TpOffersChimneys& p = editor_.P();
    for (int n = 1; n <= 2; ++n)
        NormalizeGridCounts(p.Flue(n).sgUptakeWithRubber, ctx.locale);
    // The documents print the chimney on screen in its offer: the quick offer chosen, the offer a new
    // chimney is added to, the edited chimney's own (which the row then stands in for).
    const PrintedWorkingChimney printed{editor_.PartsOfChimney().OfferId,
                                        editor_.EditedChimneyId().value_or(0)};
    if (editor_.RunUnit(printed.offerId, [&] {
            fluvora::InsertDummyChimney(ctx.datasets.dsWrk, editor_.Record(), s.WorkingChimneyId,
                                        printed.offerId, printed.editedChimneyId, ctx.locale);
        }))
        return printed;
    // Refused (and told): back to the editor, which the refusal may have changed (a deleted pallet no longer
    // chosen, nothing priced to print).
    bPRCancelClick();
    return std::nullopt;
}

// --- the printing page and the worksheet ---

void TQuickOfferFlow::bOCListsClick() {
    Session& ctx = Ctx();
    pages_.nbUI->setCurrentWidget(&pages_.pPrinting);
    editor_.Host().SetTreeEnabled(false);
    editor_.Host().tvNavDisable();
    ctx.state.QuickOrderIdText = NextQuickOrderId(ctx.datasets.dsWrk3);
}

void TQuickOfferFlow::bPRCancelClick() {
    pages_.nbUI->setCurrentWidget(editor_.Page());
}

void TQuickOfferFlow::cbOCOfferAppendChange() {
    editor_.Host().tvNavDisable();
}

void TQuickOfferFlow::cbOCOfferChange() {
    editor_.Host().tvNavDisable();
}

void TQuickOfferFlow::bOCExcelExportClick() {
    Session& ctx = Ctx();
    TpOffersChimneys& p = editor_.P();
    // The part rows the editor's summary was made from, at its quantity and discount, in the offer its
    // chimney goes into.
    const std::int32_t chimney = editor_.ShownPartsChimney();
    const std::int32_t offer = editor_.PartsOfChimney().OfferId;
    const std::optional<std::int32_t> edited = editor_.EditedChimneyId();
    const ChimneyRecord record = editor_.Record();
    // Inside the export's transaction: the edited chimney and the chosen pallet still there, and the price
    // settings stored those the rows were priced in. A refusal is told as the editor's other units tell it.
    editor_.RunUnit(offer, [&] {
        fluvora::bOCExcelExportClick(
            ctx, p.eOCQuantity->text(), p.eOCDiscount->text(), chimney, [&](Dataset& ds) {
                if (edited)
                    RequireRecord(ds, dtOffersChimneys, *edited);
                RequireChosenPallet(ds, record);
                return RequireTodaysPriceSettings(ds, ctx.app.info, offer).CurrencyDecimals;
            });
    });
}

} // namespace fluvora
