// The chimney editor's frame: bindings, the error guard, the mode-machinery overrides and the record.
#include "configurator/editor/ChimneyEditor.h"
#include "common/qt/CommonText.h"

#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/PriceBounds.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/Lookups.h"
#include "common/db/RecordExistence.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/GridHelpers.h"
#include "common/qt/GuardedRun.h"
#include "common/qt/Holders.h"
#include "common/qt/UiServices.h"
#include "configurator/options/ChangeRules.h"
#include "configurator/options/EntryRules.h"
#include "configurator/pricing/ChimneyStatements.h"
#include "configurator/pricing/PriceSettingsCheck.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <exception>
#include <optional>

namespace fluvora {

namespace {

// The cell editor of a rubber grid takes the same keys as the grid.
class RubberCellDelegate : public QStyledItemDelegate {
public:
    // Every editor the delegate creates carries the rubberEditor property and has the editor's key
    // filter installed. HandleEvent therefore filters its keys exactly as it filters the grid's.
    RubberCellDelegate(QObject* keyFilter, QObject* parent)
        : QStyledItemDelegate(parent), filter_(keyFilter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor != nullptr) {
            editor->setProperty("rubberEditor", true);
            editor->installEventFilter(filter_);
        }
        return editor;
    }

private:
    QObject* filter_;
};

} // namespace

// Forwards every event it watches to HandleEvent. It is also the context object of each Bind
// connection, so those connections are removed when the hook is destroyed.
class TChimneyEditor::EventHook : public QObject {
public:
    explicit EventHook(TChimneyEditor& editor) : editor_(editor) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return editor_.HandleEvent(watched, event); }

private:
    TChimneyEditor& editor_;
};

// Only if the page's cover list is empty, it is filled with three captions from the common
// resource list. Binding comes after that, so the list is complete before any of its signals are
// connected.
TChimneyEditor::TChimneyEditor(TpOffersChimneys& page, EditorHost& host, GuardedRunner runGuarded)
    : page_(page), host_(host), runGuarded_(std::move(runGuarded)),
      hook_(std::make_unique<EventHook>(*this)) {
    // The full cover list until a language or the types decide otherwise.
    if (page_.cbOCBetonCover->count() == 0) {
        const std::vector<std::string> captions = ReadCaptionList(ResStr("common", "scaplascoveritems"));
        // Always three items, so the index Record stores stays 0 to 2. When fewer captions exist,
        // empty items fill the places, and the indexes keep their meaning.
        for (std::size_t i = 0; i < 3; ++i)
            page_.cbOCBetonCover->addItem(i < captions.size() ? QString::fromStdString(captions[i])
                                                              : QString());
    }
    Bind();
}

TChimneyEditor::~TChimneyEditor() = default;

// Every bound handler goes through here: the work runs under RunGuarded with runGuarded_ and the
// session's UiServices.
void TChimneyEditor::Run(const std::function<void()>& work) {
    RunGuarded(runGuarded_, Ctx().ui, work);
}

// Lists are bound to activated, which QComboBox emits only for a user's choice. The refills done
// in the handlers therefore do not start their own change handlers again. Check boxes use toggled,
// which setChecked also emits.
void TChimneyEditor::Bind() {
    TpOffersChimneys& p = page_;
    QObject* r = hook_.get();
    const auto onUser = [this, r](QComboBox* list, void (TChimneyEditor::*handler)()) {
        QObject::connect(list, &QComboBox::activated, r,
                         [this, handler] { Run([this, handler] { (this->*handler)(); }); });
    };
    const auto onField = [this, r](auto* control, auto signal) {
        QObject::connect(control, signal, r, [this] { Run([this] { MarkModified(); }); });
    };
    onUser(p.cbOCFirstFlueType, &TChimneyEditor::cbOCFirstFlueTypeChange);
    onUser(p.cbOCFirstFlueSize, &TChimneyEditor::cbOCFirstFlueSizeChange);
    // A choice in the second type list is a click first, then a change.
    QObject::connect(p.flue2.cbType, &QComboBox::activated, r, [this] {
        Run([this] {
            cbOCSecondFlueTypeClick();
            cbOCSecondFlueTypeChange();
        });
    });
    onUser(p.flue2.cbSize, &TChimneyEditor::cbOCSecondFlueSizeChange);
    // Each connection list reacts to a chosen item and to text typed into its line edit. The list
    // must be editable, since lineEdit() is null otherwise.
    for (int n = 1; n <= 2; ++n)
        for (QComboBox* list : p.Flue(n).Connection()) {
            const auto change = [this, list] { Run([this, list] { ConnectionsChange(list); }); };
            QObject::connect(list, &QComboBox::activated, r, change);
            QObject::connect(list->lineEdit(), &QLineEdit::textEdited, r, change);
        }
    // Typing a height only marks the editor modified. The cascade that follows from the height
    // waits for cbOCHeightExit.
    onField(p.cbOCHeight, &QComboBox::editTextChanged);
    QObject::connect(p.cbOCAerator, &QCheckBox::toggled, r, [this] { Run([this] { cbOCAeratorChange(); }); });
    onUser(p.cbOCBetonCover, &TChimneyEditor::cbOCBetonCoverChange);
    QObject::connect(p.cbOCBraceSet, &QCheckBox::toggled, r,
                     [this] { Run([this] { cbOCBraceSetChange(); }); });
    for (QCheckBox* box : {p.cbOCMoulderRing, p.flue1.cbUpperCleanerDoor, p.flue2.cbUpperCleanerDoor})
        onField(box, &QCheckBox::toggled);
    for (QLineEdit* edit : {p.eOCName, p.eOCQuantity, p.eOCPaletteQuantity})
        onField(edit, &QLineEdit::textChanged);
    onUser(p.flue1.lcbRainProtector, &TChimneyEditor::lcbOCFirstFlueRainProtectorChange);
    onUser(p.flue2.lcbRainProtector, &TChimneyEditor::lcbOCSecondFlueRainProtectorChange);
    QObject::connect(p.eOCDiscount, &QLineEdit::textChanged, r,
                     [this] { Run([this] { eOCDiscountChange(); }); });
    onUser(p.cbOCDiscount, &TChimneyEditor::cbOCDiscountChange);
    onUser(p.cbOCPaletteType, &TChimneyEditor::cbOCPaletteTypeChange);
    // Price and OK take no focus, so the field being edited has not been left: its exit runs first, and a
    // refused input ends the click.
    QObject::connect(p.bOCPrice, &QToolButton::clicked, r, [this] {
        Run([this] {
            if (RunPendingExit())
                bOCPriceClick();
        });
    });
    // finished is set inside Run and read after it. If the guarded run ends early, finished stays
    // false and OK is not passed on. OKClick itself runs outside Run.
    QObject::connect(p.bOCOK, &QToolButton::clicked, r, [this] {
        bool finished = false;
        Run([this, &finished] { finished = RunPendingExit(); });
        if (finished)
            host_.OKClick();
    });
    QObject::connect(p.bOCCancel, &QToolButton::clicked, r, [this] { host_.CancelClick(); });
    // Exits, the rubber panel's double click and the rubber grids' keys.
    for (QWidget* w : std::initializer_list<QWidget*>{p.cbOCFirstFlueType, p.flue2.cbType, p.cbOCHeight,
                                                      p.cbOCAerator, p.eOCDiscount, p.pOCFirstFlue,
                                                      p.lOCRubberVisible, p.lOCRubberVisible2})
        w->installEventFilter(r);
    // The height box is editable, so its focus lands on its inner line edit. That edit is watched
    // as well, and RunExitOf accepts either one.
    p.cbOCHeight->lineEdit()->installEventFilter(r);
    // The rows follow the page's width however it changes: window, tree, another page shown meanwhile.
    p.installEventFilter(r);
    for (int n = 1; n <= 2; ++n) {
        QTableWidget* grid = p.Flue(n).sgUptakeWithRubber;
        grid->installEventFilter(r);
        // The delegate is parented to its grid, which owns it. Its editors are filtered through
        // the hook.
        grid->setItemDelegate(new RubberCellDelegate(r, grid));
    }
}

// Returning true swallows the event. Page resizes and shows re-lay out the rows. A focus-out runs
// the control's exit. A double click on the first-flue panel or a release on a rubber label
// unlocks the rubber grids. Key presses on the rubber grids or their cell editors are filtered.
bool TChimneyEditor::HandleEvent(QObject* watched, QEvent* event) {
    TpOffersChimneys& p = page_;
    if (watched == &p) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            Relayout();
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusOut: {
        // A focus that goes to a popup or another window (a dialog) is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        // RunExitOf's result is not used here, because a refused height has already put the focus
        // back itself.
        Run([this, watched] { RunExitOf(watched); });
        return false;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == p.pOCFirstFlue) {
            Run([this] { pOCFirstFlueDblClick(); });
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (watched == p.lOCRubberVisible || watched == p.lOCRubberVisible2) {
            Run([this] { pOCFirstFlueDblClick(); });
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == p.flue1.sgUptakeWithRubber || watched == p.flue2.sgUptakeWithRubber ||
            watched->property("rubberEditor").toBool())
            return !WithRubberKeyDown(key->key(), key->modifiers());
        return false;
    }
    default:
        return false;
    }
}

// Only the height's exit can refuse. Every other exit, and any control without an exit, returns
// true.
bool TChimneyEditor::RunExitOf(const QObject* control) {
    TpOffersChimneys& p = page_;
    if (control == p.cbOCHeight || control == p.cbOCHeight->lineEdit())
        return cbOCHeightExit();
    if (control == p.cbOCAerator)
        cbOCAeratorExit();
    else if (control == p.flue2.cbType)
        cbOCSecondFlueTypeExit();
    else if (control == p.cbOCFirstFlueType)
        cbOCFirstFlueTypeExit();
    else if (control == p.eOCDiscount)
        eOCDiscountExit();
    return true;
}

// Runs the exit of the focused control as if it had been left, for buttons that take no focus.
// When the focus is nowhere, or outside the page, there is nothing pending, and the result is
// true.
bool TChimneyEditor::RunPendingExit() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || !page_.isAncestorOf(focus))
        return true;
    // A count typed into a rubber grid's cell is taken into the grid when the cell editor is left.
    for (int n = 1; n <= 2; ++n) {
        QTableWidget* grid = Flue(n).sgUptakeWithRubber;
        // Moving the focus to the grid makes the cell editor lose it, and at that point the
        // delegate commits its count into the grid.
        if (grid != focus && grid->isAncestorOf(focus)) {
            grid->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return RunExitOf(focus);
}

bool TChimneyEditor::Editing() const {
    const ProgramState& s = host_.Context().state;
    return s.InAddOrEditMode(s.CurrentTableKind);
}

bool TChimneyEditor::WithRubberKeyDown(int qtKey, Qt::KeyboardModifiers modifiers) {
    RubberKeyPress press;
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press.key = RubberKey::Enter;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        press.key = RubberKey::Tab;
        break;
    case Qt::Key_Backspace:
        press.key = RubberKey::Backspace;
        break;
    case Qt::Key_Delete:
        press.key = RubberKey::Delete;
        break;
    case Qt::Key_Up:
        press.key = RubberKey::Up;
        break;
    case Qt::Key_Down:
        press.key = RubberKey::Down;
        break;
    default:
        // Only the main-row keys 0 to 9 count as Digit. Every key not named above is Other.
        press.key = qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9 ? RubberKey::Digit : RubberKey::Other;
        break;
    }
    // Enter of the numeric keypad is still Enter; a keypad digit is not a digit of the main keyboard.
    press.keypad = modifiers.testFlag(Qt::KeypadModifier) && press.key == RubberKey::Digit;
    press.shift = modifiers.testFlag(Qt::ShiftModifier);
    press.ctrl = modifiers.testFlag(Qt::ControlModifier);
    press.alt = modifiers.testFlag(Qt::AltModifier);
    return RubberKeyAllowed(press);
}

void TChimneyEditor::MarkModified() {
    host_.FieldChange();
}

// Turns the shown type name into its code through the application's code-name pairs.
std::string TChimneyEditor::TypeCode(int n) const {
    return ChimneyTypeCode(host_.Context().app.ChimneyCodeNamePairs,
                           Flue(n).cbType->currentText().toStdString());
}

std::string TChimneyEditor::SizeText(int n) const {
    return Flue(n).cbSize->currentText().toStdString();
}

QString TChimneyEditor::TreeCaption() const {
    return page_.eOCName->text();
}

// True when the stored price settings match for the offer. Any refusal is shown by RunUnit and
// gives false.
bool TChimneyEditor::PriceSettingsMatch(std::int32_t offerId) {
    Session& ctx = Ctx();
    return RunUnit(offerId, [&] { RequireTodaysPriceSettings(ctx.datasets.dsWrk, ctx.app.info, offerId); });
}

// Unlike PriceSettingsMatch, changed stored settings are no refusal here. They are taken over and
// the check runs once more. The information is shown only if that second check passes.
bool TChimneyEditor::PriceSettingsMatchToOpen(std::int32_t offerId) {
    Session& ctx = Ctx();
    std::optional<InfoSettings> changed;
    if (!RunUnit(offerId, [&] {
            try {
                RequireTodaysPriceSettings(ctx.datasets.dsWrk, ctx.app.info, offerId);
            } catch (const PriceSettingsChangedError& e) {
                changed = e.Stored();
            }
        }))
        return false;
    if (!changed)
        return true;
    TakeStoredPriceSettings(*changed);
    // Asked again in the settings taken over: the offer may be priced in others, or be gone.
    if (!PriceSettingsMatch(offerId))
        return false;
    ctx.ui.showInformation(CommonText("sinfpricesettingstaken"));
    return true;
}

// Runs unit and turns each listed error into its message. Returns true only when unit threw
// nothing. Exceptions of any other type pass on to the caller.
bool TChimneyEditor::RunUnit(std::int32_t offerId, const std::function<void()>& unit) {
    Session& ctx = Ctx();
    try {
        unit();
        return true;
    } catch (const RecordChangedError&) {
        ctx.ui.showWarning(CommonText("swrnrecordchanged"));
    } catch (const RecordDeletedError& deleted) {
        ctx.ui.showWarning(DeletedRecordText(deleted));
        // A deleted pallet is also dropped from the editor, so it is not offered any more.
        if (deleted.Kind() == dtPalettes)
            DropDeletedPallet();
    } catch (const OfferPriceSettingsError&) {
        ctx.ui.showError(CommonText("serrofferspricesettings"));
    } catch (const PriceDecimalsOutOfRangeError& e) {
        ctx.ui.showError(QString::fromStdString(Format(ResStr("common", "serrpricesettingsdecimals"),
                                                       {e.Decimals(), kMaxPriceDecimals}, ctx.locale)));
    } catch (const PriceSettingsChangedError& changed) {
        TakeStoredPriceSettings(changed.Stored());
        // The new settings are taken over first, so the offer is compared against them. With
        // offerId -1 no offer is compared, and the settings-changed message shows.
        const bool offerDiffers =
            offerId != -1 && !OfferMatchesPriceSettings(ctx.datasets.dsWrk, offerId, ctx.app.info);
        ctx.ui.showError(CommonText(offerDiffers ? "serrofferspricesettings" : "serrpricesettingschanged"));
    } catch (const ValueOutOfRangeError& e) {
        ShowValueOutOfRange(e);
    }
    return false;
}

// Quantity, pallets per chimney and discount are reported against their own field and caption.
// Every other bounded value gets the generic text.
void TChimneyEditor::ShowValueOutOfRange(const ValueOutOfRangeError& e) {
    switch (e.Which()) {
    case BoundedValue::Quantity:
    case BoundedValue::PalletsPerChimney:
    case BoundedValue::Discount:
        ShowTypedValueOutOfRange(e.Which());
        return;
    default:
        break;
    }
    Ctx().ui.showError(QString::fromStdString(ValueOutOfRangeText(e, Ctx().locale)));
}

void TChimneyEditor::ShowTypedValueOutOfRange(BoundedValue which) {
    TpOffersChimneys& p = page_;
    QLineEdit* field = p.eOCQuantity;
    QString caption = p.lOCQuantity->text();
    // The lower bound is 1 for quantity and pallets and 0 for the discount. The upper bound comes
    // from BoundOf for the current currency decimals.
    std::int64_t min = 1;
    if (which == BoundedValue::PalletsPerChimney) {
        field = p.eOCPaletteQuantity;
        // The pallet caption joins the group title and the field label, as in "title / label".
        caption = p.gbOCPalette->title() + " / " + p.lOCPaletteQuantity->text();
    } else if (which == BoundedValue::Discount) {
        field = p.eOCDiscount;
        caption = p.lOCDiscount->text();
        min = 0;
    }
    Session& ctx = Ctx();
    ShowFieldOutOfRange(field, caption, field->text(), min,
                        static_cast<std::int64_t>(BoundOf(which, ctx.app.info.CurrencyDecimals)), ctx.ui,
                        ctx.locale);
}

void TChimneyEditor::TakeStoredPriceSettings(const InfoSettings& stored) {
    Session& ctx = Ctx();
    TakePriceSettings(ctx.app.info, stored);
    // The optional callback is called after app.info already holds the taken settings.
    if (priceSettingsTaken_)
        priceSettingsTaken_();
    // The rows typed on the part page were priced in the settings of before.
    if (pricing_ != nullptr)
        pricing_->PriceHandEditedRowsAgain();
    // The generated rows too: the worksheet, which lists them as they stand, waits for the next Price.
    ExcelExportEnable(false);
}

bool TChimneyEditor::CanEnterAddMode() {
    const ProgramState& s = Ctx().state;
    // In quick mode the offer is the quick offer, not the node selected in the tree.
    if (s.QuickMode)
        return PriceSettingsMatchToOpen(s.QuickOfferId);
    return PriceSettingsMatchToOpen(host_.SelectedNodeId());
}

bool TChimneyEditor::CanEnterEditMode(std::int32_t) {
    return PriceSettingsMatchToOpen(host_.SelectedNodeId());
}

void TChimneyEditor::SetButtonsAfterOpen(TProgramMode mode) {
    // OK stays disabled after opening, until a change enables it through the quick view's
    // bOCOKEnable.
    page_.bOCOK->setEnabled(false);
    // A new session has no priced part list to show yet: Price enables the button.
    if (Ctx().app.settings.StorageOrderMode)
        page_.bOCParts->setEnabled(false);
    page_.bOCCancel->setEnabled(true);
    ExcelExportEnable(true);
    if (mode == pmAdd)
        page_.cbOCOfferAppend->setEnabled(false);
    if (mode == pmEdit)
        page_.bOCPrice->setEnabled(false);
}

// Without a quick view the export button is hidden and disabled whatever enable says. Only the
// quick view acts on the value.
void TChimneyEditor::ExcelExportEnable(bool enable) {
    if (quick_ != nullptr) {
        quick_->bOCExcelExportEnable(enable);
        return;
    }
    page_.bOCExcelExport->setVisible(false);
    page_.bOCExcelExport->setEnabled(false);
}

void TChimneyEditor::PricingMissing() {
    Ctx().ui.showError(CommonText("serrchimneypricingmissing"));
}

SaveResult TChimneyEditor::Save() {
    // The save question's Yes saves finished input too, as OK does.
    if (!RunPendingExit())
        return {};
    // Without a pricing object nothing is saved. An empty result is returned after the message.
    if (pricing_ == nullptr) {
        PricingMissing();
        return {};
    }
    return pricing_->SaveChimney(*this);
}

void TChimneyEditor::bOCPriceClick() {
    if (pricing_ == nullptr) {
        PricingMissing();
        return;
    }
    pricing_->PriceChimney(*this);
}

// Any change makes the shown price stale. Price is enabled or disabled by height, pallet count,
// whether all flues are connected, and storage mode. Parts (in storage mode), export and lists are
// disabled, and the summary is zeroed until the next Price.
void TChimneyEditor::OnModified() {
    Session& ctx = Ctx();
    const bool storage = ctx.app.settings.StorageOrderMode;
    if (quick_ != nullptr)
        quick_->bOCOKEnable();
    page_.bOCPrice->setEnabled(PriceButtonEnabled(page_.cbOCHeight->currentText().toStdString(),
                                                  page_.eOCPaletteQuantity->text().toStdString(),
                                                  AllFluesConnected(), storage));
    if (storage)
        page_.bOCParts->setEnabled(false);
    ExcelExportEnable(false);
    page_.bOCLists->setEnabled(false);
    ResetPriceSummary();
}

void TChimneyEditor::Relayout() {
    LayoutFlueRow(1);
    LayoutFlueRow(2);
    LayoutTopAndPalletRows();
}

void TChimneyEditor::ResetPriceSummary() {
    // pricedShown_ is cleared together with the panels, so no old price is taken as shown.
    pricedShown_.reset();
    for (QLabel* panel : page_.SummaryPanels())
        panel->setText("0");
    page_.eOCUnitprice->setText("0");
    page_.pOCSavingButtons->hide();
}

// An empty builtName_ never matches. The name counts as built only once one has been built and the
// field still holds it unchanged.
bool TChimneyEditor::NameIsBuilt() const {
    return !builtName_.empty() && page_.eOCName->text().toStdString() == builtName_;
}

// Reads every value from the controls as shown text. Nothing is parsed or checked here.
ChimneyRecord TChimneyEditor::Record() const {
    const TpOffersChimneys& p = page_;
    ChimneyRecord r;
    for (int n = 1; n <= 2; ++n) {
        const FlueControls& f = p.Flue(n);
        // Flue n is kept at index n-1, so flue 1 is at 0.
        FlueRecord& fr = r.Flue[static_cast<std::size_t>(n - 1)];
        fr.TypeName = f.cbType->currentText().toStdString();
        fr.TypeCode = TypeCode(n);
        fr.Size = SizeText(n);
        fr.UpperCleanerDoor = f.cbUpperCleanerDoor->isChecked();
        fr.Connections = f.cbConnections->currentText().toStdString();
        fr.LasConnections = f.cbLASConnections->currentText().toStdString();
        fr.Adapter90 = f.cbUptakeAdapter->currentText().toStdString();
        fr.Adapter45 = f.cbUptakeAdapter45->currentText().toStdString();
        fr.AdapterCockle = f.cbUptakeAdapterCA->currentText().toStdString();
        // The rubber grid's cells are joined with commas.
        fr.UptakeRubber = GridToDelimited(f.sgUptakeWithRubber, ',').toStdString();
        fr.RainProtector = SelectedComboKey(f.lcbRainProtector).toStdString();
    }
    r.Ventilated = p.cbOCAerator->isChecked();
    r.Height = p.cbOCHeight->currentText().toStdString();
    // The cover is stored as its list index, 0 to 2, or -1 when nothing is chosen.
    r.Cover = p.cbOCBetonCover->currentIndex();
    r.MoulderRing = p.cbOCMoulderRing->isChecked();
    r.BraceSet = p.cbOCBraceSet->isChecked();
    r.Name = p.eOCName->text().toStdString();
    r.Quantity = p.eOCQuantity->text().toStdString();
    r.Discount = p.eOCDiscount->text().toStdString();
    // The pallet id is read from the holder at the chosen index.
    r.PaletteId = GetIntHolderValue(p.cbOCPaletteType, p.cbOCPaletteType->currentIndex());
    r.PaletteQuantity = p.eOCPaletteQuantity->text().toStdString();
    // A pallet that is not chosen costs nothing, whatever its hidden prices still hold: the summary, the
    // price and the printout all take the chimney from here.
    const bool palletChosen = p.cbOCPaletteType->currentIndex() >= 0;
    r.PaletteUnitPrice = palletChosen ? p.eOCPaletteUnitPrice->text().toStdString() : "0";
    r.PackingUnitPrice = palletChosen ? p.eOCPackingUnitprice->text().toStdString() : "0";
    r.UnitPrice = p.eOCUnitprice->text().toStdString();
    r.NetSum = p.pOCNettoSum->text().toStdString();
    return r;
}

} // namespace fluvora
