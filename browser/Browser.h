#pragma once
// The saved-data browser of the main window: the navigation tree, the grid page, the four modes of the
// editable kinds and the handlers that leave an editor. The main window creates one, hands it the
// controls it works on, and forwards its events to it.
#include "browser/GridPage.h"
#include "browser/TableBookkeeping.h"
#include "common/qt/ChimneyEditorPort.h"
#include "common/qt/EditorInterface.h"
#include "common/qt/QuickOfferPort.h"
#include "common/qt/Session.h"
#include "common/qt/UiServices.h"
#include "common/state/QuickOfferView.h"
#include "output/PrintPort.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace fluvora {

// The main window's controls the browser works on.
struct BrowserWidgets {
    QWidget* window = nullptr;
    QTreeWidget* tvNav = nullptr;
    QStackedWidget* nbUI = nullptr;
    TpGrid* pGrid = nullptr;
    QWidget* pNewAppLogo = nullptr;
    // Disabled while an editor is open.
    QAction* miImportUserData = nullptr;
    QAction* miImportUserDataFromV1XX = nullptr;
    QAction* miPriceSettings = nullptr;
    // Shows or hides the tree, widening or narrowing the window by its width.
    std::function<void(bool)> tvNawShow;
    // Runs a handler's work under the database error policy.
    std::function<void(const std::function<void()>&)> runGuarded;
};

class TBrowser : public QObject, public EditorHost {
    Q_OBJECT
public:
    TBrowser(Session context, BrowserWidgets widgets);
    ~TBrowser() override;

    Session& Context() override { return ctx_; }
    ProgramState& State() { return ctx_.state; }
    // Each kind's last save or delete.
    const TableBookkeeping& Bookkeeping() const { return book_; }
    const BrowserWidgets& Widgets() const { return w_; }
    // Editors of the editable kinds; the browser does not own them.
    void RegisterEditor(TRecordEditor* editor);
    TRecordEditor* Editor(TDataTable kind) const;
    // The other subsystems' part, connected once after they are built: the quick-offer flow, the
    // chimney's pricing and the printouts. Every one is required.
    struct Ports {
        QuickOfferPort& quick;
        ChimneyEditorPort& chimney;
        PrintPort& print;
    };
    void Connect(Ports ports);

    // --- modes ---
    void SetAddMode(TDataTable kind) override;
    void SetEditMode(TDataTable kind);
    void SetDeleteMode(TDataTable kind);
    void SetBrowseMode(TDataTable kind);
    void SetEditorsModified(TDataTable kind) override;
    void FieldChange() override;
    DialogAnswer CheckEditorsState(TDataTable kind);
    // The kind's editor saves; its result is kept as the kind's TableDone and InsertedRecordId. True
    // when the record was written.
    bool SaveEditorsContent(TDataTable kind);
    void OKClick() override;
    void CancelClick() override;
    void miOpenTreeClick();
    void bOCPrevOrdersClick() { miOpenTreeClick(); }
    void FormCloseQuery(bool& canClose);
    void bGridAddClick();
    void FormResize();
    void ResizeEditors(TDataTable kind);
    void ShowQuickChimneys() override;
    void ShowDefaultPage() {}
    // Another language was loaded: the open editors' captions, their lists' texts and the grid's Choose
    // button follow it; nothing typed or chosen changes (numbers written under `before`, the number
    // conventions the session had, read the same under its conventions now).
    void FollowLanguage(const NumberLocale& before);
    // The grid's rows read again (their captions in the language now loaded), the same row current; only
    // while the grid page shows.
    void ReloadGridRows();

    // --- navigation tree ---
    QTreeWidgetItem* tnQuick = nullptr;
    QTreeWidgetItem* tnMasterFiles = nullptr;
    QTreeWidgetItem* tnOffers = nullptr;
    // Builds the roots and master-file nodes; the offers and their chimneys are read when first needed.
    void CreateTreeViewNodes();
    // Reads the children of tnOffers or of an offer node when they have not been read yet (expanding a
    // node does it; code that looks at a node's children calls it first). Raises the database's errors.
    void FillChildNodes(QTreeWidgetItem* node);
    // Every offer was replaced behind the browser's back (the basic-chimney batch): the Offers node reads
    // its children again, and a grid of offers, chimneys or part rows shows the offers as they are now.
    void OffersReplaced();
    // A node chosen in the tree stood for an offer or a chimney another copy deleted (`kind`; the chimney's
    // offer `offerId`): the deletion is said (GoneRecordText), and the tree is read again where it stood,
    // the chimney's offer (its chimney grid shown) while the offer is there, else every offer (the offers
    // grid shown). Nothing is written.
    void NodeRecordGone(TDataTable kind, std::int32_t offerId);
    // A new record's node as the parent's first child (its children read first, without a second node).
    void InsertFirstChild(QTreeWidgetItem* parent, const QString& caption, std::int32_t id);
    void CreateTreeViewMasterFilesNodes(TDataTable kind);
    void LoadTreeViewCaptions();
    void UpdateTreeViewAfterModify(TDataTable kind);
    void tvNavChange(QTreeWidgetItem* node);
    void tvNavExpanded(QTreeWidgetItem* node);
    // Before a node acts while an editor is open: the save question; false keeps the editor.
    bool EditorMayBeLeftForTheTree();
    void tvNavDisable() override;
    // The tree enabled with the window colour, or disabled with the button-face colour.
    void SetTreeEnabled(bool enabled) override;
    void ShowTree(bool show);
    // The node of a quick offer whose chimney was filed, at the top of the Offers node.
    void AddQuickOfferNode(std::int32_t offerId);
    // The node of an offer the quick flow renamed shows its new name (when the offers were read).
    void RenameOfferNode(const std::optional<OfferRenamed>& renamed);
    // The id held by the tree's selected node and by its parent; 0 when none.
    std::int32_t SelectedNodeId() const override;
    void PriceSettingsStored(const InfoSettings& stored) override;
    std::int32_t SelectedNodeParentId() const;

    // --- grid ---
    // Before a grid row's record is opened (edited, printed, chosen): true when another copy deleted it; the
    // deletion was said (GoneRecordText) and the grid read again, and nothing may be opened or written.
    bool RowRecordGone(TDataTable kind, std::int32_t id);
    void SelectGridContent(TDataTable kind);
    void LoadGridCaptions(TDataTable kind);
    // Widens every column of the grid's kind to its header and its widest cells (the chimney-parts grid
    // keeps its chimney column narrow); run again after a change of language.
    void SizeGridColumns(TDataTable kind);
    void ShowGrid(TDataTable kind);
    void SaveGridSelectedRowInfo(TDataTable kind);
    void LoadGridSelectedRowInfo(TDataTable kind);
    void SetGridSelectedRowInfoAfterModify(TDataTable kind);
    // Switching the grid to a kind: remember the old kind's position, load, restore, set the buttons.
    void SwitchGridTo(TDataTable kind);
    void ShowManualOnlyBox();
    void ChooseFromGrid(TDataTable kind) override;
    void ShowPartList(PartListChimney chimney) override;
    PartListChimney PartList() const override;
    // After a successful save or delete: tree patch, reload, select, buttons (no browse mode).
    void RefreshAfterChange(TDataTable kind);
    void DeleteGridRecord(TDataTable kind);
    // After a chimney was saved with OK from the tree outside stock-order mode: its offer is named after
    // the customer, today and the chimney's designation, the change noted, and its node renamed.
    void RenameOfferAfterChimneySave();
    // True when no row of the table holds the id in the column (asked on ds).
    static bool IsUnreferenced(Dataset& ds, const char* table, const char* column, std::int32_t id);
    // The id of the record the last save of the kind inserted, as the save handed it over.
    std::int32_t InsertedId(TDataTable kind) const;

    // --- grid page handlers ---
    void bGridEditClick();
    void bGridDeleteClick();
    void bGridChooseClick();
    void bGridCancelClick();
    void sgGridDblClick();
    void sgGridKeyUp(int key);
    void sgGridSelection();
    void bCPOKClick();
    void pNewAppLogoClick();
    void cbManualOnlyChange();

private:
    void ConnectGridPage();
    void SetEditorMenusEnabled(bool enabled);
    void SetCaption(TRecordEditor* editor, const QString& text);
    // The caption of the kind's editor in add or edit mode (a quick chimney has its own).
    QString EditorCaption(TDataTable kind, TProgramMode mode) const;
    // The grid's Choose button reads Return where the part rows' grid leads back to the chimney editor.
    bool PartListLeadsBack(TDataTable kind) const;
    void CaptionChooseButton(TDataTable kind);
    void LeaveEditor(bool fromTreeMenu);
    void DeleteFlow();
    // A quick chimney starts over: the flow resets it, the tree follows its steps.
    void ResetQuickChimney(QuickReset how);
    // OK on a quick chimney: the flow files it, the tree is patched and the chimney starts over.
    void FileQuickChimney();
    // The record of that kind is the customer, vendor or offer the quick flow has chosen.
    bool ChosenByQuickFlow(TDataTable kind, std::int32_t id) const;
    // The part list the chimney editor's parts button opened outside quick mode stands in front of that
    // editor, which is still open: the tree and the editor menus stay as the editor left them.
    bool PartListInFrontOfChimneyEditor() const;
    // The grid behind the chimney editor shows the offer's chimneys again, as the editor found it, the
    // edited one current; the chimney's kind is current again.
    void ChimneyGridBehindEditor();
    // A node without a page of its own (the master files' root) leaves the page shown before it, never a
    // page of the editor session its choice ended: a quick chimney left so gives way to its start page.
    void KeepPageForNodeWithoutOne(QWidget* shownBefore, bool quickChimneyWasOpen);
    // True for the page of one of the record editors.
    bool IsEditorPage(const QWidget* page) const;
    // Before a node acts or the tree menu item leaves: the kind's open editor is left after the save
    // question; false keeps it.
    bool EditorOfKindMayBeLeft(TDataTable kind);
    // The node's children deleted (the current node and the last chosen one move to it first) and left to
    // be read when needed again, or now when `readNow`.
    void ForgetChildNodes(QTreeWidgetItem* parent, bool readNow);
    // True for a data row whose manual flag does not read as the 'F' caption.
    bool IsHandEditedRow(int row) const;
    // The id of the grid's current row.
    std::int32_t CurrentRowId() const;
    void Guarded(const std::function<void()>& work);

    Session ctx_;
    BrowserWidgets w_;
    TableBookkeeping book_;
    // The quick-offer flow's choices, read only: the flow changes them.
    QuickOfferView quick_{ctx_.state};
    std::array<TRecordEditor*, kDataTableCount> editors_{};
    std::optional<Ports> ports_;
    // The chimney whose part rows the chimney editor's parts button showed, for that editor's session.
    std::optional<PartListChimney> editorsPartList_;
    // The node that acted last; a refused change of node goes back to it.
    QTreeWidgetItem* lastChosenNode_ = nullptr;
    // The connected ports; using one before Connect is a wiring fault, reported as an exception.
    Ports& P();
};

} // namespace fluvora
