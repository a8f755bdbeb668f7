#pragma once
// A started main window over a copy of a generated database fixture, in a working folder of its own with
// settings.cfg and the shipped language files, on a fake desktop.
#include "app/AppContext.h"
#include "app/MainWindow.h"
#include "common/qt/FakeUiServices.h"
#include "support/TempDir.h"

#include <QAction>
#include <QDialog>

#include <functional>
#include <memory>
#include <string>

namespace fluvora::test {

class WindowRig {
public:
    // fixture: a name of build/fixtures/db; settings: the lines of [Settings].
    explicit WindowRig(const std::string& fixture = "installed_hu",
                       const std::string& settings = "Language=English\n",
                       const NumberLocale& locale = NumberLocale::hungarian());
    ~WindowRig();

    TfMain& w() { return *w_; }
    AppState& state() { return context_->State(); }
    FakeUiServices ui;

    std::string Db() const { return dir_.file("dravolit.sdb").string(); }
    std::string Scalar(const std::string& sql) const;
    void Exec(const std::string& sql) const;
    std::string SettingsFile() const { return TempDir::read(dir_.file("settings.cfg")); }
    // Texts of the last message shown ("" when none).
    QString LastMessage() const { return ui.messages.empty() ? QString() : ui.messages.back().text; }

private:
    TempDir dir_;
    std::unique_ptr<WorkingDirScope> cwd_;
    std::unique_ptr<AppContext> context_;
    TfMain* w_ = nullptr;
};

// Opens a dialog through its menu item and works it as a user does: `fill` types into the shown dialog,
// OK is pressed, and Cancel closes it where OK left it open. True when OK left it open.
template <typename Dialog>
bool OkThroughMenu(TfMain& w, QAction* item, const std::function<void(Dialog&)>& fill) {
    bool stillOpen = false;
    w.SetModalRunner([&](QDialog& shown) {
        auto& dialog = dynamic_cast<Dialog&>(shown);
        shown.show();
        fill(dialog);
        dialog.bOK->click();
        stillOpen = shown.isVisible() && shown.result() != QDialog::Accepted;
        if (stillOpen)
            dialog.bCancel->click();
        shown.hide();
        return shown.result();
    });
    item->trigger();
    return stillOpen;
}

} // namespace fluvora::test
