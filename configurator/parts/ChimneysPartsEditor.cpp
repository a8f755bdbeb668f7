/*
 * Runs the manual part-row page: the constructor wires the page's signals to handlers that run
 * through the guarded runner, and an event filter keeps the quantity and flue fields closed until
 * a part is chosen. FillForAdd and FillForEdit load the page; edit mode also keeps the row's
 * RecordVersion in loaded_ for the later save. Entry gathers the page's state into one
 * PartRowEntry, which the shared check functions read. Save first finishes a quantity still being
 * typed and runs the checks, then writes inside the chimney editor's unit for the offer and passes
 * the new pricing to the chimney editor.
 */
#include "configurator/parts/ChimneysPartsEditor.h"

#include "common/core/AmountBounds.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextTrim.h"
#include "common/db/Datasets.h"
#include "common/db/Lookups.h"
#include "common/db/RecordExistence.h"
#include "common/db/SqlCaptionColumns.h"
#include "common/qt/CommonText.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/GuardedRun.h"
#include "common/qt/Holders.h"
#include "common/qt/ListFillers.h"
#include "common/qt/UiServices.h"
#include "configurator/pricing/OfferCurrencyPrice.h"
#include "configurator/pricing/PartRowStatements.h"
#include "configurator/pricing/PricingContext.h"

#include <QApplication>
#include <QEvent>
#include <QSignalBlocker>

#include <exception>

namespace fluvora {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

} // namespace

// Serves both as the event filter of the two fields and as the context object of every connection,
// so the connections end when the editor's unique_ptr destroys it.
class TChimneysPartsEditor::EventHook : public QObject {
public:
    explicit EventHook(TChimneysPartsEditor& editor) : editor_(editor) {}
    // A click on the quantity or the flue field asks for the part first; a refused click is eaten, so the
    // focus stays on the part list.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only mouse presses are judged; every other event passes on untouched.
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        TpChimneysParts& p = editor_.page_;
        if (watched != p.eCPQuantity && watched != p.eCPFlueNumber)
            return false;
        bool chosen = true;
        // chosen starts true, so if the check does not finish assigning it, the press still goes
        // through.
        editor_.Run([this, &chosen] { chosen = editor_.CPNameCheck(); });
        // Returning true eats the press, which keeps the focus where CPNameCheck put it.
        return !chosen;
    }

private:
    TChimneysPartsEditor& editor_;
};

TChimneysPartsEditor::TChimneysPartsEditor(TpChimneysParts& page, EditorHost& host,
                                           TChimneyEditor& chimneyEditor,
                                           TChimneyEditor::GuardedRunner runGuarded)
    : page_(page), host_(host), chimneyEditor_(chimneyEditor), runGuarded_(std::move(runGuarded)),
      hook_(std::make_unique<EventHook>(*this)) {
    TpChimneysParts& p = page_;
    QObject* r = hook_.get();
    // activated comes only from the user's choice, not from setCurrentIndex, so filling the page
    // never reprices the part.
    QObject::connect(p.cbCPName, &QComboBox::activated, r, [this] {
        Run([this] {
            cbCPNameSelect();
            host_.FieldChange();
        });
    });
    // textChanged also fires on setText, so a field change is reported only while this page is in
    // add or edit mode.
    QObject::connect(p.eCPQuantity, &QLineEdit::textChanged, r, [this] {
        if (EditorOpen())
            Run([this] { host_.FieldChange(); });
    });
    QObject::connect(p.eCPQuantity, &QLineEdit::editingFinished, r,
                     [this] { Run([this] { eCPQuantityEditingDone(); }); });
    QObject::connect(p.eCPFlueNumber, &QLineEdit::textChanged, r,
                     [this] { Run([this] { eCPFlueNumberChange(); }); });
    QObject::connect(p.bCPOK, &QAbstractButton::clicked, r, [this] { Run([this] { bCPOKClick(); }); });
    // Cancel goes straight to the host, not through the guarded runner.
    QObject::connect(p.bCPCancel, &QAbstractButton::clicked, r, [this] { host_.CancelClick(); });
    p.eCPQuantity->installEventFilter(r);
    p.eCPFlueNumber->installEventFilter(r);
}

TChimneysPartsEditor::~TChimneysPartsEditor() = default;

void TChimneysPartsEditor::Run(const std::function<void()>& work) {
    RunGuarded(runGuarded_, Ctx().ui, work);
}

bool TChimneysPartsEditor::EditorOpen() const {
    const ProgramState& s = host_.Context().state;
    // Both must hold: this page's kind is current and that kind is in add or edit mode.
    return s.CurrentTableKind == dtChimneysParts && s.InAddOrEditMode(dtChimneysParts);
}

bool TChimneysPartsEditor::PartChosen() const {
    // A chosen part needs a list index of 0 or more and a part caption that is not blank after
    // trimming.
    return page_.cbCPName->currentIndex() >= 0 &&
           !TrimView(page_.cbCPPart->currentText().toStdString()).empty();
}

bool TChimneysPartsEditor::CanEnterAddMode() {
    return chimneyEditor_.PriceSettingsMatchToOpen(host_.PartList().OfferId);
}

bool TChimneysPartsEditor::CanEnterEditMode(std::int32_t) {
    return chimneyEditor_.PriceSettingsMatchToOpen(host_.PartList().OfferId);
}

PartRowEntry TChimneysPartsEditor::Entry() const {
    const Session& ctx = host_.Context();
    const TpChimneysParts& p = page_;
    PartRowEntry e;
    e.ChimneyId = host_.PartList().ChimneyId;
    e.Adding = ctx.state.Mode(dtChimneysParts) == pmAdd;
    e.PartChosen = PartChosen();
    e.PartIdFilled = !TrimView(Text(p.eCPHiddenPartID)).empty();
    // In add mode the id comes from the chosen list item's holder; in edit mode it is parsed from
    // the hidden id field, which FillForEdit filled.
    e.PartId = e.Adding ? GetIntHolderValue(p.cbCPName, p.cbCPName->currentIndex())
                        : StrToIntNonNeg(Text(p.eCPHiddenPartID), ctx.locale);
    // The row id is the record currently selected for this table kind.
    e.RowId = ctx.state.SelectedRecordId[ProgramState::Index(dtChimneysParts)];
    e.Quantity = Text(p.eCPQuantity);
    e.FlueNumber = Text(p.eCPFlueNumber);
    e.UnitPrice = Text(p.eCPUnitprice);
    return e;
}

void TChimneysPartsEditor::FollowLanguage(const NumberLocale& before) {
    TpChimneysParts& p = page_;
    RelocalizeNumberFields({p.eCPQuantity, p.eCPUnitprice, p.eCPNettTotalSum, p.eCPFlueNumber}, before,
                           Ctx().locale);
}

void TChimneysPartsEditor::FillForAdd() {
    Session& ctx = Ctx();
    TpChimneysParts& p = page_;
    FillLookupListNotNull(ctx.datasets.dsWrk, "alkatreszek", SqlPartNameColumn(), "nev", p.cbCPName);
    {
        // The blocker keeps the refill and the reset below from emitting the list's signals.
        const QSignalBlocker block(p.cbCPName);
        // Index -1 with empty text leaves no part chosen, so PartChosen stays false until the user
        // picks one.
        p.cbCPName->setCurrentIndex(-1);
        p.cbCPName->setEditText(QString());
    }
    p.cbCPOffersChimney->setEditText(Q(ChimneyName()));
    p.cbCPPart->setEditText(QString());
    // Quantity, unit price, net total and flue all start at "0".
    for (QLineEdit* e : {p.eCPQuantity, p.eCPUnitprice, p.eCPNettTotalSum, p.eCPFlueNumber})
        e->setText("0");
    p.eCPHiddenPartID->clear();
    p.cbCPModified->setChecked(true);
    SetControlEditable(p.cbCPName, true);
    p.eCPQuantity->setEnabled(true);
    SetControlEditable(p.eCPFlueNumber, true);
}

std::string TChimneysPartsEditor::ChimneyName() {
    const PartListChimney list = host_.PartList();
    // The list's own name is used when it has one; otherwise the chimney row is looked up by its
    // id.
    if (list.Name)
        return *list.Name;
    return LookupText(Ctx().datasets.dsWrk, "ajanlatkemenyei", "nev",
                      FormatSQL("WHERE azon=%d", {list.ChimneyId}));
}

void TChimneysPartsEditor::FillForEdit(std::int32_t id) {
    Session& ctx = Ctx();
    TpChimneysParts& p = page_;
    // The part of an existing row cannot be changed; only quantity and price reach
    // SaveEditedPartRow.
    SetControlEditable(p.cbCPName, false);
    // The version is read before the row's values and passed to SaveEditedPartRow as loaded_.
    loaded_ = RecordVersion::Read(ctx.datasets.dsWrk, "kemenyalkatreszei", id);
    const StoredPartRow row = ReadStoredPartRow(ctx.datasets.dsCom, ctx.datasets.dsWrk, id, ctx.locale);
    {
        // The row's part as the one chosen item, so the checks that need a chosen part see it.
        const QSignalBlocker block(p.cbCPName);
        p.cbCPName->clear();
        // The single item carries the row's part id in its holder data, so GetIntHolderValue on
        // index 0 returns it.
        p.cbCPName->addItem(Q(row.Name), IntHolderData(row.PartId));
        p.cbCPName->setCurrentIndex(0);
    }
    p.cbCPOffersChimney->setEditText(Q(ChimneyName()));
    p.cbCPPart->setEditText(Q(row.PartName));
    p.eCPQuantity->setText(Q(row.Quantity));
    p.eCPUnitprice->setText(Q(row.UnitPrice));
    p.eCPNettTotalSum->setText(Q(row.NetTotal));
    p.eCPFlueNumber->setText(Q(row.FlueNumber));
    p.cbCPModified->setChecked(row.Modified);
    p.eCPHiddenPartID->setText(QString::number(row.PartId));
}

SaveResult TChimneysPartsEditor::Save() {
    // OK and the save question's Yes save only finished input that passes the page's checks.
    if (!RunPendingExit() || !CheckBeforeSave())
        return {};
    Session& ctx = Ctx();
    ProgramState& s = ctx.state;
    TpChimneysParts& p = page_;
    // Index of this table kind in the state's per-kind arrays, used for the selected row id.
    const std::size_t k = ProgramState::Index(dtChimneysParts);
    const PartListChimney list = host_.PartList();
    // The pricing context and the chimney record are built before the unit starts, from the part
    // list's offer.
    const PricingContext pc = MakePricingContext(ctx.app, ctx.datasets, list.OfferId);
    const ChimneyRecord editor = chimneyEditor_.Record();
    const std::int32_t chimney = list.ChimneyId;
    const bool adding = s.Mode(dtChimneysParts) == pmAdd;
    PartRowPricing priced;
    // The lambda fills priced by reference; written tells whether the unit wrote the row.
    const bool written = chimneyEditor_.RunUnit(list.OfferId, [&] {
        if (adding) {
            PartRowInput input;
            input.PartId = GetIntHolderValue(p.cbCPName, p.cbCPName->currentIndex());
            input.Quantity = Text(p.eCPQuantity);
            input.UnitPrice = Text(p.eCPUnitprice);
            input.NetTotal = Text(p.eCPNettTotalSum);
            input.FlueNumber = Text(p.eCPFlueNumber);
            input.Modified = p.cbCPModified->isChecked();
            // A new row takes every field, including the net total and the modified flag; an
            // edited row passes only quantity and unit price.
            priced = SaveNewPartRow(pc, chimney, input, editor);
        } else {
            priced = SaveEditedPartRow(pc, chimney, s.SelectedRecordId[k], Text(p.eCPQuantity),
                                       Text(p.eCPUnitprice), editor, loaded_);
        }
    });
    if (!written) {
        // The input stays; a new row shows its part's price as the settings now stand.
        if (adding)
            cbCPNameSelect();
        // An unwritten row returns an empty result.
        return {};
    }
    // Only after a written row does the chimney editor take over the new pricing.
    chimneyEditor_.FollowPartRowPricing(chimney, priced);
    // The inserted row id is returned only when adding; editing returns 0.
    return SaveResult{true, adding ? priced.InsertedRowId : 0};
}

void TChimneysPartsEditor::cbCPNameSelect() {
    Session& ctx = Ctx();
    TpChimneysParts& p = page_;
    const int index = p.cbCPName->currentIndex();
    // With no chosen part nothing changes.
    if (index < 0)
        return;
    Dataset& ds = ctx.datasets.dsWrk;
    std::string name;
    double price = 0;
    double hufPrice = 0;
    {
        // The closer closes the dataset at the end of this block, even when reading raises.
        const DatasetCloser closer(ds);
        ds.SetSQL(FormatSQL("SELECT nev, egysegar, egysegarhuf FROM alkatreszek WHERE azon=%d",
                            {GetIntHolderValue(p.cbCPName, index)}));
        ds.Open();
        name = ds.FieldByName("nev").AsText();
        price = ds.FieldByName("egysegar").AsFloat();
        hufPrice = ds.FieldByName("egysegarhuf").AsFloat();
    }
    if (!ctx.state.QuickMode)
        price = OfferCurrencyPrice(ds, ctx.app.info, host_.PartList().OfferId, hufPrice, price);
    const int decimals = ctx.app.info.CurrencyDecimals;
    p.cbCPPart->setEditText(Q(name));
    p.eCPUnitprice->setText(Q(PartAmountText(price, decimals, ctx.locale)));
    // The net total uses the quantity text as it stands, so a changed part reprices the existing
    // quantity.
    p.eCPNettTotalSum->setText(Q(PartRowNetText(Text(p.eCPQuantity), price, decimals, ctx.locale)));
}

bool TChimneysPartsEditor::CPNameCheck() {
    TpChimneysParts& p = page_;
    const QString typed = p.cbCPName->currentText();
    if (!typed.isEmpty()) {
        const QSignalBlocker block(p.cbCPName);
        // The typed text is matched exactly against the items; without a match the index becomes
        // -1 and the edit text is cleared.
        p.cbCPName->setCurrentIndex(p.cbCPName->findText(typed, Qt::MatchExactly));
        if (p.cbCPName->currentIndex() < 0)
            p.cbCPName->setEditText(typed);
    }
    if (PartChosen())
        return true;
    Ctx().ui.showWarning(CommonText("swrnparttypenotselected"));
    p.cbCPName->setFocus(Qt::OtherFocusReason);
    return false;
}

void TChimneysPartsEditor::eCPFlueNumberChange() {
    if (!EditorOpen())
        return;
    Session& ctx = Ctx();
    TpChimneysParts& p = page_;
    // An out-of-range flue warns and refocuses the field; a valid one counts as a field change.
    if (FlueNumberAboveRange(Text(p.eCPFlueNumber), ctx.locale)) {
        ctx.ui.showWarning(CommonText("swrnchimneynumbervalue"));
        p.eCPFlueNumber->setFocus(Qt::OtherFocusReason);
    } else {
        host_.FieldChange();
    }
    // In both cases OK is enabled only when the shared checks pass on the current entry.
    p.bCPOK->setEnabled(CorrectPartsValues());
}

bool TChimneysPartsEditor::eCPQuantityEditingDone() {
    if (!EditorOpen())
        return true;
    Session& ctx = Ctx();
    TpChimneysParts& p = page_;
    // A resulting quantity below zero is refused: quantity and net total go back to "0".
    if (PartsModifiedQuantity() < 0) {
        ctx.ui.beep();
        ctx.ui.showError(CommonText("serraboutnegativeqty"));
        p.eCPQuantity->setText("0");
        p.eCPNettTotalSum->setText("0");
        return false;
    }
    // The net total is recomputed from the quantity text and the unit price parsed in the current
    // locale.
    p.eCPNettTotalSum->setText(
        Q(PartRowNetText(Text(p.eCPQuantity), StrToAmount(Text(p.eCPUnitprice), ctx.locale),
                         ctx.app.info.CurrencyDecimals, ctx.locale)));
    return true;
}

bool TChimneysPartsEditor::RunPendingExit() {
    // OK and Cancel take no focus: the quantity still being typed has not been left yet.
    if (QApplication::focusWidget() == page_.eCPQuantity)
        return eCPQuantityEditingDone();
    return true;
}

void TChimneysPartsEditor::bCPOKClick() {
    host_.OKClick();
}

bool TChimneysPartsEditor::CheckBeforeSave() {
    Session& ctx = Ctx();
    TpChimneysParts& p = page_;
    const std::string quantityCaption = p.lCPQuantity->text().toStdString();
    // Quantity refusals keep the focus on the quantity field; the other cases set their own field.
    QWidget* focus = p.eCPQuantity;
    switch (PartRowRefusalOf(ctx.datasets.dsWrk, Entry(), ctx.locale)) {
    case PartRowRefusal::None:
        return true;
    case PartRowRefusal::PartNotChosen:
        ctx.ui.showWarning(CommonText("swrnparttypenotselected"));
        focus = p.cbCPName;
        break;
    case PartRowRefusal::FlueOutOfRange:
        ctx.ui.showWarning(CommonText("swrnchimneynumbervalue"));
        focus = p.eCPFlueNumber;
        break;
    case PartRowRefusal::QuantityNotANumber:
        // The message names the quantity caption and the text that failed to parse.
        ctx.ui.showError(Q(Format(ResStr("common", "serrinvalidsettingvalue"),
                                  {quantityCaption, Text(p.eCPQuantity)}, ctx.locale)));
        break;
    case PartRowRefusal::QuantityZero:
        ctx.ui.showError(Q(Format(ResStr("common", "serrzeroquantity"), {quantityCaption}, ctx.locale)));
        break;
    case PartRowRefusal::QuantityOutOfRange:
        // The allowed quantity runs from -kMaxPartRowQuantity to kMaxPartRowQuantity, so negative
        // quantities are in range.
        ShowFieldOutOfRange(p.eCPQuantity, p.lCPQuantity->text(), p.eCPQuantity->text(), -kMaxPartRowQuantity,
                            kMaxPartRowQuantity, ctx.ui, ctx.locale);
        break;
    case PartRowRefusal::UnitPriceOutOfRange:
        // The unit price must lie between 0 and kMaxPrice.
        ShowFieldOutOfRange(p.eCPUnitprice, p.lCPUnitprice->text(), p.eCPUnitprice->text(), 0, kMaxPrice,
                            ctx.ui, ctx.locale);
        focus = p.eCPUnitprice;
        break;
    case PartRowRefusal::DecrementTooLarge:
        ctx.ui.beep();
        ctx.ui.showError(CommonText("serraboutnegativeqty"));
        break;
    }
    // Every refusal ends with the focus on its field and returns false.
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

std::int32_t TChimneysPartsEditor::PartsModifiedQuantity() {
    return fluvora::PartsModifiedQuantity(Ctx().datasets.dsWrk, Entry(), Ctx().locale);
}

bool TChimneysPartsEditor::CorrectPartsValues() {
    return fluvora::CorrectPartsValues(Ctx().datasets.dsWrk, Entry(), Ctx().locale);
}

bool TChimneysPartsEditor::CheckPartDeletion(std::int32_t rowId) {
    // A delete prices the chimney again, which only the offer's own currency and decimals may do.
    if (!chimneyEditor_.PriceSettingsMatch(host_.PartList().OfferId))
        return false;
    Session& ctx = Ctx();
    // Deletion is allowed only when the remaining quantity stays at 0 or above; a negative one
    // beeps and shows the error.
    if (RemainingPartQuantity(ctx.datasets.dsWrk, rowId) >= 0)
        return true;
    ctx.ui.beep();
    ctx.ui.showError(CommonText("serraboutnegativeqty"));
    return false;
}

} // namespace fluvora
