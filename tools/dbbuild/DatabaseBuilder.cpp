/*
 * Builds a SQLite database file from a data folder. The schema scripts run first, then every
 * catalogue CSV is inserted, then come the optional first-run country copy, any further CSV
 * folders, key marking and the caller's statements. All work goes into a ".tmp" file beside the
 * output. That file is renamed over the output only after the connection is closed, so a build
 * that throws leaves any existing output as it was. Exec and LoadCsv turn each SQLite failure into
 * std::runtime_error, naming the file, row or statement at fault.
 */
#include "tools/dbbuild/DatabaseBuilder.h"

#include "calculator/Csv.h"
#include "common/db/KeySequence.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace fluvora::dbbuild {
namespace {

namespace fs = std::filesystem;

// Deleters for the unique_ptr aliases below, so connections and statements are released on every
// exit, including thrown errors.
struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStmt {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs one or more semicolon-separated statements. The error text prefers the message that
// sqlite3_exec allocated, which is then freed, and falls back to the connection's last error.
void Exec(sqlite3* db, const std::string& sql, const std::string& what) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message != nullptr ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        throw std::runtime_error(what + ": " + text);
    }
}

// Table names are the CSV file names; a file whose table the schema lacks is an error.
void LoadCsv(sqlite3* db, const fs::path& file) {
    const std::string table = file.stem().string();
    const calc::CsvTable csv = calc::ParseCsv(ReadFile(file), file.string());
    // Column names come from the CSV header and are bound by position: header column i goes to
    // parameter i+1. For example, a header "a,b" for file t.csv gives "INSERT INTO t (a, b) VALUES
    // (?, ?)".
    std::string sql = "INSERT INTO " + table + " (";
    std::string marks;
    for (std::size_t i = 0; i < csv.header.size(); ++i) {
        sql += (i ? ", " : "") + csv.header[i];
        marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        throw std::runtime_error(file.string() + ": " + sqlite3_errmsg(db));
    }
    Stmt stmt(raw);
    for (std::size_t r = 0; r < csv.rows.size(); ++r) {
        // Resetting lets one prepared statement serve every row; each bind overwrites the previous
        // row's value.
        sqlite3_reset(stmt.get());
        for (std::size_t c = 0; c < csv.header.size(); ++c) {
            const auto& v = csv.rows[r][c];
            const int index = static_cast<int>(c) + 1;
            if (v) {
                // SQLITE_TRANSIENT makes SQLite copy the bytes, so the bound text need not outlive
                // the call. A missing CSV field is bound as NULL, not as an empty string.
                sqlite3_bind_text(stmt.get(), index, v->data(), static_cast<int>(v->size()),
                                  SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(stmt.get(), index);
            }
        }
        if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
            // Rows are reported counting the header as row 1, so the first data row is row 2.
            throw std::runtime_error(file.string() + " row " + std::to_string(r + 2) + ": " +
                                     sqlite3_errmsg(db));
        }
    }
}

std::vector<fs::path> CsvFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".csv") {
            files.push_back(entry.path());
        }
    }
    // Sorting fixes the load order, which directory iteration leaves unspecified.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

// Each table is emptied before it is filled, so running the copy again replaces rows rather than
// appending them. KEMENYTIPUSOK is filled before KEMENYEK because the KEMENYEK insert keeps only
// rows whose type codes are in kemenytipusok. Its last condition is true when KEMENYTIPUSKOD2 is
// NULL or empty, since '' || '*' equals '*'. The alkatreszek insert reads v_alkatreszek_all with
// no country filter.
std::vector<std::string> FirstRunCopyStatements(const std::string& c) {
    return {
        "delete from info; ",
        "insert into info select * from info_all where orszagkod='" + c + "';",
        "delete from ELADOK; ",
        "insert into ELADOK select AZON,NEV,NEV2,CIM,TELEFONFAX,EMAIL,HONLAP,ALAPERT,AJANLAT_ERV from "
        "ELADOK_ALL "
        "where orszagkod='" +
            c + "';",
        "delete from PALETTAK; ",
        "insert into PALETTAK select \r\nazon, \r\nNEV, \r\nAR, \r\nCSOMAGOLAS_AR, \r\nPENZNEM, "
        "\r\nTIZEDESJEGYEK, "
        "\r\nALAPERT, \r\nSULY \r\nfrom PALETTAK_ALL where orszagkod='" +
            c + "'; ",
        "delete from ALKATRESZEK; ",
        "insert into alkatreszek select \r\nazon, \r\nNEV, \r\nALKATRESZTIPUSKOD, \r\nMERETKOD, "
        "\r\nEGYSEGAR, "
        "\r\nCIKKSZAM, \r\nDIMENZIOK, \r\nBOVITETTKOD, \r\nEGYSEGARHUF, \r\nUJEGYSAR, \r\nSULY, "
        "\r\nGENERALAS_MODJA "
        "\r\nfrom v_alkatreszek_all; ",
        "delete from KEMENYTIPUSOK; ",
        "insert into KEMENYTIPUSOK select \r\nKOD, \r\nNEV, \r\nBEKOTES, \r\nLASBEKOTES, \r\nFUSTCSO, "
        "\r\nFUSTCSO45, "
        "\r\nFUSTCSOCSK, \r\nFUSTCSOGUMI, \r\nDISP_SORREND \r\nfrom KEMENYTIPUSOK_ALL where orszagkod='" +
            c + "'; ",
        "delete from KEMENYEK; ",
        "insert into KEMENYEK select \r\nAZON, \r\nKEMENYTIPUSKOD1, \r\nMERET1, \r\nKEMENYTIPUSKOD2, "
        "\r\nMERET2, "
        "\r\nSZELLOZO, \r\nERVENYES, \r\nALAPKEMENY \r\nfrom KEMENYEK_ALL a where (a.KEMENYTIPUSKOD1 in "
        "(select kod "
        "from kemenytipusok)) and \r\n((a.KEMENYTIPUSKOD2 in (select kod from kemenytipusok)) or "
        "(coalesce(kemenytipuskod2,'') || '*'='*'))",
    };
}

void BuildDatabase(const BuildOptions& o) {
    if (o.output.empty()) {
        throw std::runtime_error("no output file given");
    }
    if (o.output.has_parent_path()) {
        fs::create_directories(o.output.parent_path());
    }
    // The temporary name is the output path with ".tmp" appended. A leftover from an earlier build
    // is removed first, so the schema runs on an empty file.
    const fs::path temp = o.output.string() + ".tmp";
    fs::remove(temp);
    {
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(temp.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // The handle is owned before rc is checked, because SQLite can hand back a connection even
        // when opening fails, and that connection must still be closed.
        Db db(raw);
        if (rc != SQLITE_OK) {
            throw std::runtime_error("cannot create " + temp.string());
        }
        // DELETE journal mode removes the rollback journal at each commit, so the finished
        // database is a single file.
        Exec(db.get(), "PRAGMA journal_mode=DELETE", "journal mode");
        // The schema and the whole catalogue load inside one transaction with a single commit.
        Exec(db.get(), "BEGIN", "begin");
        Exec(db.get(), ReadFile(o.dataDir / "schema" / "schema.sql"), "schema.sql");
        if (o.withSequence) {
            Exec(db.get(), ReadFile(o.dataDir / "schema" / "sequence.sql"), "sequence.sql");
        }
        for (const auto& file : CsvFiles(o.dataDir / "catalogue")) {
            // Without the sequence schema, the catalogue file of that name is skipped along with
            // it.
            if (!o.withSequence && file.stem() == "kaven_sequence") {
                continue;
            }
            LoadCsv(db.get(), file);
        }
        Exec(db.get(), "COMMIT", "commit");
        if (!o.installCountry.empty()) {
            // The program's own statements, one by one as it runs them on its first start.
            for (const auto& sql : FirstRunCopyStatements(o.installCountry)) {
                Exec(db.get(), sql, "first-run copy for " + o.installCountry);
            }
            sqlite3_stmt* raw2 = nullptr;
            sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM alkatreszek", -1, &raw2, nullptr);
            Stmt count(raw2);
            // A null statement, a missing result row or a zero count all mean the copy produced no
            // parts for this country.
            if (!count || sqlite3_step(count.get()) != SQLITE_ROW ||
                sqlite3_column_int(count.get(), 0) == 0) {
                throw std::runtime_error("country " + o.installCountry + " installed no parts");
            }
        }
        for (const auto& dir : o.rowDirs) {
            // Each extra folder is its own transaction. It loads after the copy, so the copy's
            // deletes do not remove its rows.
            Exec(db.get(), "BEGIN", "begin");
            for (const auto& file : CsvFiles(dir)) {
                LoadCsv(db.get(), file);
            }
            Exec(db.get(), "COMMIT", "commit");
        }
        // The rows loaded and copied keep their keys, as the program's first run and imports mark them:
        // none is given to a new record after its record is deleted.
        Exec(db.get(), MarkKeysPresentSql(), "marking the keys present");
        for (const auto& sql : o.finalStatements) {
            // The statement itself is the error label, so a failing one is named in the message.
            Exec(db.get(), sql, sql);
        }
    }
    // Reached only after the block above has closed the connection, so the renamed file is
    // complete and no longer open.
    fs::rename(temp, o.output);
}

} // namespace fluvora::dbbuild
