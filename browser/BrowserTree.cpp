// The navigation tree: three roots, the master files, the offers with their chimneys.
#include "browser/Browser.h"
#include "common/qt/DateTexts.h"
#include "browser/editors/OfferNames.h"
#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/Lookups.h"
#include "common/db/Transactions.h"
#include "common/qt/Holders.h"
#include "common/qt/UiServices.h"

#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace fluvora {

namespace {

std::int32_t HeldId(const QTreeWidgetItem* node) {
    if (node == nullptr)
        return 0;
    const std::optional<TIntHolder> h = IntHolderFrom(node->data(0, HolderRole));
    return h ? h->Value : 0;
}

QTreeWidgetItem* NewNode(const QString& caption, std::int32_t id) {
    auto* node = new QTreeWidgetItem(QStringList{caption});
    node->setData(0, HolderRole, IntHolderData(id));
    node->setToolTip(0, caption);
    return node;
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
    for (const QTreeWidgetItem* p = node->parent(); p != nullptr; p = p->parent())
        if (p == root)
            return true;
    return false;
}

// Rows of "SELECT azon, nev ..." appended under the parent, in order.
void AppendRows(Dataset& ds, const std::string& sql, QTreeWidgetItem* parent) {
    DatasetCloser closer(ds);
    ds.SetSQL(sql);
    ds.Open();
    const Field azon = ds.FieldByName("azon");
    const Field nev = ds.FieldByName("nev");
    for (; !ds.Eof(); ds.Next())
        parent->addChild(
            NewNode(QString::fromStdString(nev.AsText()), static_cast<std::int32_t>(azon.AsInteger())));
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
    lastChosenNode_ = nullptr;
    tree->clear(); // every node's holder goes with it
    tnQuick = new QTreeWidgetItem(tree);
    tnMasterFiles = new QTreeWidgetItem(tree);
    tnOffers = new QTreeWidgetItem(tree);
    for (TDataTable kind : {dtVendors, dtCustomers, dtPalettes, dtDiscounts})
        CreateTreeViewMasterFilesNodes(kind);
    // A rebuild (after a user-data import) keeps what the maintenance login added.
    if (ctx_.app.MaintenanceMode)
        for (TDataTable kind : {dtChimneyTypes, dtChimneys, dtConnections, dtPartTypes, dtParts, dtPartKeys,
                                dtGlueKeys, dtDuxboVentbars})
            CreateTreeViewMasterFilesNodes(kind);
    Dataset& ds = ctx_.datasets.dsCom;
    AppendRows(ds, "SELECT azon, nev FROM ajanlatok ORDER BY azon DESC", tnOffers);
    for (int i = 0; i < tnOffers->childCount(); ++i) {
        QTreeWidgetItem* offer = tnOffers->child(i);
        AppendRows(ds,
                   FormatSQL("SELECT azon, nev FROM ajanlatkemenyei WHERE ajanlatazon=%d ORDER BY azon DESC",
                             {HeldId(offer)}),
                   offer);
    }
    LoadTreeViewCaptions();
}

void TBrowser::CreateTreeViewMasterFilesNodes(TDataTable kind) {
    if (tnMasterFiles != nullptr)
        tnMasterFiles->addChild(NewNode(QString(), static_cast<std::int32_t>(kind)));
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

std::int32_t TBrowser::InsertedId(TDataTable kind) {
    const std::int32_t id = ctx_.state.InsertedRecordId[ProgramState::Index(kind)];
    return id != 0 ? id : LastInsertId(ctx_.datasets.dsCom);
}

void TBrowser::UpdateTreeViewAfterModify(TDataTable kind) {
    if (kind != dtOffers && kind != dtOffersChimneys)
        return;
    const ProgramState& s = ctx_.state;
    const std::size_t k = ProgramState::Index(kind);
    const TProgramMode mode = s.TableModes[k];
    const std::int32_t recordId = s.SelectedRecordId[k];
    TRecordEditor* editor = Editor(kind);
    const QString name = editor != nullptr ? editor->TreeCaption() : QString();
    QTreeWidgetItem* parent = nullptr;
    if (kind == dtOffers)
        parent = tnOffers;
    else if (mode == pmAdd && s.QuickMode)
        parent = ChildHolding(tnOffers, s.QuickOfferId);
    else
        parent = w_.tvNav->currentItem();
    if (parent == nullptr)
        return;
    const QSignalBlocker block(w_.tvNav); // patching never counts as the user's selection
    switch (mode) {
    case pmAdd:
        parent->insertChild(0, NewNode(name, InsertedId(kind)));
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
        if (QTreeWidgetItem* node = ChildHolding(parent, recordId)) {
            node->setText(0, name);
            node->setToolTip(0, name);
        }
        break;
    default:
        break;
    }
}

// An editor left open by the tree menu item's Cancel still holds the user's changes: a node chosen now
// asks the save question first, and Cancel (or a failed save) keeps the editor and the node it came from.
bool TBrowser::EditorMayBeLeftForTheTree() {
    const TDataTable k = ctx_.state.CurrentTableKind;
    if (!IsEditableKind(k) || !ctx_.state.InAddOrEditMode(k))
        return true;
    const DialogAnswer r = CheckEditorsState(k);
    if (r == DialogAnswer::Yes) {
        SaveEditorsContent(k);
        if (!ctx_.state.TableDone[ProgramState::Index(k)])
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
        ProgramState& s = ctx_.state;
        s.QuickMode = false;
        w_.pGrid->cbManualOnly->setChecked(false);
        if (node == nullptr || node == tnMasterFiles)
            return;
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
            if (Level(node) == 1) {
                s.QuickMode = false;
                SwitchGridTo(dtOffersChimneys);
            } else {
                SwitchGridTo(dtChimneysParts);
            }
        }
    });
}

std::int32_t TBrowser::CreateQuickOffer(std::int32_t customerId, std::int32_t vendorId,
                                        const std::string& designation) {
    Datasets& ds = ctx_.datasets;
    const AppState& app = ctx_.app;
    const OfferPriceSettings price{app.info.CurrencyDecimals, app.info.CurrencyCode, app.info.CurrencyRate};
    const std::string today = ShortDateText(ctx_.ui.now().date()).toStdString();
    const std::int32_t id = GenNewOffer(ds.dsCom, ds.dsWrk, customerId, vendorId, designation, today, price);
    const QString name =
        QString::fromStdString(LookupText(ds.dsWrk, "ajanlatok", "nev", FormatSQL(" WHERE azon=%d", {id})));
    if (tnOffers != nullptr) {
        const QSignalBlocker block(w_.tvNav);
        tnOffers->insertChild(0, NewNode(name, id));
    }
    return id;
}

void TBrowser::RenameOfferAfterChimneySave() {
    const std::int32_t offerId = SelectedNodeId();
    const QDateTime now = ctx_.ui.now();
    const std::string name = RenameOfferAfterChimney(
        ctx_.datasets.dsWrk, offerId, P().chimney.EditorDesignation(),
        ShortDateText(now.date()).toStdString(), ShortDateLongTimeText(now).toStdString());
    if (QTreeWidgetItem* node = ChildHolding(tnOffers, offerId)) {
        node->setText(0, QString::fromStdString(name));
        node->setToolTip(0, QString::fromStdString(name));
    }
}

void TBrowser::tvNavDisable() {
    if (ctx_.state.QuickMode && w_.tvNav != nullptr && w_.tvNav->isEnabled())
        SetTreeEnabled(false);
}

} // namespace fluvora
