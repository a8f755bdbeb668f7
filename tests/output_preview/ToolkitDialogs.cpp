/*
 * Answers Qt's print and page-setup dialogs in tests and reads their page-setup panel.
 * DialogAnswer polls the active modal widget every 50 ms and calls its answer on the first dialog
 * of the wanted class. ShownBy and ChoosePaper find the panel's widgets by their object names.
 */
#include "ToolkitDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <gtest/gtest.h>

namespace fluvora::test {

// The timer runs from construction, so the object must exist before the dialog's exec starts; it
// stops at the first match, so it answers only once.
DialogAnswer::DialogAnswer(const char* className, std::function<void(QDialog&)> answer)
    : className_(className), answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->inherits(className_)) {
            timer_.stop();
            answered_ = true;
            answer_(*dialog);
        }
    });
    timer_.start(50);
}

namespace {
// Gives -1 when the spin box is missing, the same as ShownSetup's defaults.
double Spin(QWidget& dialog, const char* name) {
    auto* spin = dialog.findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
    return spin ? spin->value() : -1;
}
} // namespace

ShownSetup ShownBy(QWidget& dialog) {
    ShownSetup shown;
    if (auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
        shown.paper = combo->currentData().value<QPageSize>();
    shown.left = Spin(dialog, "leftMargin");
    shown.top = Spin(dialog, "topMargin");
    shown.right = Spin(dialog, "rightMargin");
    shown.bottom = Spin(dialog, "bottomMargin");
    return shown;
}

// ASSERT_NE and FAIL here end only this helper, so the calling test keeps running after the
// failure is recorded.
void ChoosePaper(QWidget& dialog, QPageSize::PageSizeId id) {
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).value<QPageSize>().id() == id) {
            combo->setCurrentIndex(i);
            return;
        }
    FAIL() << "the dialog lists no paper " << id;
}

} // namespace fluvora::test
