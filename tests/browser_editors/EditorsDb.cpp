/*
 * Copies the named fixture from the build's fixtures/db folder into a fresh temporary folder,
 * points the datasets at that copy and registers the texts. Scalar and Exec open the same file
 * through raw SQL helpers, outside the datasets.
 */
#include "EditorsDb.h"

#include "support/SqlFile.h"

#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

namespace fluvora::test {

// file_ is built from dir_, which the header declares before it, so the folder exists first.
EditorsDb::EditorsDb(const std::string& fixture) : file_(dir_.file("dravolit.sdb")) {
    const auto source = BinaryDir() / "fixtures" / "db" / (fixture + ".sdb");
    std::filesystem::copy_file(source, file_);
    datasets_.SetFileName(file_.string());
    RegisterTexts();
}

std::string EditorsDb::Scalar(const std::string& sql) const {
    return SqlScalar(file_.string(), sql);
}

void EditorsDb::Exec(const std::string& sql) const {
    SqlExec(file_.string(), sql);
}

void RegisterTexts() {
    RegisterCommonTexts(Resources());
}

} // namespace fluvora::test
