#pragma once
// The small messages window of the old-version import (form fProgMessages): a read-only memo and OK.
#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace fluvora {

class TfProgMessages : public QDialog {
    Q_OBJECT
public:
    // applyCaptions applies the current language file's captions to a form (the window when it is shown).
    explicit TfProgMessages(QWidget* parent, std::function<void(QWidget&)> applyCaptions = {});

    QPlainTextEdit* mMessages;
    QPushButton* bOK;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<void(QWidget&)> applyCaptions_;
};

} // namespace fluvora
