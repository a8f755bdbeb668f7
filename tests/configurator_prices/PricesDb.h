#pragma once
// A copy of a generated database fixture in a fresh folder with the seven datasets pointed at it, a
// session over it with scripted dialogs, and raw SQLite access to judge what was written.
#include "common/db/Datasets.h"
#include "common/qt/FakeUiServices.h"
#include "common/qt/Session.h"
#include "support/TempDir.h"

#include <filesystem>
#include <map>
#include <string>

namespace fluvora::test {

class PricesDb {
public:
    // fixture: a name of build/fixtures/db (installed_hu: HUF, 0 decimals; installed_ro: RON at 81.25).
    explicit PricesDb(const std::string& fixture = "installed_hu");

    Datasets& ds() { return datasets_; }
    AppState& app() { return app_; }
    FakeUiServices& ui() { return ui_; }
    Session& session() { return session_; }
    const TempDir& dir() const { return dir_; }
    const std::filesystem::path& file() const { return file_; }

    std::string Scalar(const std::string& sql) const;
    void Exec(const std::string& sql) const;
    // azon -> "egysegarhuf|egysegar" of every part, as SQLite writes the numbers.
    std::map<int, std::string> Prices() const;

private:
    TempDir dir_;
    std::filesystem::path file_;
    Datasets datasets_;
    AppState app_;
    FakeUiServices ui_;
    Session session_;
};

// azon -> "egysegarhuf|egysegar" of every part of a database file.
std::map<int, std::string> PartPrices(const std::string& file);

} // namespace fluvora::test
