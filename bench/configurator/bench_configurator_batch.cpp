// The basic-chimney batch from 2 m to 30 m without widgets: the deletes, the inserts of every basic chimney
// at every height, and for each chimney the stored values read back, the request, Collect, the answer, the
// catalogue lookups and the part rows, in one transaction. Its floor, measured in the
// same run: the same Collect calls plus bare prepared inserts of the same part rows in one transaction.
#include "bench/support/PartRowsFloor.h"
#include "bench/support/RunFolder.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "configurator/prices/BasicChimneyBatch.h"
#include "configurator/prices/BasicChimneyGenerator.h"
#include "configurator/pricing/ChimneyCalculator.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace fluvora;

// A copy of the installed HU fixture in the run's folder, the datasets pointed at it, and the program
// state the batch runs in.
class Bench {
public:
    Bench() {
        RegisterCommonTexts(Resources());
        file_ = (bench::RunFolder() / "batch.sdb").string();
        std::filesystem::copy_file(FLUVORA_FIXTURE_DB, file_,
                                   std::filesystem::copy_options::overwrite_existing);
        datasets.SetFileName(file_);
        app.locale = NumberLocale::hungarian();
        app.info.DatabaseCountry = "HU";
        app.info.VatPercent = 27;
        app.info.CurrencyRate = 1;
        app.info.CurrencyCode = "HUF";
        app.program.QuickMode = true;
        app.program.QuickOfferId = 0;
    }
    ~Bench() { std::filesystem::remove(file_); }
    const std::string& file() const { return file_; }

    // One batch as the menu command runs it.
    BasicChimneyBatchResult Batch(ChimneyCalculator& calculator) {
        BasicChimneyGenerator generator(MakePricingContext(app, datasets, 0), app.ChimneyCodeNamePairs,
                                        calculator, nullptr);
        return RunBasicChimneyBatch(datasets.dsCpy, 2, 30, generator);
    }

    Datasets datasets;
    AppState app;

private:
    std::string file_;
};

// The real calculator, keeping every request it was asked.
class RecordingCalculator : public ChimneyCalculator {
public:
    std::string Collect(const std::string& request) override {
        requests.push_back(request);
        return real_.Collect(request);
    }
    std::vector<std::string> requests;

private:
    ZentropeCalculator real_;
};

void BM_BasicChimneyBatch(benchmark::State& state) {
    Bench b;
    ZentropeCalculator calculator;
    std::size_t chimneys = 0;
    for (auto _ : state) {
        const BasicChimneyBatchResult r = b.Batch(calculator);
        if (r.heights != 85 || r.failed != 0 || r.done == 0) {
            state.SkipWithError("the batch did not generate every chimney");
            break;
        }
        chimneys = r.done;
    }
    state.counters["chimneys"] = static_cast<double>(chimneys);
}

void BM_CollectAndBareInserts(benchmark::State& state) {
    Bench b;
    // The requests and the part rows of one batch.
    RecordingCalculator recording;
    b.Batch(recording);
    sqlite3* db = nullptr;
    sqlite3_open_v2(b.file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const std::vector<bench::PartRow> rows = bench::ReadPartRows(db, "1");
    {
        bench::BarePartRowWriter writer(db, "DELETE FROM kemenyalkatreszei");
        ZentropeCalculator calculator;
        for (auto _ : state) {
            for (const std::string& request : recording.requests)
                benchmark::DoNotOptimize(calculator.Collect(request));
            if (!writer.Write(rows)) {
                state.SkipWithError("commit failed");
                break;
            }
        }
    }
    state.counters["requests"] = static_cast<double>(recording.requests.size());
    state.counters["rows"] = static_cast<double>(rows.size());
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_BasicChimneyBatch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CollectAndBareInserts)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
