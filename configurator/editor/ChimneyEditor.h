#pragma once
#include "common/core/SaleAmounts.h"
#include "common/db/RecordVersion.h"
#include "common/qt/GuardedRun.h"
// The offer-chimney editor (table kind 13) over the page pOffersChimneys: its option lists filled from
// the catalogue, the cascade that keeps them consistent, the layout over the window's width, the header
// per mode, and the add and edit modes of the browser's mode machinery.
#include "common/qt/EditorInterface.h"
#include "configurator/editor/ChimneyEditorPorts.h"
#include "configurator/options/ChooseSlots.h"
#include "configurator/pages/TpOffersChimneys.h"
#include "configurator/pricing/ChimneyAppraisal.h"
#include "configurator/pricing/ChimneyRecord.h"
#include "configurator/pricing/ChimneySave.h"
#include "configurator/pricing/PartRowStatements.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QEvent;

namespace fluvora {

struct StoredChimney; // the pricing engine's edit-mode read

class TChimneyEditor : public TRecordEditor {
public:
    using GuardedRunner = fluvora::GuardedRunner;

    // runGuarded runs a handler's work under the window's error policy (database errors end the program,
    // others are shown); without one a handler's exception is shown as a message.
    TChimneyEditor(TpOffersChimneys& page, EditorHost& host, GuardedRunner runGuarded = {});
    ~TChimneyEditor() override;

    // Without a pricing port, Save and the Price button show common.serrchimneypricingmissing and report
    // nothing saved, and a new chimney outside quick mode gets no default name.
    void SetPricing(ChimneyPricingPort* pricing) { pricing_ = pricing; }
    // Without a quick-flow port, a change leaves the OK button and the append box as they are and the
    // Excel export button is kept hidden and disabled.
    void SetQuickFlow(ChimneyQuickFlowPort* quick) { quick_ = quick; }
    // W of the layout, fixed from outside (tests, benchmarks). Without one the rows follow the page's own
    // width: they are laid out again whenever the page is resized or shown.
    void SetLayoutWidth(std::function<int()> width) { layoutWidth_ = std::move(width); }

    TpOffersChimneys& P() { return page_; }
    EditorHost& Host() { return host_; }
    Session& Ctx() { return host_.Context(); }

    // --- TRecordEditor ---
    TDataTable Kind() const override { return dtOffersChimneys; }
    QWidget* Page() override { return &page_; }
    bool CanEnterAddMode() override;
    bool CanEnterEditMode(std::int32_t id) override;
    void FillForAdd() override;
    void FillForEdit(std::int32_t id) override;
    // The chimney row as edit mode read it, so a save over another copy's change is refused.
    const RecordVersion& Loaded() const { return loaded_; }
    // A part row of chimney `chimneyId` was saved or deleted and the chimney priced again: when that is this
    // editor's part list, its summary is what OK files from now on.
    void FollowPartRowPricing(std::int32_t chimneyId, const PartRowPricing& priced);
    // The session's part list, which the parts button shows and OK files: in every mode this copy's working
    // chimney, the rows its Price made from what is typed (an edited chimney's hand-edited rows brought in by
    // the session's first Price), of the offer the chimney goes into: the quick offer, the tree's offer of
    // a new chimney, the edited chimney's own.
    PartListChimney PartsOfChimney() const;
    // The chimney whose part rows the summary shows, which the worksheet lists: the part list's, except for
    // an edited chimney before its session's first Price, whose summary is the one stored from its own rows.
    std::int32_t ShownPartsChimney() const;
    // The chimney whose hand-edited rows the session prices: the one whose rows the summary shows (an edited
    // chimney's own rows until its session's first Price brings them in).
    std::int32_t HandEditedRowsChimney() const { return ShownPartsChimney(); }
    // The saved chimney the session edits (edit mode outside quick mode); none for a new chimney.
    std::optional<std::int32_t> EditedChimneyId() const;
    // An edited chimney whose session has not priced yet: the Price that brings its rows in.
    std::optional<std::int32_t> ChimneyToBringIn() const;
    // The session's Price brought the edited chimney's rows into the working chimney.
    void PartListBroughtIn() { partListInWorking_ = true; }
    // What OK files: the figures shown from this session's Price, and whether the part list is the working
    // chimney's.
    ChimneySession FilingSession() const;

    // The price settings (currency, decimals) stored now are those this copy holds, and the offer (-1: a
    // quick chimney with none chosen yet) still exists and is priced in them; otherwise the refusal is shown
    // (RunUnit) and false.
    bool PriceSettingsMatch(std::int32_t offerId);
    // The same check where an editor opens (the chimney editor's or the part page's add and edit mode),
    // which saves nothing: price settings another copy changed are taken over and said, and the editor opens
    // in them where the offer is priced in them. False when it may not open (its refusal was shown).
    bool PriceSettingsMatchToOpen(std::int32_t offerId);
    // Runs a unit of work of the editor's (its pricing, its part list, its printing page, its worksheet),
    // for the offer `offerId`. What another copy did meanwhile refuses it, and is told here: a record
    // changed or deleted (a deleted pallet also leaves the list and the choice), the price settings changed
    // (taken over first, as a start reads them), the offer priced in other settings. False then; nothing
    // was written and every input stays. A value beyond its bound (ValueOutOfRangeError) is refused the same
    // way: a quantity or pallet count typed beyond it with its field named and focused, a stored one with
    // where to correct it. Other failures pass on.
    bool RunUnit(std::int32_t offerId, const std::function<void()>& unit);
    // common.serrvalueoutofrange for the field of a typed value (Quantity, PalletsPerChimney, Discount),
    // which takes the focus.
    void ShowTypedValueOutOfRange(BoundedValue which);
    // A value beyond its bound met where amounts are computed: a typed one as ShowTypedValueOutOfRange, a
    // stored one or an amount beyond kMaxAmountUnits with where to correct it (ValueOutOfRangeText).
    void ShowValueOutOfRange(const ValueOutOfRangeError& e);
    // The price settings stored now, which another copy set, taken over as a start reads them: the
    // currency, decimals, rate and the window's caption; the working chimney's hand-edited rows priced in
    // them, and the worksheet off until the next Price prices the rest.
    void TakeStoredPriceSettings(const InfoSettings& stored);
    // Refreshes what shows the price settings outside the editor (the main window's caption).
    void SetPriceSettingsTaken(std::function<void()> taken) { priceSettingsTaken_ = std::move(taken); }
    void SetButtonsAfterOpen(TProgramMode mode) override;
    SaveResult Save() override;
    void OnModified() override;
    void Relayout() override;
    void FollowLanguage(const NumberLocale& before) override;
    QString TreeCaption() const override;

    // The editor's values as the pricing engine, the request and the statements take them.
    ChimneyRecord Record() const;
    // The name field holds a name the program put there (a new chimney's default name, with a designation
    // its Price added), which its user has not changed.
    bool NameIsBuilt() const;
    // The program put `name` into the name field.
    void BuiltName(std::string name) { builtName_ = std::move(name); }

    // --- option lists ---
    void FillFlueTypes(int n);
    void FillFlueSizes(int n);
    void ApplyFlueCapabilities(int n);
    void FillFlueConnections(int n);
    void FillUptakeRubberGrid(int n);
    void FillRainProtectors(int n);
    void UpdateCoverItems();
    void UpdateMoulderRingState();
    int CurrentPalletCount();
    void UpdateVentilationBox(const QString& type1Name, const QString& type2Name);
    void FillDiscountNames(const std::string& key);
    // The key the chimney's named discounts belong to as the editor now stands (DiscountKeyOf).
    std::string CurrentDiscountKey() const;
    // The discount-name list refilled when the chimney's key is no longer the one it was filled by.
    void FollowDiscountKey();
    // Shows the listed discount name of a stored percent (none when no listed discount has it).
    void SelectStoredDiscountName(double percent);
    void cbOCDiscountChange();
    std::int32_t ChimneyCombinationId(const TChimney& chimney);
    void LocalizeHeightList();
    static void SelectComboByKey(QComboBox* list, const QString& key);
    static QString SelectedComboKey(const QComboBox* list);

    // --- the cascade ---
    void cbOCFirstFlueTypeChange();
    void cbOCFirstFlueTypeExit() {}
    void cbOCFirstFlueSizeChange();
    void cbOCSecondFlueTypeChange();
    void cbOCSecondFlueTypeClick();
    void cbOCSecondFlueTypeExit();
    void cbOCSecondFlueSizeChange();
    void cbOCAeratorChange();
    void cbOCAeratorExit();
    void cbOCBetonCoverChange();
    void cbOCBraceSetChange();
    void lcbOCFirstFlueRainProtectorChange();
    void lcbOCSecondFlueRainProtectorChange();
    void eOCDiscountChange();
    void eOCDiscountExit();
    // False when the height was refused (above 30 m): the text is then "0" and the field has the focus. A
    // height left as the editor last took it runs nothing that follows from it.
    bool cbOCHeightExit();
    // The exit of the field that still has the focus, as leaving it would run it (Price and OK take no
    // focus); false when that exit refused the input.
    bool RunPendingExit();
    void ConnectionsChange(QComboBox* sender);
    void pOCFirstFlueDblClick();
    // False for a key the rubber grids do not take.
    static bool WithRubberKeyDown(int qtKey, Qt::KeyboardModifiers modifiers);
    void cbOCPaletteTypeChange();
    void bOCPriceClick();

    // --- layout and header ---
    void LayoutFlueRow(int n);
    void LayoutTopAndPalletRows();
    void UpdateOfferHeader();
    void ShowOfferHeaderFields(bool visible);
    void ShowOfferButtons(bool visible);
    int LayoutWidth() const;

    // --- choice page presets, price summary ---
    // The presets of a choice-page button; caption is the type button's caption (the type's name).
    void InitChooseChimneyPage(ChooseButton button, const QString& caption = {});
    // Every summary panel and the unit price "0", and the saving buttons hidden.
    void ResetPriceSummary();
    // eOCUnitprice and the nine summary panels show a chimney's price summary.
    void ShowPriceSummary(const PriceSummary::Texts& texts);
    // The same for the part list's price, which OK then files (or nothing).
    void ShowPricedSummary(const PriceSummary& summary);
    bool AllFluesConnected();
    // bOCExcelExportEnable through the quick-offer flow (hidden and disabled while there is none).
    void ExcelExportEnable(bool enable);

    // Type code and texts of a flue as the lists show them.
    std::string TypeCode(int n) const;
    std::string SizeText(int n) const;
    // The key of the last discount-name fill (DUPLA or a type code).
    const std::string& DiscountKey() const { return discountKey_; }

private:
    class EventHook;
    void Bind();
    void Run(const std::function<void()>& work);
    bool Editing() const;
    void MarkModified();
    const FlueControls& Flue(int n) const { return page_.Flue(n); }
    // Reads the list's text, runs the refill, selects the equal item (first when gone); true when the
    // list's text changed.
    bool KeepAndReselect(QComboBox* list, const std::function<void()>& refill);
    void SetCountText(QComboBox* list, const QString& text);
    void FillPalletList(bool withDefaults);
    // After a refusal for a pallet another copy deleted: the list read again, and the pallet, when it was
    // the chosen one, no longer chosen nor charged.
    void DropDeletedPallet();
    void SetFirstFlueTypeFree();
    void LoadFlue(int n, const FlueRecord& stored);
    void ShowStoredPriceSummary(const StoredChimney& stored);
    // A new session: nothing priced shown and the saving buttons hidden and off (as a fresh start of the mode
    // shows them), no part list brought in, and outside quick mode an empty working chimney, so nothing an
    // earlier session left there is priced, listed, printed or filed with this one. Every mode and flow
    // (Insert, edit, a type button, the quick resets) starts its session here.
    void StartSession();
    void PricingMissing();
    bool HandleEvent(QObject* watched, QEvent* event);
    // The exit handler of a control (the height, the ventilation box, the type lists, the discount); false
    // when it refused the input.
    bool RunExitOf(const QObject* control);

    TpOffersChimneys& page_;
    EditorHost& host_;
    GuardedRunner runGuarded_;
    ChimneyPricingPort* pricing_ = nullptr;
    ChimneyQuickFlowPort* quick_ = nullptr;
    std::function<int()> layoutWidth_;
    std::string discountKey_;
    bool heightExitRunning_ = false;
    // The name the program last put into the name field (empty: none, the name is its user's).
    std::string builtName_;
    // The height the editor last took (a fill, a mode's start, an exit that changed it), in metres.
    double heightTaken_ = 0;
    // Receiver of the editor's connections and filter of the focus, key and double-click events: they end
    // with the editor, even while its page lives on.
    std::unique_ptr<EventHook> hook_;
    RecordVersion loaded_;
    // The session: the figures the summary shows from its Price and part rows; an edited chimney's part
    // list brought into the working chimney.
    std::optional<PriceSummary> pricedShown_;
    bool partListInWorking_ = false;
    std::function<void()> priceSettingsTaken_;
};

} // namespace fluvora
