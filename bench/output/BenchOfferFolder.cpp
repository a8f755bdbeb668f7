/*
 * Builds a working folder under the run's folder: the two header logos and the installed HU
 * fixture database are copied from the build folder, a customer and the requested offers are
 * written into that database in one transaction, and the folder then becomes the current
 * directory. The destructor moves back to the run's folder and deletes everything. Exec runs each
 * statement and turns any SQLite error into an exception.
 */
#include "BenchOfferFolder.h"

#include "bench/support/RunFolder.h"

#include <sqlite3.h>

#include <stdexcept>

namespace fluvora::bench {

namespace fs = std::filesystem;

namespace {

// The error text is copied into a std::string before sqlite3_free releases it. The failing SQL is
// appended so a thrown message points at the exact statement.
void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throw std::runtime_error(message + " in " + sql);
}

// Chimney keys are offer * 10000 + 100 + n. For example, offer 7's third chimney gets 70103, so
// chimneys of different offers get distinct keys. Each row of parts is {alkatreszek azon,
// quantity, kurto}.
void InsertOffer(sqlite3* db, int offer, int chimneys) {
    Exec(db, "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, kelt, ervenyes, megjegyzesek, penznem, "
             "tizedesjegyek) VALUES (" +
                 std::to_string(offer) +
                 ", 'Lakópark Budaörs', 1, 3, '2024.03.12.', '', 'Szállítás ütemezve, daruval.', 'HUF', 0)");
    // Part lines of one chimney: trunk, base, socket, liners, door, adapter, cover, ventilation, glue.
    const int parts[][3] = {{21, 24, 0}, {53, 1, 0},  {101, 1, 1}, {131, 24, 1}, {146, 1, 1}, {180, 1, 1},
                            {252, 1, 0}, {472, 1, 1}, {144, 1, 0}, {202, 1, 1},  {1, 2, 0},   {2, 1, 0}};
    for (int n = 1; n <= chimneys; ++n) {
        const int id = offer * 10000 + 100 + n;
        // Values vary with n. Height is 8.33 unless n is divisible by 3. Quantity is 1 + n % 4,
        // the unit price is 250000 + n * 1000, and the net value is their product. For n = 3 that
        // gives height 7.67, quantity 4, unit price 253000, net value 1012000 and kemenyazon 31.
        Exec(db, "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, "
                 "egysegar, "
                 "nettoertek, palettaazon, palettamennyiseg, csomagolas_ar, kemenyazon, tisztitoajto1, "
                 "tisztitoajto2, fustcso190, fustcso145, fustcso1csk, bekotesek1, nvqbekotesek1, fustcso290, "
                 "fustcso245, fustcso2csk, bekotesek2, nvqbekotesek2, betonfedlap, esovedo1, esovedo2, "
                 "merevitoszett, tisztitoajtotipus1, tisztitoajtotipus2) VALUES (" +
                     std::to_string(id) + ", 'QRV14S', " + std::to_string(offer) + ", " +
                     (n % 3 ? "8.33" : "7.67") + ", 12.5, " + std::to_string(1 + n % 4) + ", " +
                     std::to_string(250000 + n * 1000) + ", " +
                     std::to_string((250000 + n * 1000) * (1 + n % 4)) + ", 1, 2, 1200, " +
                     (n % 2 ? "31" : "39") +
                     ", 'T', 'F', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 'EVUSZ', 'EV', 'T', 'T', 'G')");
        // Code and unit price come from the catalogue row with that azon. If no such row exists,
        // the SELECT yields nothing and that part line is simply not inserted.
        for (const auto& p : parts)
            Exec(db, "INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
                     "mennyiseg, egysegar, nettoertek, kurto, modositva) SELECT alkatresztipuskod, " +
                         std::to_string(offer) + ", " + std::to_string(id) + ", azon, " +
                         std::to_string(p[1]) + ", egysegar, egysegar * " + std::to_string(p[1]) + ", " +
                         std::to_string(p[2]) + ", 'F' FROM alkatreszek WHERE azon=" + std::to_string(p[0]));
        // This one line uses fixed code, part key and prices instead of a catalogue lookup.
        Exec(db, "INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
                 "mennyiseg, egysegar, nettoertek, kurto, modositva) VALUES ('FCD', " +
                     std::to_string(offer) + ", " + std::to_string(id) + ", 180, 1, 11200, 11200, 1, 'F')");
    }
}

} // namespace

// None of the copied files may exist yet: copy_file with default options throws when the target
// exists.
BenchOfferFolder::BenchOfferFolder(const std::vector<std::pair<int, int>>& offers) {
    folder_ = RunFolder() / "offers";
    fs::create_directories(folder_ / "Pics" / "hu");
    const fs::path build(FLUVORA_BINARY_DIR);
    for (const char* logo : {"LSLogo.png", "RSLogo.png"})
        fs::copy_file(build / "resources" / "pics" / "Pics" / "hu" / logo, folder_ / "Pics" / "hu" / logo);
    database_ = (folder_ / "dravolit.sdb").string();
    fs::copy_file(build / "fixtures" / "db" / "installed_hu.sdb", database_);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the benchmark database");
    // All inserts share one transaction, so they commit once instead of once per statement.
    Exec(db, "BEGIN");
    Exec(db,
         "INSERT INTO vevok (azon, nev, telefon, email, iranyitoszam, telepules, utca, megjegyzes) VALUES "
         "(3, 'Kovács és Társa Építőipari Bt.', '+36 1 234 5678', 'iroda@kovacsestarsa.hu', '1117', "
         "'Budapest', 'Október huszonharmadika u. 8.', 'Kedvezményes partner')");
    for (const auto& [offer, chimneys] : offers)
        InsertOffer(db, offer, chimneys);
    Exec(db, "COMMIT");
    sqlite3_close(db);
    // The working folder is set only after the database is complete, so relative paths then
    // resolve inside the prepared folder.
    fs::current_path(folder_);
}

// The error_code overloads keep the destructor from throwing. The current path has to leave
// folder_ before remove_all deletes it.
BenchOfferFolder::~BenchOfferFolder() {
    std::error_code ignored;
    fs::current_path(folder_.parent_path(), ignored); // the run's folder
    fs::remove_all(folder_, ignored);
}

} // namespace fluvora::bench
