// The chimney editor's cascade after the first flue's type changes on a two-flue chimney (every list
// refilled, the change rule included), against stepping the same statements bare through SQLite in the
// same run. On the demo catalogue and on one ten times larger: every type, chimney, connection, rain
// protector, pallet norm and discount copied nine times under new type codes (QRVX1 ... QRVX9).
#include "bench/support/BenchMain.h"
#include "bench/support/RunFolder.h"
#include "common/core/CodeLists.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/qt/FakeUiServices.h"
#include "configurator/editor/ChimneyEditor.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fluvora {
namespace {

void Exec(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string m = err ? err : "";
        sqlite3_free(err);
        throw std::runtime_error(m);
    }
}

// Removed first because copy_file without overwrite fails on an existing file, so each call
// rebuilds from the fixture. Scale n adds n - 1 copies: scale 1 leaves the fixture unchanged, and
// scale 10 adds copies suffixed X1 to X9.
std::filesystem::path PrepareDatabase(int scale) {
    const auto file = bench::RunFolder() / ("cascade_" + std::to_string(scale) + ".sdb");
    std::filesystem::remove(file);
    std::filesystem::copy_file(std::filesystem::path(FLUVORA_BINARY_DIR) / "fixtures/db/installed_hu.sdb",
                               file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    Exec(db, "BEGIN");
    // Every copy reads only rows whose codes lack an X, so earlier copies are not copied again.
    // Without that filter, each pass would also duplicate the previous passes' rows.
    for (int i = 1; i < scale; ++i) {
        const std::string x = "'X" + std::to_string(i) + "'";
        // Empty or NULL codes stay as they are; other codes get the suffix. With i = 3, 'QRV'
        // becomes 'QRVX3', '' stays '' and NULL stays NULL, because COALESCE only affects the
        // test.
        const std::string copy = "CASE WHEN COALESCE(%c,'') = '' THEN %c ELSE %c || " + x + " END";
        // Substitutes the column name for each of the three %c placeholders.
        const auto code = [&copy](const std::string& column) {
            std::string s = copy;
            for (std::size_t at; (at = s.find("%c")) != std::string::npos;)
                s.replace(at, 2, column);
            return s;
        };
        // The display order is shifted by 100 per copy, so copy 3 adds 300.
        Exec(db,
             "INSERT INTO kemenytipusok (KOD, NEV, BEKOTES, LASBEKOTES, FUSTCSO, FUSTCSO45, FUSTCSOCSK, "
             "FUSTCSOGUMI, DISP_SORREND) SELECT KOD || " +
                 x + ", NEV || " + x +
                 ", BEKOTES, LASBEKOTES, FUSTCSO, FUSTCSO45, FUSTCSOCSK, FUSTCSOGUMI, DISP_SORREND + 100 * " +
                 std::to_string(i) + " FROM kemenytipusok WHERE KOD NOT LIKE '%X%'");
        // Both flue type codes go through code(), so an empty second code is left empty instead of
        // becoming a bare suffix.
        Exec(db,
             "INSERT INTO kemenyek (KEMENYTIPUSKOD1, MERET1, KEMENYTIPUSKOD2, MERET2, SZELLOZO, ERVENYES, "
             "ALAPKEMENY) SELECT " +
                 code("KEMENYTIPUSKOD1") + ", MERET1, " + code("KEMENYTIPUSKOD2") +
                 ", MERET2, SZELLOZO, ERVENYES, ALAPKEMENY FROM kemenyek WHERE KEMENYTIPUSKOD1 NOT LIKE "
                 "'%X%'");
        Exec(db,
             "INSERT INTO bekotesek SELECT KEMENYTIPUSKOD || " + x +
                 ", MERET, BEKOTESTIPUS, SZAM, ALAPERTELMEZETT, EGYUTT FROM bekotesek WHERE KEMENYTIPUSKOD "
                 "NOT LIKE '%X%'");
        Exec(db, "INSERT INTO esovedok SELECT ESOVEDO, KEMENYTIPUSKOD || " + x +
                     ", MERET FROM esovedok WHERE KEMENYTIPUSKOD NOT LIKE '%X%'");
        // COALESCE in the filter matters: NULL NOT LIKE '%X%' yields NULL, which would drop rows
        // without a KURTOKOD from every copy.
        Exec(db, "INSERT INTO RAKLAPNORMA SELECT KURTOK_SZAMA, " + code("KURTOKOD") +
                     ", MERET_TOL, MERET_IG, MAGASSAG_TOL, MAGASSAG_IG, SZELLOZO, RAKLAP_DB FROM RAKLAPNORMA "
                     "WHERE COALESCE(KURTOKOD,'') NOT LIKE '%X%'");
        Exec(db, "INSERT INTO engedmenyek (KEMENYKOD, NEV, SZAZALEK) SELECT KEMENYKOD || " + x +
                     ", NEV, SZAZALEK FROM engedmenyek WHERE KEMENYKOD NOT LIKE '%X%'");
    }
    Exec(db, "COMMIT");
    sqlite3_close(db);
    return file;
}

// The browser's part around the editor: add mode, and a change runs the editor's change rule.
class Host : public EditorHost {
public:
    // Hosts the editor for the rig. Changes reach the editor's OnModified only once the rig has
    // set editor and the current table kind is in add or edit mode.
    Host(AppState& app, Datasets& ds, UiServices& ui) : session_(app, ds, ui) {}
    TChimneyEditor* editor = nullptr;
    Session& Context() override { return session_; }
    void FieldChange() override { SetEditorsModified(session_.state.CurrentTableKind); }
    void SetEditorsModified(TDataTable kind) override {
        if (editor != nullptr && session_.state.InAddOrEditMode(kind))
            editor->OnModified();
    }
    void OKClick() override {}
    void CancelClick() override {}
    void SetAddMode(TDataTable) override {}
    void tvNavDisable() override {}
    // Only the quick-offer flow asks for these, and the rig runs the editor without one.
    void SetTreeEnabled(bool) override {}
    void ChooseFromGrid(TDataTable) override {}
    void ShowPartList(PartListChimney) override {}
    PartListChimney PartList() const override { return {}; }
    void ShowQuickChimneys() override {}
    std::int32_t SelectedNodeId() const override { return 0; }
    void PriceSettingsStored(const InfoSettings&) override {}

private:
    Session session_;
};

// A two-flue chimney (NV 16 / NV 16, ventilated) in the editor's add mode.
struct EditorRig {
    // app, datasets and ui are declared before host, so they exist when host is built from them.
    // QuickMode and the table kind are set before FillForAdd, the add mode is set after it, and
    // then the double-flue choose page is opened.
    explicit EditorRig(const std::filesystem::path& file) : host(app, datasets, ui), page(nullptr) {
        RegisterCommonTexts(Resources());
        datasets.SetFileName(file.string());
        app.locale = NumberLocale::hungarian();
        app.info.CurrencyCode = "HUF";
        app.info.CurrencyDecimals = 0;
        app.ChimneyCodeNamePairs.addType("RN", "RNOXD");
        page.resize(1024, 640);
        editor = std::make_unique<TChimneyEditor>(page, host);
        host.editor = editor.get();
        editor->SetLayoutWidth([] { return 824; });
        app.program.QuickMode = true;
        app.program.CurrentTableKind = dtOffersChimneys;
        editor->FillForAdd();
        app.program.TableModes[dtOffersChimneys] = pmAdd;
        editor->InitChooseChimneyPage(ChooseButton::Double);
    }
    // findText returns -1 for a missing text, and setCurrentIndex(-1) clears the box, so a missing
    // entry leaves an empty choice rather than throwing.
    void Pick(QComboBox* list, const char* text) { list->setCurrentIndex(list->findText(text)); }
    // Untimed: back to NV 16 / NV 16.
    void ToTwoNvFlues() {
        // After the first type is picked, its change handler is called directly. The second flue's
        // size list is refilled before 16 is picked from it, so that 16 is present in the list.
        Pick(page.cbOCFirstFlueType, "NV");
        Pick(page.cbOCFirstFlueSize, "16");
        editor->cbOCFirstFlueTypeChange();
        Pick(page.flue2.cbType, "NV");
        editor->FillFlueSizes(2);
        Pick(page.flue2.cbSize, "16");
    }
    // Timed: the first type becomes QRV; the second type NV is no longer offered, so both flues refill.
    void ToQrv() {
        Pick(page.cbOCFirstFlueType, "QRV");
        editor->cbOCFirstFlueTypeChange();
    }

    Datasets datasets;
    AppState app;
    FakeUiServices ui;
    Host host;
    TpOffersChimneys page;
    std::unique_ptr<TChimneyEditor> editor;
};

// The statements one cascade runs, as the three connections it uses see them.
std::vector<std::string> CascadeStatements(EditorRig& rig) {
    std::vector<std::string> sql;
    rig.ToTwoNvFlues();
    Dataset* used[] = {&rig.datasets.dsCom, &rig.datasets.dsWrk, &rig.datasets.dsWrk2};
    for (Dataset* ds : used)
        ds->TraceStatements([&sql](std::string_view statement) { sql.emplace_back(statement); });
    rig.ToQrv();
    for (Dataset* ds : used)
        ds->TraceStatements({});
    return sql;
}

// Each iteration times only the change to QRV. The check afterwards expects the second flue's type
// list to have been emptied, and the types counter shows how the first list grows with scale.
void BM_Cascade(benchmark::State& state, int scale) {
    const auto file = PrepareDatabase(scale);
    EditorRig rig(file);
    for (auto _ : state) {
        state.PauseTiming();
        rig.ToTwoNvFlues();
        state.ResumeTiming();
        rig.ToQrv();
    }
    if (rig.page.flue2.cbType->currentText() != "" || rig.page.cbOCFirstFlueType->currentText() != "QRV")
        state.SkipWithError("the cascade did not refill the second flue");
    state.counters["types"] = rig.page.cbOCFirstFlueType->count();
}

// The rig lives in an inner scope, so its editor and datasets are gone before the bare connection
// opens. The collected statements are then prepared and stepped again on every iteration.
void BM_BareStatements(benchmark::State& state, int scale) {
    const auto file = PrepareDatabase(scale);
    std::vector<std::string> statements;
    {
        EditorRig rig(file);
        statements = CascadeStatements(rig);
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::size_t cells = 0;
    for (auto _ : state) {
        for (const std::string& sql : statements) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
            // Every column is read as text, and the non-NULL results are counted. DoNotOptimize
            // keeps those reads from being dropped.
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    cells += sqlite3_column_text(stmt, c) != nullptr;
            sqlite3_finalize(stmt);
        }
    }
    benchmark::DoNotOptimize(cells);
    sqlite3_close(db);
    state.counters["statements"] = static_cast<double>(statements.size());
}

// Each benchmark rebuilds its own copy of the file at its scale through PrepareDatabase.
BENCHMARK_CAPTURE(BM_BareStatements, demo, 1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Cascade, demo, 1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_BareStatements, tenfold, 10)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_Cascade, tenfold, 10)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
} // namespace fluvora

// With overwrite set to 0, a QT_QPA_PLATFORM already in the environment is kept, and offscreen is
// used only when none is set.
int fluvora::bench::RunBenchmarks(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
