/*
 * Discount page editor. The chimney list holds the distinct kemenytipusok names plus a last item
 * for the double caption. The percent is rounded to two decimals when editing finishes and again
 * before a save. A save turns the chosen text back into a code with DiscountCodeOfTypeText and
 * writes through WriteRecord. listedDouble_ remembers the double caption, so a language switch
 * renames that item only while it is still the list's last item.
 */
#include "browser/editors/DiscountEditor.h"

#include "browser/editors/DiscountRecord.h"
#include "browser/editors/ExitHandlers.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/ListFillers.h"

#include <QSignalBlocker>

namespace fluvora {

namespace {
constexpr int kPercentDecimals = 2;

std::string DoubleCaption() {
    return ResStr("common", "scapdoublename");
}
} // namespace

// firstFlueType, when set, names the item preselected for a new discount.
TDiscountEditor::TDiscountEditor(TpDiscounts& page, EditorHost& host, std::function<QString()> firstFlueType)
    : TEditorBase(dtDiscounts, page, host), p_(page), firstFlueType_(std::move(firstFlueType)) {
    BindFieldChange(p_.cbDChimneyCode);
    BindFieldChange(p_.eDDiscountName);
    BindFieldChange(p_.eDPercent);
    QObject::connect(p_.eDPercent, &QLineEdit::editingFinished, Receiver(), [this] { eDPercentExit(); });
}

const ChimneyCodeNamePairs& TDiscountEditor::Pairs() {
    return Ctx().app.ChimneyCodeNamePairs;
}

void TDiscountEditor::FillTypeList() {
    FillDistinctList(Ctx().datasets.dsWrk, "kemenytipusok", "nev", "", false, p_.cbDChimneyCode, "nev");
    // Remembered so FollowLanguage can recognise the item appended here.
    listedDouble_ = QString::fromStdString(DoubleCaption());
    AddListItem(listedDouble_, p_.cbDChimneyCode);
}

void TDiscountEditor::FollowLanguage(const NumberLocale& before) {
    RelocalizeNumberFields({p_.eDPercent}, before, Ctx().locale);
    // The double item is the list's last; the save reads it by the double name of the language it saves in.
    QComboBox* list = p_.cbDChimneyCode;
    const int last = list->count() - 1;
    // An empty list, or a last item that is not the double caption appended by FillTypeList, is
    // left as it is.
    if (last < 0 || list->itemText(last) != listedDouble_)
        return;
    listedDouble_ = QString::fromStdString(DoubleCaption());
    // The list's signals are blocked, so the rename is not reported through the bound field-change
    // signal.
    const QSignalBlocker blocker(list);
    list->setItemText(last, listedDouble_);
}

void TDiscountEditor::eDPercentExit() {
    AmountEditExit(p_.eDPercent, kPercentDecimals, Ctx().locale);
}

void TDiscountEditor::FillForAdd() {
    FillTypeList();
    p_.eDDiscountName->clear();
    p_.eDPercent->setText("0");
    SelectComboText(p_.cbDChimneyCode, firstFlueType_ ? firstFlueType_() : QString());
    SetControlEditable(p_.cbDChimneyCode, true);
}

void TDiscountEditor::FillForEdit(std::int32_t id) {
    // The record is read first, with the code-name pairs and the double caption it needs to turn
    // the stored code into list text.
    const DiscountFields d = LoadDiscount(Ctx().datasets.dsCom, id, Pairs(), DoubleCaption(), Ctx().locale);
    FillTypeList();
    // A code without a type name shows as itself and selects an item only when one has that text.
    p_.cbDChimneyCode->setCurrentIndex(p_.cbDChimneyCode->findText(QString::fromStdString(d.typeText)));
    SetText(p_.eDDiscountName, d.nev);
    SetText(p_.eDPercent, d.szazalek);
    RememberLoaded("engedmenyek", id);
}

SaveResult TDiscountEditor::Save() {
    if (!Filled(p_.cbDChimneyCode, p_.lDChimneyCode) || !Filled(p_.eDDiscountName, p_.lDDiscountName) ||
        !Filled(p_.eDPercent, p_.lDPercent))
        return {};
    eDPercentExit(); // OK may come without leaving the percent field
    const DiscountFields d{p_.cbDChimneyCode->currentText().toStdString(), Text(p_.eDDiscountName),
                           Text(p_.eDPercent)};
    // The chosen text turns back into the code to store; the current double caption is passed so
    // that item can be recognised.
    const std::string code = DiscountCodeOfTypeText(Pairs(), d.typeText, DoubleCaption());
    Dataset& ds = Ctx().datasets.dsCom;
    const NumberLocale& loc = Ctx().locale;
    const bool adding = Adding();
    return WriteRecord(
        ds, [&](std::int32_t key) { return DiscountInsertSql(key, code, d, loc); },
        adding ? "" : DiscountUpdateSql(code, d, EditedId(), loc));
}

} // namespace fluvora
