#pragma once
// Base of the main window's notebook pages: each page holds its controls under their names.
#include <QToolButton>
#include <QWidget>

#include <utility>

namespace fluvora {

// A page of nbUI: a plain widget named after the page.
class TPage : public QWidget {
    Q_OBJECT
public:
    TPage(const QString& name, QWidget* parent);

protected:
    template <typename W, typename... Args>
    W* Make(const QString& name, Args&&... args) {
        W* w = new W(std::forward<Args>(args)..., this); // owned by the page
        w->setObjectName(name);
        return w;
    }
    // A button with a glyph beside its caption (the designed layout).
    QToolButton* MakeButton(const QString& name, const QString& caption);
};

} // namespace fluvora
