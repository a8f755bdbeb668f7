// Writing the price offer of 40 chimneys from the database and laying it out (document text, parse, layout
// at 600 dpi, pagination), against the table printer's layout of the same document text alone, in the same
// run. The writer's own share, building the text from the database, should stay at most a quarter of the
// whole.
#include "common/core/CommonTexts.h"
#include "common/core/PrinterMetrics.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/state/AppState.h"
#include "output/documents/PrintPriceoffer.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace fluvora;
namespace fs = std::filesystem;

constexpr int kChimneys = 40;
constexpr int kOffer = 1;

class A4Metrics : public PrinterMetrics {
public:
    std::int32_t printerDpi() const override { return 600; }
    std::int32_t screenDpi() const override { return 96; }
    PixelRect printerWorkRect() const override {
        const PixelRect paper = A4PaperRect(600);
        return PixelRect{100, 100, paper.right - 100, paper.bottom - 100};
    }
    PixelRect printerPaperRect() const override { return A4PaperRect(600); }
};

void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        throw std::runtime_error(message + " in " + sql);
}

// A working folder with the demo database holding one offer of 40 chimneys, each with the part lines a
// calculator answer gives a ventilated chimney, and the header logos where the documents look for them.
class BenchFolder {
public:
    BenchFolder() {
        folder_ = fs::temp_directory_path() / ("fluvora-bench-documents-" + std::to_string(::getpid()));
        fs::create_directories(folder_ / "Pics" / "hu");
        const fs::path build(FLUVORA_BINARY_DIR);
        for (const char* logo : {"LSLogo.png", "RSLogo.png"})
            fs::copy_file(build / "resources" / "pics" / "Pics" / "hu" / logo,
                          folder_ / "Pics" / "hu" / logo);
        database_ = (folder_ / "dravolit.sdb").string();
        fs::copy_file(build / "fixtures" / "db" / "installed_hu.sdb", database_);
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(database_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark database");
        Exec(db, "BEGIN");
        Exec(
            db,
            "INSERT INTO vevok (azon, nev, telefon, email, iranyitoszam, telepules, utca, megjegyzes) VALUES "
            "(3, 'Kovács és Társa Építőipari Bt.', '+36 1 234 5678', 'iroda@kovacsestarsa.hu', '1117', "
            "'Budapest', 'Október huszonharmadika u. 8.', 'Kedvezményes partner')");
        Exec(db,
             "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, kelt, ervenyes, megjegyzesek, penznem, "
             "tizedesjegyek) VALUES (1, 'Lakópark Budaörs', 1, 3, '2024.03.12.', '', "
             "'Szállítás ütemezve, daruval.', 'HUF', 0)");
        // Part lines of one chimney: trunk, base, socket, liners, door, adapter, cover, ventilation, glue.
        const int parts[][3] = {{21, 24, 0}, {53, 1, 0},  {101, 1, 1}, {131, 24, 1}, {146, 1, 1}, {180, 1, 1},
                                {252, 1, 0}, {472, 1, 1}, {144, 1, 0}, {202, 1, 1},  {1, 2, 0},   {2, 1, 0}};
        for (int n = 1; n <= kChimneys; ++n) {
            const int id = 100 + n;
            Exec(db,
                 "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, "
                 "egysegar, "
                 "nettoertek, palettaazon, palettamennyiseg, csomagolas_ar, kemenyazon, tisztitoajto1, "
                 "tisztitoajto2, fustcso190, fustcso145, fustcso1csk, bekotesek1, nvqbekotesek1, fustcso290, "
                 "fustcso245, fustcso2csk, bekotesek2, nvqbekotesek2, betonfedlap, esovedo1, esovedo2, "
                 "merevitoszett, tisztitoajtotipus1, tisztitoajtotipus2) VALUES (" +
                     std::to_string(id) + ", 'QRV14S', 1, " + (n % 3 ? "8.33" : "7.67") + ", 12.5, " +
                     std::to_string(1 + n % 4) + ", " + std::to_string(250000 + n * 1000) + ", " +
                     std::to_string((250000 + n * 1000) * (1 + n % 4)) + ", 1, 2, 1200, " +
                     (n % 2 ? "31" : "39") +
                     ", 'T', 'F', 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 'EVUSZ', 'EV', 'T', 'T', 'G')");
            for (const auto& p : parts)
                Exec(db,
                     "INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
                     "mennyiseg, egysegar, nettoertek, kurto, modositva) SELECT alkatresztipuskod, 1, " +
                         std::to_string(id) + ", azon, " + std::to_string(p[1]) + ", egysegar, egysegar * " +
                         std::to_string(p[1]) + ", " + std::to_string(p[2]) +
                         ", 'F' FROM alkatreszek WHERE azon=" + std::to_string(p[0]));
            Exec(db, "INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, "
                     "mennyiseg, "
                     "egysegar, nettoertek, kurto, modositva) VALUES ('FCD', 1, " +
                         std::to_string(id) + ", 180, 1, 11200, 11200, 1, 'F')");
        }
        Exec(db, "COMMIT");
        sqlite3_close(db);
        fs::current_path(folder_);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(folder_, ignored);
    }
    const std::string& database() const { return database_; }

private:
    fs::path folder_;
    std::string database_;
};

struct Rig {
    BenchFolder folder;
    Datasets datasets;
    AppState app;
    A4Metrics metrics;
    QtTextMeasurer measurer;
    Rig() {
        RegisterCommonTexts(Resources());
        datasets.SetFileName(folder.database());
        app.locale = NumberLocale::hungarian();
        app.info.VatPercent = 27;
    }
    DocumentLines Write() {
        DocumentLines lines;
        PrintPriceoffer(DocumentSources{datasets, app, "2024. 03. 15."}, kOffer, true, lines);
        return lines;
    }
    int LayOut(const DocumentLines& lines) {
        TTablePrinter printer(metrics, measurer);
        printer.SetPageNoFmt("#p/#a");
        printer.SetTableDef(lines);
        return printer.PageCount();
    }
};

// Made in main after the application object and gone before it, as Qt's font objects need.
std::unique_ptr<Rig>& RigHolder() {
    static std::unique_ptr<Rig> rig;
    return rig;
}

Rig& TheRig() {
    return *RigHolder();
}

// The whole road of a printout: the text from the database, then parse, layout and pagination.
void BM_WriteAndLayOutOffer(benchmark::State& state) {
    Rig& rig = TheRig();
    int pages = 0;
    for (auto _ : state) {
        pages = rig.LayOut(rig.Write());
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WriteAndLayOutOffer)->Unit(benchmark::kMillisecond);

// The peer: the table printer's layout of the same document text alone.
void BM_LayOutOfferText(benchmark::State& state) {
    Rig& rig = TheRig();
    const DocumentLines lines = rig.Write();
    int pages = 0;
    for (auto _ : state) {
        pages = rig.LayOut(lines);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_LayOutOfferText)->Unit(benchmark::kMillisecond);

// The writer's own part, for the share.
void BM_WriteOfferText(benchmark::State& state) {
    Rig& rig = TheRig();
    for (auto _ : state) {
        DocumentLines lines = rig.Write();
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_WriteOfferText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RigHolder() = std::make_unique<Rig>();
    benchmark::RunSpecifiedBenchmarks();
    RigHolder().reset();
    benchmark::Shutdown();
    return 0;
}
