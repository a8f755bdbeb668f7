/*
 * Builds a fixed-size, non-modal window holding one bar with a 0..100 range and no text. Each time
 * it is shown, the bar goes back to 0 and the captions are applied.
 */
#include "output/preview/TfProgress.h"

namespace fluvora {

TfProgress::TfProgress(std::function<void(QWidget&)> captions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      captions_(std::move(captions)) {
    setObjectName("fProgress");
    setWindowTitle("Progress");
    setModal(false);
    pbMain = new QProgressBar(this);
    pbMain->setObjectName("pbMain");
    pbMain->setGeometry(8, 8, 384, 20);
    pbMain->setRange(0, 100);
    pbMain->setTextVisible(false); // a smooth bar
    // The bar with the same space on every side.
    setFixedSize(8 + 384 + 8, 8 + 20 + 8);
}

void TfProgress::showEvent(QShowEvent* event) {
    pbMain->setValue(0);
    // An empty captions function is skipped, so the window keeps its built-in title.
    if (captions_)
        captions_(*this);
    QDialog::showEvent(event);
}

} // namespace fluvora
