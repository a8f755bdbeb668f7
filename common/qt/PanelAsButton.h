#pragma once
#include <QFrame>
#include <QString>

namespace fluvora {

// A panel that behaves like a large button: pressing the mouse over it lowers its bevel, releasing
// raises it (and a release over it is a click). Otherwise an ordinary panel with a caption.
class TPanelAsButton : public QFrame {
    Q_OBJECT
public:
    explicit TPanelAsButton(const QString& objectName, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

} // namespace fluvora
