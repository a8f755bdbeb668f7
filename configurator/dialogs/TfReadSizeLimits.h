#pragma once
// The basic-chimney batch's question for its height range: a warning that every offer and chimney will be
// deleted, and the lowest and highest height. Its captions are its own; no language file replaces them.
#include "common/core/NumberLocale.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fluvora {

class UiServices;

class TfReadSizeLimits : public QDialog {
    Q_OBJECT
public:
    // `ui` shows why OK refuses a range.
    TfReadSizeLimits(const NumberLocale& locale, UiServices& ui, QWidget* parent = nullptr);

    // Events. Leaving a height edit snaps its text to whole metres or thirds; OK takes both heights as
    // amounts with 2 decimals and closes the dialog with Accepted (the batch's Yes). A height above the
    // highest chimney, or not above 0, is refused with its message; the dialog then stays open.
    void eSizeFromExit();
    void eSizeTillExit();
    void bOKClick();

    // The heights OK took; -1 until then.
    double BatchHeightFrom() const { return batchHeightFrom_; }
    double BatchHeightTill() const { return batchHeightTill_; }

    QPlainTextEdit* mWarning;
    QLabel* lSizeLimits;
    QLineEdit* eSizeFrom;
    QLabel* lSizeSeparator;
    QLineEdit* eSizeTill;
    QPushButton* bOK;
    QPushButton* bCancel;

private:
    void Snap(QLineEdit* edit);

    const NumberLocale& locale_;
    UiServices& ui_;
    double batchHeightFrom_ = -1;
    double batchHeightTill_ = -1;
};

} // namespace fluvora
