// The user-data import reads a file the user picks: any bytes written as that file (not a database, a
// damaged one, a hostile schema) are imported or refused, never crash, and a refusal leaves the program's
// database as it was. The copy inside the database engine ends as the row copy alone ends: the same values
// of the same types imported, or the same refusal.
#include "browser/import/ImportErrors.h"
#include "browser/import/UserDataImport.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The user tables of the program's database, as the import writes them, and the table of issued keys it
// marks the keys of its rows in (the pallets and discounts only for their keys).
const char kTargetSchema[] =
    "CREATE TABLE vevok (azon INTEGER PRIMARY KEY, nev VARCHAR(100), fax VARCHAR(50), telefon VARCHAR(50), "
    "email VARCHAR(100), iranyitoszam VARCHAR(10), telepules VARCHAR(100), utca VARCHAR(100), megjegyzes "
    "VARCHAR(255));"
    "CREATE TABLE eladok (AZON INTEGER PRIMARY KEY, NEV VARCHAR(100), NEV2 VARCHAR(100), CIM VARCHAR(150), "
    "TELEFONFAX VARCHAR(100), EMAIL VARCHAR(100), HONLAP VARCHAR(100), ALAPERT VARCHAR(1) DEFAULT 'F', "
    "AJANLAT_ERV VARCHAR(100));"
    "CREATE TABLE ajanlatok (azon INTEGER PRIMARY KEY, nev VARCHAR(100), eladoazon INTEGER, vevoazon "
    "INTEGER, "
    "kelt VARCHAR(30), ervenyes VARCHAR(100), utemezes VARCHAR(100), kuldi VARCHAR(100), fizetes "
    "VARCHAR(100), "
    "qwzatmero INTEGER, iranyitoszam VARCHAR(10), telepules VARCHAR(100), utca VARCHAR(100), megjegyzesek "
    "VARCHAR(1000), penznem VARCHAR(3), tizedesjegyek INTEGER, VALUTAERTEK FLOAT);"
    "CREATE TABLE ajanlatkemenyei (AZON INTEGER PRIMARY KEY, NEV VARCHAR(100), AJANLATAZON INTEGER, MAGASSAG "
    "FLOAT, ENGEDMENY FLOAT, MENNYISEG INTEGER, EGYSEGAR FLOAT, NETTOERTEK FLOAT, HATASOS FLOAT, "
    "TELJESITMENY "
    "VARCHAR(20), HATASOS2 FLOAT, TELJESITMENY2 VARCHAR(20), TENGERSZINT VARCHAR(20), PALETTAAZON INTEGER, "
    "PALETTAMENNYISEG INTEGER, PALETTAEGYSEGAR FLOAT, FUVARTIPUS INTEGER, CSOMAGOLAS_AR FLOAT, FUVARFORDULOK "
    "INTEGER, KEMENYAZON INTEGER, TISZTITOAJTO1 VARCHAR(1), TISZTITOAJTO2 VARCHAR(1), FUSTCSO1 INTEGER, "
    "FUSTCSO190 INTEGER, FUSTCSO145 INTEGER, FUSTCSO1CSK INTEGER, BEKOTESEK1 INTEGER, NVQBEKOTESEK1 INTEGER, "
    "FUSTCSO2 INTEGER, FUSTCSO290 INTEGER, FUSTCSO245 INTEGER, FUSTCSO2CSK INTEGER, BEKOTESEK2 INTEGER, "
    "NVQBEKOTESEK2 INTEGER, FUSTCSOGUMI1 VARCHAR(200), FUSTCSOGUMI2 VARCHAR(200), BETONFEDLAP INTEGER, "
    "KONZOLLAP VARCHAR(1), ESOVEDO1 VARCHAR(10), ESOVEDO2 VARCHAR(10), MEREVITOSZETT VARCHAR(1), "
    "TISZTITOAJTOTIPUS1 VARCHAR(1) DEFAULT 'G', TISZTITOAJTOTIPUS2 VARCHAR(1) DEFAULT 'G', ZSALUZOGYURU "
    "VARCHAR(1) DEFAULT 'F');"
    "CREATE TABLE kemenyalkatreszei (azon INTEGER PRIMARY KEY, kod VARCHAR(10), ajanlatazon INTEGER, "
    "ajanlatkemenyeazon INTEGER, alkatreszazon INTEGER, mennyiseg INTEGER, egysegar FLOAT, nettoertek FLOAT, "
    "kurto INTEGER, modositva VARCHAR(1));"
    "CREATE TABLE palettak (azon INTEGER PRIMARY KEY); CREATE TABLE engedmenyek (azon INTEGER PRIMARY KEY);"
    "CREATE TABLE KEY_SEQUENCE (NAME VARCHAR(40) PRIMARY KEY, SEQ INTEGER);"
    "INSERT INTO vevok (azon, nev) VALUES (1, 'Marad');"
    "INSERT INTO eladok (azon, nev, alapert) VALUES (1, 'Marad', 'T');"
    "INSERT INTO ajanlatok (azon, nev) VALUES (1, 'Marad');";

const fs::path kFolder = fs::temp_directory_path() / ("fluvora_fuzz_import_" + std::to_string(::getpid()));
const fs::path kTarget = kFolder / "dravolit.sdb";
const fs::path kRowsTarget = kFolder / "rows.sdb";
const fs::path kSource = kFolder / "source.sdb";
std::string gTargetBytes;
std::string gTargetData;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Every value of the five tables with its storage class, and the keys marked as issued, for comparing the
// outcomes.
std::string UserData(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string out;
    for (const char* table :
         {"vevok", "eladok", "ajanlatok", "ajanlatkemenyei", "kemenyalkatreszei", "KEY_SEQUENCE"}) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table + " ORDER BY rowid").c_str(), -1,
                               &stmt, nullptr) != SQLITE_OK)
            std::abort();
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                out += std::to_string(sqlite3_column_type(stmt, c));
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, c));
                out.append(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
                out += '|';
            }
        sqlite3_finalize(stmt);
        out += '\n';
    }
    sqlite3_close(db);
    return out;
}

// One import of the source into a fresh copy of the target: "" when it imported, else what it raised.
std::string Import(const fs::path& target, const std::uint8_t* data, std::size_t size,
                   fluvora::UserDataCopy copy) {
    WriteAll(target, reinterpret_cast<const std::uint8_t*>(gTargetBytes.data()), gTargetBytes.size());
    for (const char* extra : {"source.sdb-journal", "source.sdb-wal", "source.sdb-shm",
                              "dravolit.sdb-journal", "rows.sdb-journal"})
        fs::remove(kFolder / extra);
    WriteAll(kSource, data, size); // as given, whatever the import before did to it
    std::string outcome;
    fluvora::Datasets datasets;
    datasets.SetFileName(target.string());
    try {
        fluvora::ImportUserDataFile(datasets.dsTrs, datasets.dsCpy, kSource.string(), size % 2 == 0, copy);
    } catch (const fluvora::EUserDataImportError& e) {
        outcome = std::string("refused: ") + e.what();
    } catch (const std::exception& e) {
        outcome = std::string("failed: ") + e.what();
    }
    if (datasets.dsCpy.FileName() != target.string()) // the source is let go in every case
        std::abort();
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fluvora::RegisterCommonTexts(fluvora::Resources());
    fs::create_directories(kFolder);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(kFolder, ec);
    });
    fs::remove(kTarget);
    sqlite3* db = nullptr;
    sqlite3_open(kTarget.c_str(), &db);
    if (sqlite3_exec(db, kTargetSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_close(db);
    gTargetBytes = ReadAll(kTarget);
    gTargetData = UserData(kTarget);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string outcome = Import(kTarget, data, size, fluvora::UserDataCopy::EngineFirst);
    const std::string data1 = UserData(kTarget);
    if (!outcome.empty() && data1 != gTargetData)
        std::abort();
    const std::string rowsOutcome = Import(kRowsTarget, data, size, fluvora::UserDataCopy::RowByRow);
    if (outcome != rowsOutcome || data1 != UserData(kRowsTarget))
        std::abort();
    return 0;
}
