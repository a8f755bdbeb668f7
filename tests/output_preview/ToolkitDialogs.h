#pragma once
// The toolkit's own print and page-setup dialogs, answered by a timer as a user would answer them: what
// their page-setup panel shows, and a paper chosen in it.
#include <QDialog>
#include <QPageSize>
#include <QTimer>

#include <functional>

namespace fluvora::test {

// Answers the next modal dialog of the class `className` (or one derived from it) as soon as it is open.
class DialogAnswer {
public:
    DialogAnswer(const char* className, std::function<void(QDialog&)> answer);
    bool Answered() const { return answered_; }

private:
    const char* className_;
    std::function<void(QDialog&)> answer_;
    QTimer timer_;
    bool answered_ = false;
};

// What the page-setup panel of a dialog shows: its paper and its margins (in the panel's units).
struct ShownSetup {
    QPageSize paper;
    double left = -1, top = -1, right = -1, bottom = -1;
};
ShownSetup ShownBy(QWidget& dialog);

// Chooses a paper in the dialog's page-setup panel; a test failure where the panel does not list it.
void ChoosePaper(QWidget& dialog, QPageSize::PageSizeId id);

} // namespace fluvora::test
