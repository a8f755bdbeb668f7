#include "app/AppContext.h"
#include "app/MainWindow.h"
#include "common/qt/UiServices.h"

#include <QApplication>

#include <exception>

namespace {

// No exception crosses the event loop: one that escapes a handler is shown with its own message and the
// program goes on.
class FluvoraApplication : public QApplication {
public:
    using QApplication::QApplication;
    fluvora::UiServices* ui = nullptr;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            if (ui)
                ui->showError(QString::fromUtf8(e.what()));
        } catch (...) {
            if (ui)
                ui->showError(QStringLiteral("Unexpected error."));
        }
        return false;
    }
};

} // namespace

#if defined(__SANITIZE_ADDRESS__) || (defined(__has_feature) && __has_feature(address_sanitizer))
// The desktop's message-bus library, which the toolkit opens on a real display, keeps a buffer of its own
// until the process ends; LeakSanitizer would end every sanitized run of the program with that report.
// Only that library's allocations are excused (ARCHITECTURE.md, "Sanitizer runs").
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

int main(int argc, char** argv) {
    FluvoraApplication app(argc, argv);
    fluvora::QtUiServices ui;
    app.ui = &ui;
    fluvora::AppContext context(ui);
    return context.Run(app.arguments().mid(1), [&] {
        ui.setParentWidget(context.MainWindow());
        return app.exec();
    });
}
