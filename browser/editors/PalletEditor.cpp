#include "browser/editors/PalletEditor.h"

#include "browser/editors/ExitHandlers.h"
#include "browser/editors/FieldExit.h"
#include "browser/editors/PalletRecord.h"
#include "common/core/AmountBounds.h"
#include "common/core/NumberText.h"
#include "common/db/Datasets.h"
#include "common/db/StoredInfo.h"
#include "common/qt/ControlHelpers.h"

namespace fluvora {

namespace {
constexpr int kWeightDecimals = 2;
} // namespace

TPalletEditor::TPalletEditor(TpPalettes& page, EditorHost& host)
    : TEditorBase(dtPalettes, page, host), p_(page) {
    for (QLineEdit* e : {p_.ePName, p_.ePPrice, p_.epPackingUnitPrice, p_.epPaletteWeight, p_.ePDecimals})
        BindFieldChange(e);
    BindFieldChange(p_.cbPCurrencyCode);
    BindFieldChange(p_.cbPDefault);
    QObject::connect(p_.ePPrice, &QLineEdit::editingFinished, Receiver(), [this] { ePPriceExit(); });
    QObject::connect(p_.epPackingUnitPrice, &QLineEdit::editingFinished, Receiver(),
                     [this] { epPackingUnitPriceExit(); });
    QObject::connect(p_.epPaletteWeight, &QLineEdit::editingFinished, Receiver(),
                     [this] { epPaletteWeightExit(); });
    QObject::connect(p_.ePDecimals, &QLineEdit::editingFinished, Receiver(), [this] { ePDecimalsExit(); });
}

int TPalletEditor::Decimals() {
    return PalletDecimals(Text(p_.ePDecimals), Ctx().locale);
}

void TPalletEditor::ePPriceExit() {
    AmountEditExit(p_.ePPrice, Decimals(), Ctx().locale);
}

void TPalletEditor::epPackingUnitPriceExit() {
    AmountEditExit(p_.epPackingUnitPrice, Decimals(), Ctx().locale);
}

void TPalletEditor::epPaletteWeightExit() {
    AmountEditExit(p_.epPaletteWeight, kWeightDecimals, Ctx().locale);
}

void TPalletEditor::ePDecimalsExit() {
    const NumberLocale& loc = Ctx().locale;
    const std::string decimals = PalletDecimalsExitText(Text(p_.ePDecimals), loc);
    if (Text(p_.ePDecimals) != decimals)
        SetText(p_.ePDecimals, decimals);
    const int d = PalletDecimals(decimals, loc);
    for (QLineEdit* amount : {p_.ePPrice, p_.epPackingUnitPrice, p_.epPaletteWeight})
        AmountEditExit(amount, d, loc);
}

void TPalletEditor::FollowLanguage(const NumberLocale& before) {
    RelocalizeNumberFields({p_.ePPrice, p_.epPackingUnitPrice, p_.epPaletteWeight, p_.ePDecimals}, before,
                           Ctx().locale);
}

void TPalletEditor::FillForAdd() {
    Session& ctx = Ctx();
    p_.ePName->clear();
    for (QLineEdit* amount : {p_.ePPrice, p_.epPackingUnitPrice, p_.epPaletteWeight})
        amount->setText("0");
    // Preset from the settings as stored (another copy may have changed those this copy holds), as the page
    // stores it: decimals an older row holds beyond what a pallet carries are never shown to be filed as
    // something else.
    const InfoSettings stored = ReadStoredInfo(ctx.datasets.dsCom);
    p_.cbPCurrencyCode->setCurrentIndex(
        p_.cbPCurrencyCode->findText(QString::fromStdString(stored.CurrencyCode)));
    p_.ePDecimals->setText(
        QString::fromStdString(PalletDecimalsExitText(std::to_string(stored.CurrencyDecimals), ctx.locale)));
    SetControlEditable(p_.cbPCurrencyCode, true);
    SetControlEditable(p_.ePDecimals, true);
    // The default box keeps the state it last had.
    Host().PriceSettingsStored(stored);
}

void TPalletEditor::FillForEdit(std::int32_t id) {
    const PalletFields p = LoadPallet(Ctx().datasets.dsCom, id, Ctx().locale);
    SetText(p_.ePName, p.nev);
    SetText(p_.ePPrice, p.ar);
    SetText(p_.epPackingUnitPrice, p.csomagolasAr);
    SetText(p_.epPaletteWeight, p.suly);
    p_.cbPCurrencyCode->setCurrentIndex(p_.cbPCurrencyCode->findText(QString::fromStdString(p.penznem)));
    SetText(p_.ePDecimals, p.tizedesjegyek);
    // A pallet's prices are in its own currency and decimals for good.
    SetControlEditable(p_.cbPCurrencyCode, false);
    SetControlEditable(p_.ePDecimals, false);
    p_.cbPDefault->setChecked(p.alapert);
    RememberLoaded("palettak", id);
}

SaveResult TPalletEditor::Save() {
    if (!Filled(p_.ePName, p_.lPName))
        return {};
    // OK may be clicked without leaving the field last typed in, so every field's own exit rule is applied
    // here once more (each is idempotent; the weight keeps what an earlier decimals exit made of it).
    const std::string decimals = PalletDecimalsExitText(Text(p_.ePDecimals), Ctx().locale);
    if (Text(p_.ePDecimals) != decimals)
        SetText(p_.ePDecimals, decimals);
    ePPriceExit();
    epPackingUnitPriceExit();
    epPaletteWeightExit();
    // Amounts are filed only within their bounds: a price or weight beyond them is no pallet's.
    const NumberLocale& locale = Ctx().locale;
    const struct {
        QLineEdit* field;
        const QLabel* label;
        std::int64_t max;
    } bounded[] = {{p_.ePPrice, p_.lPPrice, kMaxPrice},
                   {p_.epPackingUnitPrice, p_.lpPackingUnitPrice, kMaxPrice},
                   {p_.epPaletteWeight, p_.lpPaletteWeight, kMaxPalletWeight}};
    for (const auto& b : bounded) {
        if (StrToAmount(Text(b.field), locale) > static_cast<double>(b.max)) {
            ShowFieldOutOfRange(b.field, b.label->text(), b.field->text(), 0, b.max, Ctx().ui, locale);
            return {};
        }
    }
    const PalletFields p{Text(p_.ePName),
                         Text(p_.ePPrice),
                         Text(p_.epPackingUnitPrice),
                         Text(p_.epPaletteWeight),
                         CurrencyCodeExitText(p_.cbPCurrencyCode->currentText().toStdString()),
                         Text(p_.ePDecimals),
                         p_.cbPDefault->isChecked()};
    Dataset& ds = Ctx().datasets.dsCom;
    const NumberLocale& loc = locale;
    const bool adding = Adding();
    return WriteRecord(
        ds, [&](std::int32_t key) { return PalletInsertSql(key, p, loc); },
        adding ? "" : PalletUpdateSql(p, EditedId(), loc));
}

} // namespace fluvora
