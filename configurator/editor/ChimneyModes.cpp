// The chimney editor's add and edit modes, the presets of the choice page's buttons, the pallet choice
// and the state a change enables.
#include "configurator/editor/ChimneyEditor.h"

#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/RecordKeys.h"
#include "common/core/TextTrim.h"
#include "common/db/Datasets.h"
#include "common/db/Lookups.h"
#include "common/db/StoredInfo.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/FieldTexts.h"
#include "common/qt/GridHelpers.h"
#include "common/qt/Holders.h"
#include "configurator/options/ConnectionRules.h"
#include "configurator/options/EntryRules.h"
#include "configurator/options/FlueOptionRules.h"
#include "configurator/options/OptionStatements.h"
#include "configurator/options/WorkingChimney.h"
#include "configurator/pricing/ChimneyAppraisal.h"
#include "configurator/pricing/ChimneyStatements.h"
#include "configurator/pricing/PaletteList.h"

#include <QApplication>
#include <QSignalBlocker>

#include <stdexcept>

namespace fluvora {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Pending window messages, so the page is drawn before the next steps.
void ProcessPendingMessages() {
    QApplication::processEvents();
}

} // namespace

void TChimneyEditor::FillPalletList(bool withDefaults) {
    Session& ctx = Ctx();
    TpOffersChimneys& p = page_;
    // The pallets of the settings stored: those the next unit of work prices the chimney in, also where
    // another copy changed them since this copy read them.
    const PaletteList pallets =
        ReadPaletteList(ctx.datasets.dsWrk, ReadStoredInfo(ctx.datasets.dsWrk), withDefaults, ctx.locale);
    QComboBox* list = p.cbOCPaletteType;
    const QSignalBlocker blocker(list);
    list->clear();
    for (const PaletteItem& item : pallets.Items)
        list->addItem(Q(item.Name), IntHolderData(item.Id));
    list->setCurrentIndex(pallets.DefaultIndex);
    if (pallets.DefaultIndex >= 0) {
        p.eOCPaletteUnitPrice->setText(Q(pallets.DefaultUnitPrice));
        p.eOCPackingUnitprice->setText(Q(pallets.DefaultPackingPrice));
    }
    LayoutTopAndPalletRows(); // the list as wide as its longest pallet name needs
}

void TChimneyEditor::DropDeletedPallet() {
    TpOffersChimneys& p = page_;
    const std::int32_t chosen = GetIntHolderValue(p.cbOCPaletteType, p.cbOCPaletteType->currentIndex());
    FillPalletList(false);
    const int index = IndexOfIntHolderValue(p.cbOCPaletteType, chosen);
    p.cbOCPaletteType->setCurrentIndex(index);
    if (index >= 0)
        return; // another pallet was deleted; the chosen one and its prices stay
    p.eOCPaletteUnitPrice->setText("0");
    p.eOCPackingUnitprice->setText("0");
    // Its charge is no longer what the editor stands for: the summary goes, Price is needed again. The
    // refusal may come from the part page in front of the editor, so the editor's own kind is marked.
    host_.SetEditorsModified(dtOffersChimneys);
    host_.tvNavDisable();
}

void TChimneyEditor::SetFirstFlueTypeFree() {
    // The page as designed: the first type chosen from its list, the second flue open. A type button
    // fixes the first type and hides the second flue; a chimney opened otherwise must not inherit that.
    page_.pOCFirstFlueTypeDisp->hide();
    page_.cbOCFirstFlueType->show();
    page_.cbOCFirstFlueType->setEnabled(true);
    page_.gbOCSecondFlue->show();
}

void TChimneyEditor::FillForAdd() {
    Session& ctx = Ctx();
    const ProgramState& s = ctx.state;
    TpOffersChimneys& p = page_;
    const ChimneyCodeNamePairs& pairs = ctx.app.ChimneyCodeNamePairs;

    StartSession();
    builtName_.clear();
    if (s.QuickMode) {
        p.eOCName->clear();
        if (!p.cbOCOfferAppend->isChecked()) {
            p.cbOCOffer->setCurrentIndex(-1);
            p.cbOCOffer->setEditText(QString());
        }
    } else {
        const std::int32_t offer = host_.SelectedNodeId();
        if (pricing_ != nullptr)
            builtName_ = pricing_->NextChimneyName(offer);
        p.eOCName->setText(Q(builtName_));
        p.cbOCOffer->setEditText(
            Q(LookupText(ctx.datasets.dsWrk, "ajanlatok", "nev", FormatSQL("WHERE azon=%d", {offer}))));
        SetFirstFlueTypeFree();
    }
    UpdateOfferHeader();

    p.cbOCHeight->setEditText("0");
    heightTaken_ = 0;
    p.eOCDiscount->setText("0");
    p.eOCQuantity->setText("1");
    // A new session shows nothing of the chimney before it: no price (StartSession), and no pallet prices
    // unless a pallet is preselected below.
    p.cbOCPaletteType->setCurrentIndex(-1);
    p.eOCPaletteUnitPrice->setText("0");
    p.eOCPackingUnitprice->setText("0");
    FillPalletList(true);
    p.eOCPaletteQuantity->setText(QString::number(CurrentPalletCount()));
    p.cbOCAerator->setChecked(false);

    for (int n = 1; n <= 2; ++n) {
        const FlueControls& f = Flue(n);
        FillFlueTypes(n);
        SelectComboText(f.cbType, Q(ChimneyTypeName(pairs, n == 1 ? "QRV" : "")));
        ApplyFlueCapabilities(n);
        FillFlueSizes(n);
        SelectComboText(f.cbSize, n == 1 ? "8" : "");
        f.cbUpperCleanerDoor->setChecked(false);
        f.cbUptakeAdapter->setCurrentIndex(0);
        FillFlueConnections(n);
        FillUptakeRubberGrid(n);
    }
    // What hangs on the type follows the preset one, also when a quick chimney of another type was filed
    // before: the caption a type button put in the list's place, the cover items, the ventilation box.
    if (!p.pOCFirstFlueTypeDisp->isHidden())
        p.pOCFirstFlueTypeDisp->setText(p.flue1.cbType->currentText());
    UpdateCoverItems();
    UpdateVentilationBox(p.flue1.cbType->currentText(), p.flue2.cbType->currentText());

    p.cbOCBetonCover->setCurrentIndex(cFaced);
    UpdateMoulderRingState();
    p.cbOCMoulderRing->setChecked(false);
    SelectComboByKey(p.flue1.lcbRainProtector, " ");
    SelectComboByKey(p.flue2.lcbRainProtector, " ");
    p.cbOCBraceSet->setChecked(false);
    // The discount names of the preset type, none chosen (a type button lists its own afterwards).
    FillDiscountNames(CurrentDiscountKey());
}

void TChimneyEditor::LoadFlue(int n, const FlueRecord& stored) {
    const FlueControls& f = Flue(n);
    FillFlueTypes(n);
    SelectComboText(f.cbType, Q(stored.TypeName));
    ApplyFlueCapabilities(n);
    FillFlueSizes(n);
    if (n == 1 && page_.pOCFirstFlueTypeDisp->isVisible())
        page_.pOCFirstFlueTypeDisp->setText(f.cbType->currentText());
    SelectComboText(f.cbSize, Q(stored.Size));
    f.cbUpperCleanerDoor->setChecked(stored.UpperCleanerDoor);
    FillFlueConnections(n);
    const auto select = [](QComboBox* list, const std::string& text) {
        // A list the type does not offer keeps its "0".
        if (list->count() > 0)
            SelectComboText(list, Q(text));
    };
    select(f.cbUptakeAdapter, stored.Adapter90);
    select(f.cbUptakeAdapter45, stored.Adapter45);
    select(f.cbUptakeAdapterCA, stored.AdapterCockle);
    select(f.cbConnections, stored.Connections);
    select(f.cbLASConnections, stored.LasConnections);
    DelimitedToGrid(Q(stored.UptakeRubber), ',', f.sgUptakeWithRubber, Ctx().ui);
    NormalizeGridCounts(f.sgUptakeWithRubber, Ctx().locale);
    for (int row = 0; row < f.sgUptakeWithRubber->rowCount(); ++row)
        if (QTableWidgetItem* key = f.sgUptakeWithRubber->item(row, 0))
            key->setFlags(key->flags() & ~Qt::ItemIsEditable);
}

void TChimneyEditor::ShowStoredPriceSummary(const StoredChimney& stored) {
    Session& ctx = Ctx();
    // The pallet charge comes from the editor's pallet fields as they now stand, the VAT from the settings
    // as they are stored (another copy may have changed it).
    InfoSettings info = ctx.app.info;
    info.VatPercent = ReadStoredInfo(ctx.datasets.dsWrk).VatPercent;
    try {
        ShowPriceSummary(
            SummarizeChimneyPrice(stored.UnitPrice, stored.Quantity, Record(), info, ctx.locale).texts);
    } catch (const ValueOutOfRangeError& e) {
        // Older data beyond a bound: the editor opens to correct it, with no figures made of it.
        ResetPriceSummary();
        ShowValueOutOfRange(e);
    }
}

void TChimneyEditor::ShowPricedSummary(const PriceSummary& summary) {
    ShowPriceSummary(summary.texts);
    pricedShown_ = summary;
}

void TChimneyEditor::ShowPriceSummary(const PriceSummary::Texts& t) {
    TpOffersChimneys& p = page_;
    p.eOCUnitprice->setText(Q(t.eOCUnitprice));
    p.pOCNettoSum->setText(Q(t.pOCNettoSum));
    p.pOCVATSum->setText(Q(t.pOCVATSum));
    p.pOCBruttoSum->setText(Q(t.pOCBruttoSum));
    p.pOCPaletteNetto->setText(Q(t.pOCPaletteNetto));
    p.pOCPaletteVAT->setText(Q(t.pOCPaletteVAT));
    p.pOCPaletteBrutto->setText(Q(t.pOCPaletteBrutto));
    p.pOCFullNettoSum->setText(Q(t.pOCFullNettoSum));
    p.pOCFullVATSum->setText(Q(t.pOCFullVATSum));
    p.pOCFullBruttoSum->setText(Q(t.pOCFullBruttoSum));
}

void TChimneyEditor::FollowPartRowPricing(std::int32_t chimneyId, const PartRowPricing& priced) {
    if (chimneyId == Ctx().state.WorkingChimneyId)
        ShowPricedSummary(priced.Summary);
    else
        ShowPriceSummary(priced.Summary.texts);
}

PartListChimney TChimneyEditor::PartsOfChimney() const {
    const Session& ctx = host_.Context();
    const ProgramState& s = ctx.state;
    // The working chimney has no row of its own outside printing: the list names it as the editor does.
    const std::string name = page_.eOCName->text().toStdString();
    if (s.QuickMode)
        return {s.WorkingChimneyId, s.QuickOfferId, name};
    const std::optional<std::int32_t> edited = EditedChimneyId();
    if (!edited)
        return {s.WorkingChimneyId, host_.SelectedNodeId(), name};
    // An offer number beyond the keys the program holds names no offer.
    return {s.WorkingChimneyId,
            HeldKey(LookupInteger(ctx.datasets.dsWrk, "ajanlatkemenyei", "ajanlatazon",
                                  FormatSQL("WHERE azon=%d", {*edited})))
                .value_or(0),
            name};
}

std::optional<std::int32_t> TChimneyEditor::EditedChimneyId() const {
    const ProgramState& s = host_.Context().state;
    if (s.QuickMode || s.Mode(dtOffersChimneys) != pmEdit)
        return std::nullopt;
    return s.SelectedRecordId[ProgramState::Index(dtOffersChimneys)];
}

std::optional<std::int32_t> TChimneyEditor::ChimneyToBringIn() const {
    if (partListInWorking_)
        return std::nullopt;
    return EditedChimneyId();
}

std::int32_t TChimneyEditor::ShownPartsChimney() const {
    return ChimneyToBringIn().value_or(host_.Context().state.WorkingChimneyId);
}

ChimneySession TChimneyEditor::FilingSession() const {
    return ChimneySession{pricedShown_, partListInWorking_};
}

void TChimneyEditor::StartSession() {
    Session& ctx = Ctx();
    partListInWorking_ = false;
    // As a fresh start of the mode shows it: no figures, and the row of the buttons that act on a priced
    // chimney (OK, Parts, Lists, the worksheet) hidden with each of them off until this session's Price.
    ResetPriceSummary();
    page_.bOCOK->setEnabled(false);
    if (ctx.app.settings.StorageOrderMode)
        page_.bOCParts->setEnabled(false);
    page_.bOCLists->setEnabled(false);
    ExcelExportEnable(false);
    // Nothing there, nothing written: opening an editor takes no write lock from another copy.
    const std::int32_t key = ctx.state.WorkingChimneyId;
    if (!ctx.state.QuickMode && WorkingChimneyHasRows(ctx.datasets.dsWrk, key))
        ClearWorkingChimney(ctx.datasets.dsWrk, key);
}

void TChimneyEditor::FillForEdit(std::int32_t id) {
    Session& ctx = Ctx();
    loaded_ = RecordVersion::Read(ctx.datasets.dsWrk, "ajanlatkemenyei", id);
    StartSession();
    builtName_.clear(); // a stored name counts as its user's
    TpOffersChimneys& p = page_;
    UpdateOfferHeader();
    const StoredChimney stored =
        ReadStoredChimney(ctx.datasets.dsCom, id, ctx.app.ChimneyCodeNamePairs, ctx.locale);
    const ChimneyRecord& r = stored.Record;
    SetFieldText(p.eOCName, Q(r.Name));
    p.cbOCOffer->setEditText(Q(LookupText(ctx.datasets.dsWrk, "ajanlatok", "nev",
                                          FormatSQL("WHERE azon=%d", {host_.SelectedNodeId()}))));
    p.cbOCHeight->setEditText(Q(r.Height));
    heightTaken_ = StrToAmount(r.Height, ctx.locale);
    p.eOCDiscount->setText(Q(r.Discount));
    p.eOCQuantity->setText(Q(r.Quantity));
    FillPalletList(false);
    const bool twoFlues = r.HasSecondFlue();
    if (twoFlues)
        InitChooseChimneyPage(ChooseButton::Double);
    else
        SetFirstFlueTypeFree();
    p.cbOCPaletteType->setCurrentIndex(IndexOfIntHolderValue(p.cbOCPaletteType, r.PaletteId));
    p.eOCPaletteUnitPrice->setText(Q(r.PaletteUnitPrice));
    p.eOCPackingUnitprice->setText(Q(r.PackingUnitPrice));
    p.cbOCAerator->setChecked(r.Ventilated);
    LoadFlue(1, r.First());
    LoadFlue(2, r.Second());
    // The cover list, the ventilation box and the moulder ring as the loaded types give them, whatever the
    // chimney edited before left: the stored cover index is only meaningful in its own list.
    p.cbOCAerator->setEnabled(true);
    UpdateVentilationBox(p.cbOCFirstFlueType->currentText(), p.flue2.cbType->currentText());
    UpdateCoverItems();
    p.cbOCBetonCover->setCurrentIndex(r.Cover >= 0 && r.Cover < p.cbOCBetonCover->count() ? r.Cover : -1);
    p.cbOCMoulderRing->setChecked(r.MoulderRing);
    p.cbOCMoulderRing->setEnabled(MoulderRingOn(p.cbOCBetonCover->currentIndex(), TypeCode(1), TypeCode(2)));
    FillRainProtectors(1);
    SelectComboByKey(p.flue1.lcbRainProtector, Q(r.First().RainProtector));
    FillRainProtectors(2);
    SelectComboByKey(p.flue2.lcbRainProtector, Q(r.Second().RainProtector));
    p.cbOCBraceSet->setChecked(r.BraceSet);
    // The stored pallet count, after the lists: whatever the fill set off leaves the chimney's own count
    // (the height's exit, which would count again, finds the height as it was taken).
    p.eOCPaletteQuantity->setText(Q(r.PaletteQuantity));
    // The chimney's own discount names, as a new chimney of its kind lists them.
    FillDiscountNames(CurrentDiscountKey());
    SelectStoredDiscountName(StrToAmount(r.Discount, ctx.locale));
    ShowStoredPriceSummary(stored);
    ProcessPendingMessages();
}

void TChimneyEditor::InitChooseChimneyPage(ChooseButton button, const QString& caption) {
    Session& ctx = Ctx();
    TpOffersChimneys& p = page_;
    const ChimneyCodeNamePairs& pairs = ctx.app.ChimneyCodeNamePairs;
    if (button == ChooseButton::Double) {
        host_.ShowQuickChimneys();
        ProcessPendingMessages();
        p.cbOCAerator->setChecked(true);
        FillFlueTypes(2);
        SelectComboText(p.flue2.cbType, Q(ChimneyTypeName(pairs, "QRV")));
        ApplyFlueCapabilities(2);
        FillFlueSizes(2);
        SelectComboText(p.flue2.cbSize, "14");
        p.flue2.cbUpperCleanerDoor->setChecked(false);
        p.flue2.cbUptakeAdapter->setCurrentIndex(0);
        FillFlueConnections(2);
        FillUptakeRubberGrid(2);
        p.cbOCBetonCover->setCurrentIndex(cFaced);
        p.cbOCMoulderRing->setChecked(false);
        SelectComboByKey(p.flue1.lcbRainProtector, " ");
        SelectComboByKey(p.flue2.lcbRainProtector, " ");
        p.cbOCBraceSet->setChecked(false);
        SetFirstFlueTypeFree();
        ProcessPendingMessages();
        FillDiscountNames(CurrentDiscountKey());
        return;
    }
    p.gbOCSecondFlue->hide();
    SelectComboText(p.cbOCFirstFlueType, caption);
    p.cbOCFirstFlueType->setEnabled(false);
    cbOCFirstFlueTypeChange();
    // The type then reads as a fixed caption in the list's place.
    p.pOCFirstFlueTypeDisp->move(p.cbOCFirstFlueType->pos());
    p.cbOCFirstFlueType->hide();
    p.pOCFirstFlueTypeDisp->setText(p.cbOCFirstFlueType->currentText());
    p.pOCFirstFlueTypeDisp->show();
    FillDiscountNames(CurrentDiscountKey());
}

bool TChimneyEditor::AllFluesConnected() {
    Session& ctx = Ctx();
    for (int n = 1; n <= 2; ++n) {
        const std::string type = TypeCode(n);
        if (TrimView(type).empty()) {
            if (n == 1)
                return false;
            continue;
        }
        const FlueControls& f = Flue(n);
        std::vector<std::string> texts;
        Dataset& ds = ctx.datasets.dsWrk2;
        DatasetCloser closer(ds);
        ds.SetSQL(FlueConnectionKindsSql(type));
        ds.Open();
        for (; !ds.Eof(); ds.Next())
            if (const auto kind = ConnectionKindFromCode(ds.FieldByName("BEKOTESTIPUS").TextView()))
                texts.push_back(f.Connection()[static_cast<std::size_t>(*kind)]->currentText().toStdString());
        if (!FlueConnected(texts))
            return false;
    }
    return true;
}

void TChimneyEditor::cbOCPaletteTypeChange() {
    Session& ctx = Ctx();
    TpOffersChimneys& p = page_;
    const std::int32_t id = GetIntHolderValue(p.cbOCPaletteType, p.cbOCPaletteType->currentIndex());
    // In the decimals of the list's settings, those stored.
    const PalettePrices prices =
        ChosenPalettePrices(ctx.datasets.dsWrk, id, ReadStoredInfo(ctx.datasets.dsWrk), ctx.locale);
    p.eOCPaletteUnitPrice->setText(Q(prices.UnitPrice));
    p.eOCPackingUnitprice->setText(Q(prices.PackingPrice));
    host_.FieldChange();
}

} // namespace fluvora
