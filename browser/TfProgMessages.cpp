/*
 * Builds the fixed-size messages dialog in code: a read-only, non-wrapping plain-text memo filling
 * the window above a centred OK button that accepts the dialog. Captions come from the supplied
 * callback and are applied each time the program itself shows the dialog.
 */
#include "browser/TfProgMessages.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace fluvora {

TfProgMessages::TfProgMessages(QWidget* parent, std::function<void(QWidget&)> applyCaptions)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      applyCaptions_(std::move(applyCaptions)) {
    setObjectName("fProgMessages");
    setWindowTitle(QStringLiteral("Messages"));
    setFixedSize(466, 306); // a dialog border: not resizable

    auto* layout = new QVBoxLayout(this);
    mMessages = new QPlainTextEdit(this);
    mMessages->setObjectName("mMessages");
    mMessages->setReadOnly(true);
    mMessages->setLineWrapMode(QPlainTextEdit::NoWrap);
    mMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mMessages->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(mMessages, 1);

    auto* buttons = new QHBoxLayout;
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName("bOK");
    bOK->setDefault(true);
    // Stretches on both sides keep the button centred.
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TfProgMessages::FormShow() {
    if (applyCaptions_)
        applyCaptions_(*this);
}

void TfProgMessages::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimised window is
    // restored. Only a show the program asked for reapplies the captions.
    if (!event->spontaneous())
        FormShow();
}

} // namespace fluvora
