#pragma once
// The toolkit's page-setup panel, which its page-setup dialog and its print dialog's printer properties
// both hold. On a printer of the system's print service it starts on the queue's own default paper with
// no margins, whatever the printer is set to, and a paper it hands on with margins the printer's minimum
// margins do not admit is dropped without a word. The dialogs point it at the printer's paper (and the
// preview's margins) when it appears, and read back what it shows when accepted.
#include <QMarginsF>
#include <QObject>
#include <QPageSize>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QWidget;

namespace fluvora {

class PageSetupWidget {
public:
    // The panel inside a dialog, or none where the toolkit has another.
    static std::optional<PageSetupWidget> In(QWidget& dialog);
    static bool Is(const QObject& object);

    // Shows the paper where the panel lists it (else leaves it as it is); then, when given, the margins
    // (millimetres).
    void Show(const QPageSize& paper, const std::optional<QMarginsF>& marginsMM) const;
    // The paper and the margins (millimetres) it shows.
    QPageSize Paper() const;
    QMarginsF MarginsMM() const;

private:
    explicit PageSetupWidget(QWidget& panel);
    bool Complete() const;
    double MillimetresPerUnit() const;

    QComboBox* paper_;
    QComboBox* unit_;
    QDoubleSpinBox* width_;
    QDoubleSpinBox* height_;
    QDoubleSpinBox* left_;
    QDoubleSpinBox* top_;
    QDoubleSpinBox* right_;
    QDoubleSpinBox* bottom_;
};

// While it lives, calls `appears` with every page-setup panel the first time it is shown anywhere in the
// program (the print dialog makes its printer properties only when they are asked for, and shows the same
// panel again, with what its user chose, when they are asked for once more).
class PageSetupWidgetWatch : public QObject {
public:
    explicit PageSetupWidgetWatch(std::function<void(const PageSetupWidget&)> appears);
    ~PageSetupWidgetWatch() override;
    PageSetupWidgetWatch(const PageSetupWidgetWatch&) = delete;
    PageSetupWidgetWatch& operator=(const PageSetupWidgetWatch&) = delete;
    // A panel has been shown.
    bool Seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const PageSetupWidget&)> appears_;
    std::vector<const QObject*> shown_;
    bool seen_ = false;
};

} // namespace fluvora
