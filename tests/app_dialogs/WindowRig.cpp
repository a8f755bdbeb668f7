/*
 * Builds a started main window over copied files and tears it down again. The constructor copies
 * the fixture database, two language files and a settings file into its own temp folder, switches
 * into that folder, then creates the context and window. The destructor undoes this in reverse
 * order. Scalar and Exec run SQL on the copied database.
 */
#include "WindowRig.h"

#include "common/core/ResourceStrings.h"
#include "support/SqlFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fluvora::test {

WindowRig::WindowRig(const std::string& fixture, const std::string& settings, const NumberLocale& locale) {
    namespace fs = std::filesystem;
    // Resources are reset both before and after each rig, so strings loaded by one test do not
    // carry into the next.
    Resources().resetToDefaults();
    fs::copy_file(BinaryDir() / "fixtures" / "db" / (fixture + ".sdb"), dir_.file("dravolit.sdb"));
    fs::create_directory(dir_.file("Languages"));
    for (const char* name : {"English.lng", "Magyar.lng"})
        fs::copy_file(SourceDir() / "data" / "Languages" / name, dir_.file("Languages") / name);
    dir_.write("settings.cfg", "[Settings]\n" + settings);
    cwd_ = std::make_unique<WorkingDirScope>(dir_.path());
    context_ = std::make_unique<AppContext>(ui);
    context_->State().locale = locale;
    context_->State().localeEnvironment.reset(); // the separators stay pinned whatever the language
    w_ = &context_->CreateMainWindow();
    EXPECT_TRUE(w_->FormCreate()) << (ui.messages.empty() ? "" : ui.messages.back().text.toStdString());
}

WindowRig::~WindowRig() {
    // The context, and with it the window, goes before the working folder is restored.
    context_.reset();
    cwd_.reset();
    Resources().resetToDefaults();
}

std::string WindowRig::Scalar(const std::string& sql) const {
    return SqlScalar(Db(), sql);
}

void WindowRig::Exec(const std::string& sql) const {
    SqlExec(Db(), sql);
}

} // namespace fluvora::test
