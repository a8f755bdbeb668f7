/*
 * Implements the navigation tree node. The holder id lives in an optional member and is served and
 * stored through HolderRole on column 0. A captioned node answers its tool tip from its display
 * text and ignores tool tips set on it. The pending flag drives the expand indicator, and
 * AsNavNode checks the item type before it casts.
 */
#include "browser/NavNode.h"
#include "common/qt/Holders.h"

namespace fluvora {

NavNode::NavNode(const QString& caption, std::optional<std::int32_t> holder, Tip tip)
    : QTreeWidgetItem(NodeType), holder_(holder), tip_(tip) {
    // An empty caption sets no text, so the item keeps Qt's default empty display data.
    if (!caption.isEmpty())
        setText(0, caption);
}

QVariant NavNode::data(int column, int role) const {
    // A node without a holder answers an invalid QVariant.
    if (column == 0 && role == HolderRole)
        return holder_ ? IntHolderData(*holder_) : QVariant();
    // Read from the display role on each call, so the tip always matches the current caption
    // without a second stored string.
    if (column == 0 && role == Qt::ToolTipRole && tip_ == Tip::Caption)
        return QTreeWidgetItem::data(0, Qt::DisplayRole).toString();
    return QTreeWidgetItem::data(column, role);
}

void NavNode::setData(int column, int role, const QVariant& value) {
    if (column == 0 && role == HolderRole) {
        // A value IntHolderFrom cannot read clears the member instead of keeping the old id.
        const std::optional<TIntHolder> h = IntHolderFrom(value);
        holder_ = h ? std::optional<std::int32_t>(h->Value) : std::nullopt;
        return;
    }
    // Dropped, so the tool tip never differs from the caption that data() serves.
    if (column == 0 && role == Qt::ToolTipRole && tip_ == Tip::Caption)
        return;
    QTreeWidgetItem::setData(column, role, value);
}

void NavNode::SetChildrenPending(bool pending) {
    pending_ = pending;
    setChildIndicatorPolicy(pending ? QTreeWidgetItem::ShowIndicator
                                    : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

NavNode* AsNavNode(QTreeWidgetItem* item) {
    return item != nullptr && item->type() == NavNode::NodeType ? static_cast<NavNode*>(item) : nullptr;
}

} // namespace fluvora
