// The chimney editor's add and edit modes, the presets of the choice page's buttons, the pallet choice
// and the state a change enables.
#include "configurator/editor/ChimneyEditor.h"

#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/TextTrim.h"
#include "common/db/Datasets.h"
#include "common/db/Lookups.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/GridHelpers.h"
#include "common/qt/Holders.h"
#include "configurator/options/ConnectionRules.h"
#include "configurator/options/EntryRules.h"
#include "configurator/options/FlueOptionRules.h"
#include "configurator/options/OptionStatements.h"
#include "configurator/options/StoredChimney.h"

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
    Dataset& ds = ctx.datasets.dsWrk;
    DatasetCloser closer(ds);
    ds.SetSQL(PalletListSql(ctx.app.info.CurrencyCode, ctx.app.info.CurrencyDecimals, withDefaults));
    ds.Open();
    QComboBox* list = p.cbOCPaletteType;
    const QSignalBlocker blocker(list);
    list->clear();
    for (; !ds.Eof(); ds.Next()) {
        list->addItem(Q(ds.FieldByName("nev").AsText()),
                      IntHolderData(static_cast<std::int32_t>(ds.FieldByName("azon").AsInteger())));
        if (withDefaults && ds.FieldByName("ALAPERT").TextView() == "T") {
            list->setCurrentIndex(list->count() - 1);
            p.eOCPaletteUnitPrice->setText(Q(StoredNumberText(ds.FieldByName("AR").TextView(), ctx.locale)));
            p.eOCPackingUnitprice->setText(
                Q(StoredNumberText(ds.FieldByName("CSOMAGOLAS_AR").TextView(), ctx.locale)));
        }
    }
    if (!withDefaults)
        list->setCurrentIndex(-1);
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

    if (s.QuickMode) {
        p.eOCName->clear();
        if (!p.cbOCOfferAppend->isChecked()) {
            p.cbOCOffer->setCurrentIndex(-1);
            p.cbOCOffer->setEditText(QString());
        }
    } else {
        const std::int32_t offer = host_.SelectedNodeId();
        p.eOCName->setText(pricing_ != nullptr ? Q(pricing_->NextChimneyName(offer)) : QString());
        p.cbOCOffer->setEditText(
            Q(LookupText(ctx.datasets.dsWrk, "ajanlatok", "nev", FormatSQL("WHERE azon=%d", {offer}))));
        SetFirstFlueTypeFree();
    }
    UpdateOfferHeader();

    p.cbOCHeight->setEditText("0");
    p.eOCDiscount->setText("0");
    p.eOCQuantity->setText("1");
    p.eOCUnitprice->setText("0");
    p.pOCNettoSum->setText("0");
    p.pOCBruttoSum->setText("0");
    p.cbOCPaletteType->setCurrentIndex(-1);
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

    p.cbOCBetonCover->setCurrentIndex(cFaced);
    p.cbOCMoulderRing->setChecked(false);
    SelectComboByKey(p.flue1.lcbRainProtector, " ");
    SelectComboByKey(p.flue2.lcbRainProtector, " ");
    p.cbOCBraceSet->setChecked(false);
    // The discount names of the preset type (a type button lists its own afterwards).
    FillDiscountNames(TypeCode(1));
}

void TChimneyEditor::LoadFlue(int n, const StoredChimney& stored) {
    const Session& ctx = Ctx();
    const FlueControls& f = Flue(n);
    const StoredFlue& sf = stored.flue[n - 1];
    FillFlueTypes(n);
    SelectComboText(f.cbType, Q(ChimneyTypeName(ctx.app.ChimneyCodeNamePairs, sf.typeCode)));
    ApplyFlueCapabilities(n);
    FillFlueSizes(n);
    if (n == 1 && page_.pOCFirstFlueTypeDisp->isVisible())
        page_.pOCFirstFlueTypeDisp->setText(f.cbType->currentText());
    SelectComboText(f.cbSize, Q(sf.size));
    f.cbUpperCleanerDoor->setChecked(FlagIsTrue(sf.cleanerDoor));
    FillFlueConnections(n);
    const auto select = [](QComboBox* list, const std::string& text) {
        // A list the type does not offer keeps its "0".
        if (list->count() > 0)
            SelectComboText(list, Q(text));
    };
    select(f.cbUptakeAdapter, sf.adapter90);
    select(f.cbUptakeAdapter45, sf.adapter45);
    select(f.cbUptakeAdapterCA, sf.cockle);
    select(f.cbConnections, sf.connections);
    select(f.cbLASConnections, sf.lasConnections);
    DelimitedToGrid(Q(sf.rubber), ',', f.sgUptakeWithRubber, Ctx().ui);
    NormalizeGridCounts(f.sgUptakeWithRubber, ctx.locale);
    for (int row = 0; row < f.sgUptakeWithRubber->rowCount(); ++row)
        if (QTableWidgetItem* key = f.sgUptakeWithRubber->item(row, 0))
            key->setFlags(key->flags() & ~Qt::ItemIsEditable);
}

void TChimneyEditor::ShowStoredPriceSummary(const StoredChimney& stored) {
    Session& ctx = Ctx();
    TpOffersChimneys& p = page_;
    const int decimals = ctx.app.info.CurrencyDecimals;
    double unit = 0;
    try {
        unit = stored.unitPrice.empty() ? 0 : StrToFloatDot(stored.unitPrice);
    } catch (const std::invalid_argument&) {
        unit = 0;
    }
    const std::string palletCharge =
        PalletChargeText(p.eOCQuantity->text().toStdString(), p.eOCPaletteQuantity->text().toStdString(),
                         p.eOCPaletteUnitPrice->text().toStdString(),
                         p.eOCPackingUnitprice->text().toStdString(), decimals, ctx.locale);
    const PriceSummaryTexts s =
        StoredPriceSummary(unit, StrToIntNonNeg(stored.quantity, NumberLocale::sql()),
                           ctx.app.info.VatPercent, palletCharge, decimals, ctx.locale);
    p.eOCUnitprice->setText(Q(s.unit));
    p.pOCNettoSum->setText(Q(s.net));
    p.pOCVATSum->setText(Q(s.vat));
    p.pOCBruttoSum->setText(Q(s.gross));
    p.pOCPaletteNetto->setText(Q(s.palletNet));
    p.pOCPaletteVAT->setText(Q(s.palletVat));
    p.pOCPaletteBrutto->setText(Q(s.palletGross));
    p.pOCFullNettoSum->setText(Q(s.fullNet));
    p.pOCFullVATSum->setText(Q(s.fullVat));
    p.pOCFullBruttoSum->setText(Q(s.fullGross));
}

void TChimneyEditor::FillForEdit(std::int32_t id) {
    Session& ctx = Ctx();
    TpOffersChimneys& p = page_;
    UpdateOfferHeader();
    const StoredChimney stored = ReadStoredChimney(ctx.datasets.dsCom, id);
    p.eOCName->setText(Q(stored.name));
    p.cbOCOffer->setEditText(Q(LookupText(ctx.datasets.dsWrk, "ajanlatok", "nev",
                                          FormatSQL("WHERE azon=%d", {host_.SelectedNodeId()}))));
    p.cbOCHeight->setEditText(Q(StoredNumberText(stored.height, ctx.locale)));
    p.eOCDiscount->setText(Q(StoredNumberText(stored.discount, ctx.locale)));
    p.eOCQuantity->setText(Q(stored.quantity));
    FillPalletList(false);
    const bool twoFlues = !TrimView(stored.flue[1].typeCode).empty();
    if (twoFlues)
        InitChooseChimneyPage(ChooseButton::Double);
    else
        SetFirstFlueTypeFree();
    const int pallet = IndexOfIntHolderValue(
        p.cbOCPaletteType, static_cast<std::int32_t>(StrToIntNonNeg(stored.paletteId, NumberLocale::sql())));
    p.cbOCPaletteType->setCurrentIndex(pallet);
    p.eOCPaletteQuantity->setText(Q(stored.paletteQuantity));
    p.eOCPaletteUnitPrice->setText(Q(StoredNumberText(stored.paletteUnitPrice, ctx.locale)));
    p.eOCPackingUnitprice->setText(Q(StoredNumberText(stored.packingUnitPrice, ctx.locale)));
    p.cbOCAerator->setChecked(stored.ventilation == "S");
    LoadFlue(1, stored);
    LoadFlue(2, stored);
    p.cbOCBetonCover->setCurrentIndex(
        static_cast<int>(StrToIntNonNeg(stored.cover, NumberLocale::sql())) < p.cbOCBetonCover->count()
            ? static_cast<int>(StrToIntNonNeg(stored.cover, NumberLocale::sql()))
            : -1);
    p.cbOCMoulderRing->setChecked(FlagIsTrue(stored.moulderRing));
    FillRainProtectors(1);
    SelectComboByKey(p.flue1.lcbRainProtector, Q(stored.flue[0].rainProtector));
    FillRainProtectors(2);
    SelectComboByKey(p.flue2.lcbRainProtector, Q(stored.flue[1].rainProtector));
    p.cbOCBraceSet->setChecked(FlagIsTrue(stored.braceSet));
    // The chimney's own discount names, as a new chimney of its kind lists them.
    FillDiscountNames(twoFlues ? std::string(kDoubleChimneyKey) : stored.flue[0].typeCode);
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
        FillDiscountNames(std::string(kDoubleChimneyKey));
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
    FillDiscountNames(ChimneyTypeCode(pairs, caption.toStdString()));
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
    const std::string where = FormatSQL("WHERE azon= %d ", {id});
    const int decimals = ctx.app.info.CurrencyDecimals;
    const auto price = [&](const char* column) {
        return Q(LocalizeNumberText(
            FormatDecimals(LookupFloat(ctx.datasets.dsWrk, "palettak", column, where), decimals, ctx.locale),
            ctx.locale));
    };
    p.eOCPaletteUnitPrice->setText(price("ar"));
    p.eOCPackingUnitprice->setText(price("CSOMAGOLAS_AR"));
    host_.FieldChange();
}

} // namespace fluvora
