// Every statement text of the program (tests/data/statements.txt) prepares and runs on the generated
// databases: a column or table name that the schema lacks fails here before the code using it exists.
#include "data/Sqlite.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace fluvora::test {
namespace {

// One non-comment line of statements.txt. line holds its 1-based number for failure messages,
// fixture holds the tag between the brackets, and sql holds the rest of the line.
struct Statement {
    int line = 0;
    std::string fixture;
    std::string sql;
};

std::vector<Statement> LoadStatements() {
    std::ifstream in(DataSourceDir() / "tests" / "data" / "statements.txt", std::ios::binary);
    std::vector<Statement> list;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Blank lines and # lines are skipped, but they are still counted, so reported numbers
        // match the file.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        Statement s;
        s.line = number;
        const auto close = line.find("] ");
        // The format is "[fixture] sql". For example, "[installed_hu] select 1" gives the fixture
        // installed_hu and the SQL "select 1".
        if (line[0] != '[' || close == std::string::npos) {
            ADD_FAILURE() << "statements.txt:" << number << ": no [fixture] tag";
            continue;
        }
        s.fixture = line.substr(1, close - 1);
        std::string sql = line.substr(close + 2);
        // The four characters \r\n written in the file become a real CR LF pair, so statements can
        // embed line breaks on a single line.
        for (std::size_t at; (at = sql.find("\\r\\n")) != std::string::npos;) {
            sql.replace(at, 4, "\r\n");
        }
        s.sql = sql;
        list.push_back(std::move(s));
    }
    return list;
}

// True when the rest after the first statement holds only whitespace and semicolons, meaning the
// text held one statement.
bool OnlyBlanksOrSemicolons(const char* tail) {
    for (; *tail != '\0'; ++tail) {
        if (*tail != ' ' && *tail != '\r' && *tail != '\n' && *tail != ';' && *tail != '\t') {
            return false;
        }
    }
    return true;
}

TEST(Statements, ListIsComplete) {
    const auto list = LoadStatements();
    EXPECT_GT(list.size(), 160u);
}

TEST(Statements, EveryStatementPreparesAndRunsOnItsFixture) {
    const auto list = LoadStatements();
    TempDir dir;
    std::map<std::string, std::unique_ptr<SqliteDb>> dbs;
    for (const auto& s : list) {
        SCOPED_TRACE("statements.txt:" + std::to_string(s.line));
        // Each fixture is copied into the temporary folder once and opened writable. Later
        // statements with the same tag reuse that connection.
        auto& db = dbs[s.fixture];
        if (!db) {
            const auto copy = dir.file(s.fixture + ".sdb");
            std::filesystem::copy_file(DbFixture(s.fixture), copy);
            db = std::make_unique<SqliteDb>(copy, true);
        }
        // Every statement runs inside its own transaction that is rolled back, so its writes never
        // reach the statements after it on the same copy.
        db->Exec("BEGIN");
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        const int prepared = sqlite3_prepare_v2(db->handle(), s.sql.c_str(), -1, &stmt, &tail);
        ASSERT_EQ(prepared, SQLITE_OK) << sqlite3_errmsg(db->handle()) << "\n" << s.sql;
        EXPECT_TRUE(OnlyBlanksOrSemicolons(tail)) << "more than one statement: " << s.sql;
        int rc = SQLITE_ROW;
        // Steps through every result row until the statement ends or fails.
        while (rc == SQLITE_ROW) {
            rc = sqlite3_step(stmt);
        }
        EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db->handle()) << "\n" << s.sql;
        sqlite3_finalize(stmt);
        db->Exec("ROLLBACK");
    }
}

} // namespace
} // namespace fluvora::test
