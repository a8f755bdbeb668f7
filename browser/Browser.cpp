/*
 * Builds the browser from the session and the main window's controls, keeps a registry of editors
 * indexed by kind, and guards access to the ports connected after construction. The constructor
 * supplies a runGuarded that simply runs the work when none was given, wires the grid page and
 * turns tree selections into tvNavChange calls. The remaining methods here make small widget
 * changes, such as enabling and colouring the tree.
 */
#include "browser/Browser.h"
#include "common/qt/EditorKinds.h"
#include "common/qt/Holders.h"

#include <QPalette>
#include <QTreeWidget>
#include <stdexcept>

namespace fluvora {

TBrowser::TBrowser(Session context, BrowserWidgets widgets)
    : ctx_(std::move(context)), w_(std::move(widgets)) {
    // With no policy given, work runs directly, so Guarded never calls an empty std::function.
    if (!w_.runGuarded)
        w_.runGuarded = [](const std::function<void()>& work) { work(); };
    ConnectGridPage();
    if (w_.tvNav != nullptr) {
        // A selected node is a chosen node. The current item alone is not: a tree without one makes its
        // first node (the quick-offer root) current when it merely gets the focus, without selecting it.
        QObject::connect(w_.tvNav, &QTreeWidget::itemSelectionChanged, this, [this] {
            QTreeWidgetItem* current = w_.tvNav->currentItem();
            if (current != nullptr && current->isSelected())
                tvNavChange(current);
        });
    }
}

TBrowser::~TBrowser() = default;

void TBrowser::RegisterEditor(TRecordEditor* editor) {
    // Null editors and non-editable kinds are ignored; a second editor of the same kind replaces
    // the first.
    if (editor != nullptr && IsEditableKind(editor->Kind()))
        editors_[ProgramState::Index(editor->Kind())] = editor;
}

TRecordEditor* TBrowser::Editor(TDataTable kind) const {
    return IsEditableKind(kind) ? editors_[ProgramState::Index(kind)] : nullptr;
}

void TBrowser::Connect(Ports ports) {
    // Emplace rather than assignment, because Ports holds references and cannot be assigned; a
    // later Connect replaces the earlier ports.
    ports_.emplace(ports);
}

TBrowser::Ports& TBrowser::P() {
    if (!ports_)
        throw std::logic_error("the browser's ports are not connected");
    return *ports_;
}

void TBrowser::PriceSettingsStored(const InfoSettings& stored) {
    P().chimney.PriceSettingsStored(stored);
}

void TBrowser::ShowTree(bool show) {
    if (w_.tvNawShow)
        w_.tvNawShow(show);
}

void TBrowser::Guarded(const std::function<void()>& work) {
    w_.runGuarded(work);
}

void TBrowser::SetTreeEnabled(bool enabled) {
    QTreeWidget* tree = w_.tvNav;
    if (tree == nullptr)
        return;
    tree->setEnabled(enabled);
    QPalette palette = tree->palette();
    // A default QPalette is the application's palette, so enabling again restores the system Base
    // colour even after the tree's own palette was changed.
    const QPalette system;
    const QColor colour = enabled ? system.color(QPalette::Active, QPalette::Base)
                                  : system.color(QPalette::Active, QPalette::Button);
    // All three groups are set so the colour holds whether the tree has focus, lacks it or is
    // disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    tree->setPalette(palette);
}

std::int32_t TBrowser::CurrentRowId() const {
    // Requires pGrid to be set.
    return w_.pGrid->RowId(w_.pGrid->Row());
}

} // namespace fluvora
