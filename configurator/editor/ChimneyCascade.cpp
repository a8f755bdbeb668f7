// The chimney editor's events: a change of type, size, ventilation, height or a connection count refills
// what depends on it, so the lists stay consistent with the catalogue.
#include "common/qt/CommonText.h"
#include "configurator/editor/ChimneyEditor.h"

#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextTrim.h"
#include "common/db/Datasets.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/UiServices.h"
#include "configurator/options/ConnectionRules.h"
#include "configurator/options/EntryRules.h"
#include "configurator/options/OptionStatements.h"

#include <QLineEdit>

#include <vector>

namespace fluvora {

namespace {

QString PalletCountText(int count) {
    return QString::number(count);
}

} // namespace

// Remembers the list's shown text, lets refill rebuild the items, and then selects that text
// again. It returns true when the text shown afterwards differs from the kept one. For example, if
// size 20 is no longer offered after the refill, another text shows and the result is true.
// Callers use that result to decide whether the lists that depend on this one must be refilled.
bool TChimneyEditor::KeepAndReselect(QComboBox* list, const std::function<void()>& refill) {
    const QString kept = list->currentText();
    refill();
    SelectComboText(list, kept);
    return list->currentText() != kept;
}

// A first-flue type choice cascades through everything that follows from it. First come the type's
// capabilities and sizes, then the connections and rubber grid that depend on type and size, then
// the second flue's type and size lists, whose choices follow the first flue. Outside add or edit
// mode only the discount key and the modified mark are touched.
void TChimneyEditor::cbOCFirstFlueTypeChange() {
    TpOffersChimneys& p = page_;
    if (Editing()) {
        ApplyFlueCapabilities(1);
        KeepAndReselect(p.cbOCFirstFlueSize, [this] { FillFlueSizes(1); });
        FillFlueConnections(1);
        FillUptakeRubberGrid(1);
        // The second flue's connections, rubber grid and rain protectors are refilled only if its
        // type or size text actually changed.
        bool secondChanged = KeepAndReselect(p.flue2.cbType, [this] { FillFlueTypes(2); });
        ApplyFlueCapabilities(2);
        // The KeepAndReselect call is placed before the ||, so the size refill runs even when the
        // type has already changed. With the operands swapped it would be skipped.
        secondChanged = KeepAndReselect(p.flue2.cbSize, [this] { FillFlueSizes(2); }) || secondChanged;
        if (secondChanged) {
            FillFlueConnections(2);
            FillUptakeRubberGrid(2);
            FillRainProtectors(2);
        }
        // The first flue's rain protectors are refilled after the second flue has settled.
        FillRainProtectors(1);
        UpdateCoverItems();
        // The pallet count is recomputed from the new choice and written over the field, replacing
        // any count typed there.
        p.eOCPaletteQuantity->setText(PalletCountText(CurrentPalletCount()));
        UpdateVentilationBox(p.cbOCFirstFlueType->currentText(), p.flue2.cbType->currentText());
    }
    FollowDiscountKey();
    MarkModified();
}

void TChimneyEditor::cbOCFirstFlueSizeChange() {
    TpOffersChimneys& p = page_;
    if (Editing()) {
        FillFlueConnections(1);
        FillUptakeRubberGrid(1);
        // A new first size can change which second types and sizes are offered, so the second flue
        // goes through the same keep-and-reselect as for a type change.
        bool secondChanged = KeepAndReselect(p.flue2.cbType, [this] { FillFlueTypes(2); });
        ApplyFlueCapabilities(2);
        secondChanged = KeepAndReselect(p.flue2.cbSize, [this] { FillFlueSizes(2); }) || secondChanged;
        FillRainProtectors(1);
        if (secondChanged) {
            FillFlueConnections(2);
            FillUptakeRubberGrid(2);
            FillRainProtectors(2);
        }
        p.eOCPaletteQuantity->setText(PalletCountText(CurrentPalletCount()));
    }
    FollowDiscountKey();
    MarkModified();
}

// In add mode a new second type also clears that flue's upper cleaner door and refills both flues'
// rain protectors, even before the editing check below.
void TChimneyEditor::cbOCSecondFlueTypeChange() {
    TpOffersChimneys& p = page_;
    const ProgramState& s = Ctx().state;
    if (s.Mode(s.CurrentTableKind) == pmAdd) {
        p.flue2.cbUpperCleanerDoor->setChecked(false);
        FillRainProtectors(2);
        FillRainProtectors(1);
    }
    if (Editing()) {
        ApplyFlueCapabilities(2);
        KeepAndReselect(p.flue2.cbSize, [this] { FillFlueSizes(2); });
        FillFlueConnections(2);
        FillUptakeRubberGrid(2);
        UpdateCoverItems();
        p.eOCPaletteQuantity->setText(PalletCountText(CurrentPalletCount()));
        UpdateVentilationBox(p.cbOCFirstFlueType->currentText(), p.flue2.cbType->currentText());
        // Both rain-protector lists are refilled again at the end, once the size, the connections
        // and the ventilation have settled.
        FillRainProtectors(2);
        FillRainProtectors(1);
    }
    FollowDiscountKey();
    MarkModified();
}

void TChimneyEditor::cbOCSecondFlueSizeChange() {
    if (Editing()) {
        FillFlueConnections(2);
        FillUptakeRubberGrid(2);
        FillRainProtectors(2);
    }
    MarkModified();
}

// Choosing a second flue type turns ventilation on. setChecked emits toggled, which is bound to
// cbOCAeratorChange, so both flues cascade before Bind runs cbOCSecondFlueTypeChange.
void TChimneyEditor::cbOCSecondFlueTypeClick() {
    if (!page_.cbOCAerator->isChecked())
        page_.cbOCAerator->setChecked(true);
}

void TChimneyEditor::cbOCAeratorChange() {
    TpOffersChimneys& p = page_;
    if (Editing()) {
        // The type code is read before the type list is refilled. Comparing it afterwards catches
        // a first type whose code changed even though a text was kept.
        const std::string code1 = TypeCode(1);
        KeepAndReselect(p.cbOCFirstFlueType, [this] { FillFlueTypes(1); });
        ApplyFlueCapabilities(1);
        const bool size1Changed = KeepAndReselect(p.cbOCFirstFlueSize, [this] { FillFlueSizes(1); });
        // The first flue's connections and rubber grid are refilled only when its type code or its
        // size has changed.
        if (TypeCode(1) != code1 || size1Changed) {
            FillFlueConnections(1);
            FillUptakeRubberGrid(1);
        }
        bool secondChanged = KeepAndReselect(p.flue2.cbType, [this] { FillFlueTypes(2); });
        ApplyFlueCapabilities(2);
        secondChanged = KeepAndReselect(p.flue2.cbSize, [this] { FillFlueSizes(2); }) || secondChanged;
        if (secondChanged) {
            FillFlueConnections(2);
            FillUptakeRubberGrid(2);
            FillRainProtectors(2);
        }
        p.eOCPaletteQuantity->setText(PalletCountText(CurrentPalletCount()));
    }
    FollowDiscountKey();
    MarkModified();
}

void TChimneyEditor::cbOCAeratorExit() {
    UpdateVentilationBox(page_.cbOCFirstFlueType->currentText(), page_.flue2.cbType->currentText());
}

void TChimneyEditor::cbOCSecondFlueTypeExit() {
    UpdateVentilationBox(page_.cbOCFirstFlueType->currentText(), page_.flue2.cbType->currentText());
    FillRainProtectors(1);
}

// A change of cover also updates the moulder ring's state, because the ring depends on the cover
// chosen.
void TChimneyEditor::cbOCBetonCoverChange() {
    MarkModified();
    UpdateMoulderRingState();
}

// Brace set and rain-protector choices report through SetEditorsModified for the current table
// kind, not through FieldChange as MarkModified does.
void TChimneyEditor::cbOCBraceSetChange() {
    host_.SetEditorsModified(Ctx().state.CurrentTableKind);
}

void TChimneyEditor::lcbOCFirstFlueRainProtectorChange() {
    host_.SetEditorsModified(Ctx().state.CurrentTableKind);
}

void TChimneyEditor::lcbOCSecondFlueRainProtectorChange() {
    host_.SetEditorsModified(Ctx().state.CurrentTableKind);
}

void TChimneyEditor::eOCDiscountChange() {
    MarkModified();
}

// The discount is rewritten only when normalising changed the text. An unchanged text therefore
// causes no textChanged and marks nothing modified.
void TChimneyEditor::eOCDiscountExit() {
    const QString text =
        QString::fromStdString(NormalizePercentText(page_.eOCDiscount->text().toStdString(), Ctx().locale));
    if (text != page_.eOCDiscount->text())
        page_.eOCDiscount->setText(text);
}

// Returns false only for a height that is too high. That refuses the exit, and RunPendingExit's
// callers (Price, OK, Save) then stop.
bool TChimneyEditor::cbOCHeightExit() {
    // The too-high message takes the focus and gives it back; that exit must not run this again.
    if (heightExitRunning_)
        return true;
    heightExitRunning_ = true;
    // The guard's destructor clears the flag on every return path, including the early ones below.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{heightExitRunning_};

    Session& ctx = Ctx();
    TpOffersChimneys& p = page_;
    const HeightExit h = HeightExitOf(p.cbOCHeight->currentText().toStdString(), ctx.locale);
    // The snapped text is written back before the check, so a height that is too high is snapped
    // before it is replaced.
    p.cbOCHeight->setEditText(QString::fromStdString(h.snapped));
    if (h.tooHigh) {
        ctx.ui.beep();
        ctx.ui.showError(CommonText("serrchimneytoohigh"));
        // A height that is too high is replaced with 0, and the focus is sent back to the field so
        // the user corrects it there.
        p.cbOCHeight->setEditText("0");
        p.cbOCHeight->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A height left as the editor took it changes nothing that follows from it: passing through the field
    // keeps a pallet count typed over the norm's, and the session as it was.
    const double height = StrToAmount(h.snapped, ctx.locale);
    // The comparison is made on the parsed amount, so retyping a height that parses to the same
    // amount, or tabbing through the field, keeps a typed pallet count. heightTaken_ holds the
    // last height acted on.
    if (height == heightTaken_)
        return true;
    heightTaken_ = height;
    p.eOCPaletteQuantity->setText(PalletCountText(CurrentPalletCount()));
    FillRainProtectors(1);
    FillRainProtectors(2);
    UpdateCoverItems();
    return true;
}

// The sender's object name gives its flue and connection kind. An unknown name or flue 0 only
// marks the editor modified. Where the adapter limit applies, the adapter counts are checked
// together, and an excess resets the sender to 0. Otherwise every other connection kind of this
// type is checked against the catalogue, and one whose count has no matching pair row is reset to
// 0.
void TChimneyEditor::ConnectionsChange(QComboBox* sender) {
    Session& ctx = Ctx();
    const std::optional<ConnectionControl> control =
        ConnectionControlFromName(sender->objectName().toStdString());
    if (control && control->flue != 0) {
        const FlueControls& f = Flue(control->flue);
        const std::string type = TypeCode(control->flue);
        const std::string size = SizeText(control->flue);
        const auto text = [](const QComboBox* list) { return list->currentText().toStdString(); };
        if (AdapterLimitApplies(ctx.app.settings.StorageOrderMode, control->kind, type)) {
            if (AdapterSumExceeds(text(f.cbUptakeAdapter), text(f.cbUptakeAdapter45),
                                  text(f.cbUptakeAdapterCA), ctx.locale)) {
                ctx.ui.showWarning(CommonText("swrntoomuchadapter"));
                SetCountText(sender, "0");
            }
        } else {
            const long long count = ConnectionCount(text(sender), ctx.locale);
            std::vector<std::string> kinds;
            {
                Dataset& ds = ctx.datasets.dsWrk2;
                // The kinds are copied into a vector, and dsWrk2 is closed when the block ends.
                // Each pair query below then opens and closes dsWrk on its own.
                DatasetCloser closer(ds);
                ds.SetSQL(FlueConnectionKindsSql(type));
                ds.Open();
                for (; !ds.Eof(); ds.Next())
                    kinds.push_back(ds.FieldByName("BEKOTESTIPUS").AsText());
            }
            for (const std::string& code : kinds) {
                const std::optional<ConnectionKind> kind = ConnectionKindFromCode(code);
                if (!kind)
                    continue;
                QComboBox* other = f.Connection()[static_cast<std::size_t>(*kind)];
                if (other == sender)
                    continue;
                const std::string otherText = text(other);
                // An empty connection text counts as 0 when the pair is looked up.
                const long long otherCount = ConnectionCount(otherText.empty() ? "0" : otherText, ctx.locale);
                Dataset& ds = ctx.datasets.dsWrk;
                DatasetCloser closer(ds);
                ds.SetSQL(ConnectionPairCountSql(type, size, ConnectionKindCode(control->kind), count, code,
                                                 otherCount));
                ds.Open();
                // DB is the number of catalogue rows for this pair of counts. 0 or less means the
                // sender's count rules out the other list's count, so the other list is set to 0.
                if (ds.FieldByName("DB").AsInteger() <= 0)
                    SetCountText(other, "0");
            }
        }
    }
    MarkModified();
}

// Unlocks the rubber grids in the session state and applies both flues' capabilities again, so the
// unlock takes effect in the controls.
void TChimneyEditor::pOCFirstFlueDblClick() {
    Ctx().state.RubberGridsUnlocked = true;
    ApplyFlueCapabilities(1);
    ApplyFlueCapabilities(2);
}

} // namespace fluvora
