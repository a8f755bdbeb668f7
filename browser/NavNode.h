#pragma once
// A node of the navigation tree tvNav. An offer database holds hundreds of thousands of offer and chimney
// nodes, so a node keeps its TIntHolder as a plain member instead of a stored item value, shows its
// caption as its tool tip without a copy, and can leave its children to be read when first needed.
#include <QTreeWidgetItem>

#include <cstdint>
#include <optional>

namespace fluvora {

class NavNode : public QTreeWidgetItem {
public:
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;

    enum class Tip {
        None,   // no tool tip (roots, master-file nodes)
        Caption // the caption is the tool tip (offers, chimneys)
    };

    NavNode(const QString& caption, std::optional<std::int32_t> holder, Tip tip);

    // The held id through the holder role, the caption as tool tip; everything else as any item.
    QVariant data(int column, int role) const override;
    // A holder set through the holder role is kept as the member; a tool tip of a captioned node always
    // follows its caption.
    void setData(int column, int role, const QVariant& value) override;

    // True while the node's children have not been read yet; such a node shows an expand button.
    bool ChildrenPending() const { return pending_; }
    void SetChildrenPending(bool pending);

private:
    std::optional<std::int32_t> holder_;
    Tip tip_;
    bool pending_ = false;
};

// The node as a NavNode; nullptr for any other item.
NavNode* AsNavNode(QTreeWidgetItem* item);

} // namespace fluvora
