#pragma once
// The small window that shows how far a PDF save has come (form fProgress): one progress bar, no border
// icons, on top of the other windows. It lives only while one PDF is written.
#include <QDialog>
#include <QProgressBar>

#include <functional>

namespace fluvora {

class TfProgress : public QDialog {
    Q_OBJECT
public:
    // captions: applies the language file's captions to the form when it is shown (may be empty).
    explicit TfProgress(std::function<void(QWidget&)> captions, QWidget* parent = nullptr);

    QProgressBar* pbMain;

protected:
    // FormShow: progress 0, the language file's captions.
    void showEvent(QShowEvent* event) override;

private:
    std::function<void(QWidget&)> captions_;
};

} // namespace fluvora
