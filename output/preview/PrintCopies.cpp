#include "output/preview/PrintCopies.h"

#include <QPrinter>

namespace fluvora {

namespace {
// Puts the chosen copy count back when the jobs are done, so the next print dialog shows it again.
class CopyCountScope {
public:
    explicit CopyCountScope(QPrinter& printer) : printer_(printer), copies_(printer.copyCount()) {
        printer_.setCopyCount(1);
    }
    ~CopyCountScope() { printer_.setCopyCount(copies_); }
    CopyCountScope(const CopyCountScope&) = delete;
    CopyCountScope& operator=(const CopyCountScope&) = delete;
    int Copies() const { return copies_; }

private:
    QPrinter& printer_;
    int copies_;
};
} // namespace

void PrintCopies(QPrinter& printer, const std::function<void(QPrinter&)>& printJob) {
    const CopyCountScope scope(printer);
    for (int copy = 0; copy < scope.Copies(); ++copy)
        printJob(printer);
}

} // namespace fluvora
