// Arbitrary calculator answers through the answer reader and parts generation, on a copy of the installed
// HU fixture kept in memory (a tmpfs file). Whatever the answer, nothing crashes and the chimney's rows
// are either exactly the old set or exactly the rows the answer lists, never half of them, and never a row
// with a negative quantity or a price that is not a finite number.
#include "common/db/Datasets.h"
#include "configurator/pricing/CalculatorAnswer.h"
#include "configurator/pricing/PartsGeneration.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace fluvora;

constexpr std::int32_t kChimney = 5;

class CannedCalculator : public ChimneyCalculator {
public:
    std::string answer;
    std::string Collect(const std::string&) override { return answer; }
};

// Rows of the chimney as "kod|part|quantity|flue|modified" lines, read from outside the dataset layer.
std::string RowsOf(const std::string& file) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(
                db,
                "SELECT kod, alkatreszazon, mennyiseg, kurto, modositva FROM kemenyalkatreszei "
                "WHERE ajanlatkemenyeazon=5 ORDER BY azon",
                -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < 5; ++c) {
                    // Texts with their stored length: a zero byte inside one must not hide the rest.
                    const unsigned char* t = sqlite3_column_text(st, c);
                    if (t)
                        rows.append(reinterpret_cast<const char*>(t),
                                    static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
                    else
                        rows += "<null>";
                    rows += c < 4 ? "|" : "\n";
                }
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

struct Fixture {
    std::string file;
    Datasets datasets;
    InfoSettings info;
    NumberLocale locale = NumberLocale::hungarian();
    CannedCalculator calculator;

    Fixture() {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path dir =
            std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
        file = (dir / ("fuzz_configurator_answer_" + std::to_string(getpid()) + ".sdb")).string();
        std::filesystem::copy_file(FLUVORA_FIXTURE_DB, file,
                                   std::filesystem::copy_options::overwrite_existing);
        datasets.SetFileName(file);
        info.DatabaseCountry = "HU";
        info.CurrencyDecimals = 2;
        info.CurrencyRate = 1;
        Exec("INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, mennyiseg, "
             "egysegar, nettoertek, kurto, modositva) VALUES ('HAND', 1, 5, 0, 2, 1, 2, 1, 'T')");
    }
    ~Fixture() { std::filesystem::remove(file); }

    void Exec(const char* sql) {
        datasets.dsCom.SetSQL(sql);
        datasets.dsCom.Execute();
    }
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) {
        return 0;
    }
    Fixture& f = TheFixture();
    const std::string answer(reinterpret_cast<const char*>(data), size);
    f.calculator.answer = answer;
    const std::string before = RowsOf(f.file);
    PricingContext ctx{f.datasets, f.info, f.locale, false, 1};
    bool generated = false;
    GenerationResult result;
    try {
        result = GenerateChimneysParts(ctx, kChimney, ChimneyRecord{}, f.calculator, nullptr);
        generated = true;
    } catch (const std::exception&) {
    }
    const std::string after = RowsOf(f.file);
    if (!generated) {
        // A failure changes nothing.
        if (after != before) {
            std::abort();
        }
        return 0;
    }
    // Success: the hand-edited row and exactly the rows the answer lists (none after an error text).
    std::string expected = "HAND|0|2|1|T\n";
    CalculatorAnswer read;
    try {
        read = ReadCalculatorAnswer(answer);
    } catch (const std::exception&) {
        std::abort(); // generation read what the reader cannot
    }
    if (read.Error.empty()) {
        if (read.Parts.size() != result.Rows.size()) {
            std::abort();
        }
        for (const GeneratedPartRow& row : result.Rows) {
            // Rows that cannot be right are never written: the answer is refused before any of them.
            if (row.Quantity < 0 || !std::isfinite(row.UnitPrice) || !std::isfinite(row.Net)) {
                std::abort();
            }
            expected += row.Kod + "|" + std::to_string(row.PartId) + "|" + std::to_string(row.Quantity) +
                        "|" + std::to_string(row.Flue) + "|F\n";
        }
    }
    if (after != expected) {
        std::abort();
    }
    return 0;
}
