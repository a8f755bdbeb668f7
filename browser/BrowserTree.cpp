// The navigation tree: three roots, the master files, the offers with their chimneys.
#include "browser/Browser.h"
#include "browser/NavNode.h"
#include "browser/editors/OfferNames.h"
#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/RecordKeys.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/Lookups.h"
#include "common/db/RecordExistence.h"
#include "common/qt/CommonText.h"
#include "common/qt/DateTexts.h"
#include "common/qt/EditorKinds.h"
#include "common/qt/Holders.h"
#include "common/qt/UiServices.h"

#include <QGuiApplication>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace fluvora {

namespace {

std::int32_t HeldId(const QTreeWidgetItem* node) {
    if (node == nullptr)
        return 0;
    const std::optional<TIntHolder> h = IntHolderFrom(node->data(0, HolderRole));
    return h ? h->Value : 0;
}

// An offer or chimney node: captioned, holding its id, its caption as its tool tip.
NavNode* NewNode(const QString& caption, std::int32_t id) {
    return new NavNode(caption, id, NavNode::Tip::Caption);
}

QTreeWidgetItem* ChildHolding(QTreeWidgetItem* parent, std::int32_t id) {
    if (parent == nullptr)
        return nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (HeldId(parent->child(i)) == id)
            return parent->child(i);
    return nullptr;
}

int Level(const QTreeWidgetItem* node) {
    int level = 0;
    for (const QTreeWidgetItem* p = node->parent(); p != nullptr; p = p->parent())
        ++level;
    return level;
}

bool IsBelow(const QTreeWidgetItem* node, const QTreeWidgetItem* root) {
    if (node == nullptr)
        return false;
    for (const QTreeWidgetItem* p = node->parent(); p != nullptr; p = p->parent())
        if (p == root)
            return true;
    return false;
}

// The nodes of "SELECT azon, nev ..." (azon read as integer, nev as text), in the statement's order. With
// pending ids, a node whose id is among them is left to read its own children when first needed.
class NodeReader final : public RowVisitor {
public:
    explicit NodeReader(const std::vector<std::int64_t>* withChildren = nullptr)
        : withChildren_(withChildren) {}
    void Start(const std::vector<ResultColumn>& columns) override {
        azon_ = ColumnOf(columns, "azon");
        nev_ = ColumnOf(columns, "nev");
    }
    void Row(const ResultRow& row) override {
        // A key the program cannot hold names no record it can open (cut to 32 bits it would name another
        // one): no node.
        const std::optional<std::int32_t> held = HeldKey(row.Value(azon_).AsInteger());
        if (!held)
            return;
        const std::int32_t id = *held;
        const std::string_view nev = row.Value(nev_).Text();
        NavNode* node = NewNode(QString::fromUtf8(nev.data(), static_cast<qsizetype>(nev.size())), id);
        if (withChildren_ != nullptr && std::binary_search(withChildren_->begin(), withChildren_->end(), id))
            node->SetChildrenPending(true);
        nodes.append(node);
    }
    QList<QTreeWidgetItem*> nodes;

    // Frees nodes that were read but not handed to the tree (a read that failed half way).
    ~NodeReader() { qDeleteAll(nodes); }

private:
    static int ColumnOf(const std::vector<ResultColumn>& columns, std::string_view name) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (EqualsIgnoreAsciiCase(columns[i].name, name))
                return static_cast<int>(i);
        throw DatabaseError(0, "Field not found : \"" + std::string(name) + "\"");
    }
    const std::vector<std::int64_t>* withChildren_;
    int azon_ = 0;
    int nev_ = 0;
};

// The offer ids that have at least one chimney, ascending: the integer values of ajanlatazon, which the
// chimney statement of an offer ("ajanlatazon=<id>") matches.
class OfferIdsWithChimneys final : public RowVisitor {
public:
    void Start(const std::vector<ResultColumn>&) override {}
    void Row(const ResultRow& row) override {
        const ResultValue v = row.Value(0);
        if (v.Type() == ValueType::Integer)
            ids.push_back(v.AsInteger());
    }
    std::vector<std::int64_t> ids;
};

// Runs the statement on the dataset through the visitor; the dataset holds no rows afterwards.
void Read(Dataset& ds, const std::string& sql, RowVisitor& visitor) {
    DatasetCloser closer(ds);
    ds.SetSQL(sql);
    ds.ReadRows(visitor);
}

// Repainting suspended for the whole build, resumed however it ends.
class UpdatesSuspended {
public:
    explicit UpdatesSuspended(QWidget* w) : w_(w), was_(w->updatesEnabled()) { w_->setUpdatesEnabled(false); }
    ~UpdatesSuspended() { w_->setUpdatesEnabled(was_); }
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

private:
    QWidget* w_;
    bool was_;
};

} // namespace

void TBrowser::CreateTreeViewNodes() {
    QTreeWidget* tree = w_.tvNav;
    const UpdatesSuspended suspended(tree);
    const QSignalBlocker block(tree); // building selects nothing
    QObject::connect(tree, &QTreeWidget::itemExpanded, this, &TBrowser::tvNavExpanded, Qt::UniqueConnection);
    // Every node is one line of text in the tree's font, so every row is as high as the first. Told so,
    // the view places a row by arithmetic; otherwise End, a jump of the scroll bar or a selection far
    // down measures every row above it (most of a second with the offers of years open).
    tree->setUniformRowHeights(true);
    lastChosenNode_ = nullptr;
    tree->clear(); // every node's holder goes with it
    tnQuick = new NavNode(QString(), std::nullopt, NavNode::Tip::None);
    tnMasterFiles = new NavNode(QString(), std::nullopt, NavNode::Tip::None);
    auto* offers = new NavNode(QString(), std::nullopt, NavNode::Tip::None);
    tnOffers = offers;
    tree->addTopLevelItems({tnQuick, tnMasterFiles, tnOffers});
    for (TDataTable kind : {dtVendors, dtCustomers, dtPalettes, dtDiscounts})
        CreateTreeViewMasterFilesNodes(kind);
    // A rebuild (after a user-data import) keeps what the maintenance login added.
    if (ctx_.app.MaintenanceMode)
        for (TDataTable kind : {dtChimneyTypes, dtChimneys, dtConnections, dtPartTypes, dtParts, dtPartKeys,
                                dtGlueKeys, dtDuxboVentbars})
            CreateTreeViewMasterFilesNodes(kind);
    // The offers and their chimneys are read when first needed (FillChildNodes): a database of years holds
    // far more of them than a start should read. Here only whether there is any offer.
    NodeReader any;
    Read(ctx_.datasets.dsCom, "SELECT azon, nev FROM ajanlatok LIMIT 1", any);
    offers->SetChildrenPending(!any.nodes.isEmpty());
    LoadTreeViewCaptions();
}

void TBrowser::FillChildNodes(QTreeWidgetItem* node) {
    NavNode* parent = AsNavNode(node);
    if (parent == nullptr || !parent->ChildrenPending())
        return;
    Dataset& ds = ctx_.datasets.dsCom;
    if (parent == tnOffers) {
        OfferIdsWithChimneys withChimneys;
        Read(ds, "SELECT DISTINCT ajanlatazon FROM ajanlatkemenyei", withChimneys);
        std::sort(withChimneys.ids.begin(), withChimneys.ids.end());
        NodeReader offers(&withChimneys.ids);
        Read(ds, "SELECT azon, nev FROM ajanlatok ORDER BY azon DESC", offers);
        parent->addChildren(std::exchange(offers.nodes, {}));
    } else if (parent->parent() == tnOffers) {
        NodeReader chimneys;
        Read(ds,
             FormatSQL("SELECT azon, nev FROM ajanlatkemenyei WHERE ajanlatazon=%d ORDER BY azon DESC",
                       {HeldId(parent)}),
             chimneys);
        parent->addChildren(std::exchange(chimneys.nodes, {}));
    }
    parent->SetChildrenPending(false);
}

void TBrowser::ForgetChildNodes(QTreeWidgetItem* parent, bool readNow) {
    const QSignalBlocker block(w_.tvNav); // re-reading is not the user's choice of a node
    if (IsBelow(w_.tvNav->currentItem(), parent))
        w_.tvNav->setCurrentItem(parent);
    if (IsBelow(lastChosenNode_, parent))
        lastChosenNode_ = parent;
    qDeleteAll(parent->takeChildren());
    NavNode* node = AsNavNode(parent);
    if (node == nullptr)
        return;
    if (parent == tnOffers) {
        NodeReader any;
        Read(ctx_.datasets.dsCom, "SELECT azon, nev FROM ajanlatok LIMIT 1", any);
        node->SetChildrenPending(!any.nodes.isEmpty());
    } else {
        node->SetChildrenPending(true);
    }
    if (readNow) {
        FillChildNodes(parent);
        parent->setExpanded(true);
    }
}

void TBrowser::OffersReplaced() {
    if (tnOffers == nullptr)
        return;
    QTreeWidgetItem* current = w_.tvNav->currentItem();
    const bool wasUnderOffers = current == tnOffers || IsBelow(current, tnOffers);
    ForgetChildNodes(tnOffers, false);
    const QSignalBlocker block(w_.tvNav);
    // A grid of the old offers, their chimneys or part rows shows the offers as they are now.
    const TDataTable kind = ctx_.state.CurrentTableKind;
    const bool offerGrid = kind == dtOffers || kind == dtOffersChimneys || kind == dtChimneysParts;
    if (offerGrid && w_.nbUI->currentWidget() == w_.pGrid && !ctx_.state.InAddOrEditMode(kind)) {
        if (wasUnderOffers)
            w_.tvNav->setCurrentItem(tnOffers);
        SwitchGridTo(dtOffers);
    }
}

void TBrowser::NodeRecordGone(TDataTable kind, std::int32_t offerId) {
    ctx_.ui.showWarning(GoneRecordText(kind));
    if (tnOffers == nullptr)
        return;
    // The node of the record's offer, found again by its key: the tree may have changed while the message
    // waited.
    QTreeWidgetItem* offer = kind == dtOffersChimneys && RecordExists(ctx_.datasets.dsWrk, dtOffers, offerId)
                                 ? ChildHolding(tnOffers, offerId)
                                 : nullptr;
    QTreeWidgetItem* shown = offer != nullptr ? offer : tnOffers;
    ForgetChildNodes(shown, true);
    {
        const QSignalBlocker block(w_.tvNav);
        w_.tvNav->setCurrentItem(shown);
    }
    lastChosenNode_ = shown;
    SwitchGridTo(offer != nullptr ? dtOffersChimneys : dtOffers);
}

void TBrowser::InsertFirstChild(QTreeWidgetItem* parent, const QString& caption, std::int32_t id) {
    // Children read only now already hold the saved record: it is put first with the caption given.
    const NavNode* pending = AsNavNode(parent);
    const bool readNow = pending != nullptr && pending->ChildrenPending();
    FillChildNodes(parent);
    QTreeWidgetItem* node = readNow ? ChildHolding(parent, id) : nullptr;
    if (node != nullptr) {
        parent->removeChild(node);
        node->setText(0, caption);
        parent->insertChild(0, node);
    } else {
        parent->insertChild(0, NewNode(caption, id));
    }
}

void TBrowser::tvNavExpanded(QTreeWidgetItem* node) {
    Guarded([this, node] { FillChildNodes(node); });
}

void TBrowser::CreateTreeViewMasterFilesNodes(TDataTable kind) {
    if (tnMasterFiles != nullptr)
        tnMasterFiles->addChild(new NavNode(QString(), static_cast<std::int32_t>(kind), NavNode::Tip::None));
}

void TBrowser::LoadTreeViewCaptions() {
    auto caption = [](const char* id) { return QString::fromStdString(ResStr("common", id)); };
    if (tnMasterFiles != nullptr) {
        tnMasterFiles->setText(0, caption("scapmasterfiles"));
        const std::vector<std::string> names = ReadCaptionList(ResStr("common", "scaptablenames"));
        for (int i = 0; i < tnMasterFiles->childCount(); ++i) {
            QTreeWidgetItem* node = tnMasterFiles->child(i);
            const std::int32_t kind = HeldId(node);
            const bool has = kind >= 1 && static_cast<std::size_t>(kind) <= names.size();
            node->setText(0, has ? QString::fromStdString(names[static_cast<std::size_t>(kind - 1)])
                                 : QString());
        }
    }
    if (tnOffers != nullptr)
        tnOffers->setText(0, caption("scapoffers"));
    if (tnQuick != nullptr)
        tnQuick->setText(0, caption("scapquick"));
}

std::int32_t TBrowser::SelectedNodeId() const {
    return HeldId(w_.tvNav ? w_.tvNav->currentItem() : nullptr);
}

std::int32_t TBrowser::SelectedNodeParentId() const {
    const QTreeWidgetItem* node = w_.tvNav ? w_.tvNav->currentItem() : nullptr;
    return HeldId(node ? node->parent() : nullptr);
}

std::int32_t TBrowser::InsertedId(TDataTable kind) const {
    // Only the save knows its new key: it may have inserted on any connection, so the last insert id of
    // one of them can name another record.
    return book_.InsertedRecordId[ProgramState::Index(kind)];
}

void TBrowser::UpdateTreeViewAfterModify(TDataTable kind) {
    if (!KindInfo(kind).treeNodes)
        return;
    const ProgramState& s = ctx_.state;
    const std::size_t k = ProgramState::Index(kind);
    const TProgramMode mode = s.TableModes[k];
    const std::int32_t recordId = s.SelectedRecordId[k];
    TRecordEditor* editor = Editor(kind);
    const QString name = editor != nullptr ? editor->TreeCaption() : QString();
    QTreeWidgetItem* parent = nullptr;
    if (kind == dtOffers) {
        parent = tnOffers;
    } else if (mode == pmAdd && quick_.QuickMode()) {
        FillChildNodes(tnOffers);
        parent = ChildHolding(tnOffers, quick_.QuickOfferId());
    } else {
        parent = w_.tvNav->currentItem();
    }
    if (parent == nullptr)
        return;
    const QSignalBlocker block(w_.tvNav); // patching never counts as the user's selection
    if (mode != pmAdd)
        FillChildNodes(parent);
    switch (mode) {
    case pmAdd:
        InsertFirstChild(parent, name, InsertedId(kind));
        break;
    case pmDelete:
        if (QTreeWidgetItem* node = ChildHolding(parent, recordId)) {
            if (w_.tvNav->currentItem() == node || IsBelow(w_.tvNav->currentItem(), node))
                w_.tvNav->setCurrentItem(parent);
            if (lastChosenNode_ != nullptr && (lastChosenNode_ == node || IsBelow(lastChosenNode_, node)))
                lastChosenNode_ = parent;
            delete node; // its children and holders go with it
            w_.tvNav->viewport()->update();
        }
        break;
    case pmEdit:
        if (QTreeWidgetItem* node = ChildHolding(parent, recordId))
            node->setText(0, name); // the tool tip follows the caption
        break;
    default:
        break;
    }
}

// An editor left open by the tree menu item's Cancel still holds the user's changes: a node chosen now
// asks the save question first, and Cancel (or a failed save) keeps the editor and the node it came from.
bool TBrowser::EditorMayBeLeftForTheTree() {
    if (!EditorOfKindMayBeLeft(ctx_.state.CurrentTableKind))
        return false;
    if (!PartListInFrontOfChimneyEditor())
        return true;
    // The chimney editor behind the part list is left too.
    ChimneyGridBehindEditor();
    if (EditorOfKindMayBeLeft(dtOffersChimneys))
        return true;
    ShowQuickChimneys();
    return false;
}

bool TBrowser::EditorOfKindMayBeLeft(TDataTable k) {
    if (!IsEditableKind(k) || !ctx_.state.InAddOrEditMode(k))
        return true;
    const DialogAnswer r = CheckEditorsState(k);
    if (r == DialogAnswer::Yes) {
        SaveEditorsContent(k);
        if (!book_.TableDone[ProgramState::Index(k)])
            return false;
        UpdateTreeViewAfterModify(k);
    } else if (r != DialogAnswer::None && r != DialogAnswer::No) {
        return false;
    }
    SetBrowseMode(k);
    return true;
}

void TBrowser::tvNavChange(QTreeWidgetItem* node) {
    Guarded([this, node] {
        QWidget* const shownBefore = w_.nbUI->currentWidget();
        const bool quickChimneyOpen = quick_.QuickMode() && ctx_.state.InAddOrEditMode(dtOffersChimneys);
        if (!EditorMayBeLeftForTheTree()) {
            const QSignalBlocker block(w_.tvNav);
            w_.tvNav->setCurrentItem(lastChosenNode_);
            return;
        }
        lastChosenNode_ = node;
        struct Cursor {
            Cursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
            ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
        } cursor;
        P().quick.LeaveQuickMode();
        editorsPartList_.reset(); // the part rows' grid follows the tree
        w_.pGrid->cbManualOnly->setChecked(false);
        if (node == nullptr || node == tnMasterFiles) {
            KeepPageForNodeWithoutOne(shownBefore, quickChimneyOpen);
            return;
        }
        if (IsBelow(node, tnMasterFiles)) {
            const std::int32_t kind = HeldId(node);
            if (IsTableKind(kind))
                SwitchGridTo(static_cast<TDataTable>(kind));
        } else if (node == tnOffers) {
            SwitchGridTo(dtOffers);
        } else if (node == tnQuick) {
            ShowTree(false);
            P().quick.ShowChooser();
        } else if (IsBelow(node, tnOffers)) {
            const bool chimney = Level(node) == 2;
            const TDataTable kind = chimney ? dtOffersChimneys : dtOffers;
            const std::int32_t id = HeldId(node);
            if (!RecordExists(ctx_.datasets.dsWrk, kind, id)) {
                // Keys are never given twice, so the node stands for nothing now. Said and read again once
                // the selection that chose the node has ended: its node is deleted then.
                const std::int32_t offerId = chimney ? HeldId(node->parent()) : 0;
                QTimer::singleShot(0, this, [this, kind, offerId] {
                    Guarded([this, kind, offerId] { NodeRecordGone(kind, offerId); });
                });
                return;
            }
            SwitchGridTo(chimney ? dtChimneysParts : dtOffersChimneys);
        }
    });
}

void TBrowser::KeepPageForNodeWithoutOne(QWidget* shownBefore, bool quickChimneyWasOpen) {
    // An editor left for the node put the grid behind it in front; a quick chimney has none of its own
    // there (the grid holds what its flow last chose from or its part list), so its start page shows.
    if (quickChimneyWasOpen && !ctx_.state.InAddOrEditMode(dtOffersChimneys)) {
        if (shownBefore == w_.pGrid || IsEditorPage(shownBefore))
            P().quick.ShowChooser();
        else
            w_.nbUI->setCurrentWidget(shownBefore);
        return;
    }
    // Otherwise the page shown before stays, unless it was the page of an editor just left.
    if (!IsEditorPage(shownBefore))
        w_.nbUI->setCurrentWidget(shownBefore);
}

bool TBrowser::IsEditorPage(const QWidget* page) const {
    return std::any_of(editors_.begin(), editors_.end(),
                       [page](TRecordEditor* editor) { return editor != nullptr && editor->Page() == page; });
}

void TBrowser::AddQuickOfferNode(std::int32_t id) {
    const QString name = QString::fromStdString(
        LookupText(ctx_.datasets.dsWrk, "ajanlatok", "nev", FormatSQL(" WHERE azon=%d", {id})));
    if (tnOffers != nullptr) {
        const QSignalBlocker block(w_.tvNav);
        InsertFirstChild(tnOffers, name, id);
    }
}

void TBrowser::RenameOfferNode(const std::optional<OfferRenamed>& renamed) {
    if (!renamed)
        return;
    const NavNode* offers = AsNavNode(tnOffers);
    if (offers == nullptr || offers->ChildrenPending())
        return; // read with the new name when first needed
    if (QTreeWidgetItem* node = ChildHolding(tnOffers, renamed->OfferId))
        node->setText(0, QString::fromStdString(renamed->Name)); // the tool tip follows the caption
}

void TBrowser::RenameOfferAfterChimneySave() {
    const std::int32_t offerId = SelectedNodeId();
    const QDateTime now = ctx_.ui.now();
    const std::string name = RenameOfferAfterChimney(
        ctx_.datasets.dsWrk, offerId, P().chimney.EditorDesignation(),
        ShortDateText(now.date()).toStdString(), ShortDateLongTimeText(now).toStdString());
    FillChildNodes(tnOffers);
    if (QTreeWidgetItem* node = ChildHolding(tnOffers, offerId))
        node->setText(0, QString::fromStdString(name)); // the tool tip follows the caption
}

void TBrowser::tvNavDisable() {
    if (quick_.QuickMode() && w_.tvNav != nullptr && w_.tvNav->isEnabled())
        SetTreeEnabled(false);
}

} // namespace fluvora
