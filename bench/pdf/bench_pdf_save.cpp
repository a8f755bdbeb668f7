// Saving a 20-page A4 document of 150-dpi page pictures through the report components, the way the
// print preview does: encode each page as JPEG, hand it to the picture item, print the page, close.
// Floor: JPEG encoding of the same 20 pictures alone (BM_FloorJpegEncodeTwentyPages, same run), which no
// save can undercut; the counter ratio_to_floor is the save's CPU time over the encoding's within the
// same iterations. Also reports the shares of JPEG encoding and of the writer itself, and the writer's
// peak heap use against the size of the encoded pictures.
#include "bench/support/RunFolder.h"
#include "pdf/RptJpegImage.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <sys/resource.h>

namespace {

std::atomic<long long> g_current{0};
std::atomic<long long> g_peak{0};

void Count(void* p) {
    if (!p)
        return;
    long long now = g_current.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                    static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete" // the counting new below allocates with malloc

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    Count(p);
    return p;
}
void operator delete(void* p) noexcept {
    if (p)
        g_current.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

using namespace fluvora::pdf;
// User CPU time of this thread: what the encoder and the writer compute themselves. The kernel's
// copying of the file into the page cache and the fsync are left out: they cost the same for any
// writer and swing widely on a shared machine (the benchmark's wall time still shows them).
struct Clock {
    using time_point = double;
    static double now() {
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec) * 1e-6;
    }
};
double Seconds(double from) {
    return Clock::now() - from;
}

constexpr int kPages = 20;
constexpr int kWidth = 1240; // A4 at 150 dpi
constexpr int kHeight = 1754;

// A page picture with text-like strokes on white, different on every page.
std::vector<std::uint8_t> PagePixels(int page) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3, 255);
    for (int y = 150; y < kHeight - 150; ++y) {
        if ((y / 14) % 2 != 0 || y % 14 > 9)
            continue;
        for (int x = 120; x < kWidth - 120; ++x) {
            unsigned h =
                static_cast<unsigned>(x * 2654435761u) ^ static_cast<unsigned>((y / 14 + page) * 40503u);
            if ((h >> 13) % 5 == 0 || (x / 9 + y / 14 + page) % 7 == 0)
                continue;
            if ((h >> 7) % 3 == 0) {
                std::uint8_t* p =
                    rgb.data() + (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
                p[0] = p[1] = p[2] = 30;
            }
        }
    }
    return rgb;
}

void BM_SaveTwentyA4Pages(benchmark::State& state) {
    std::vector<std::vector<std::uint8_t>> pixels;
    for (int i = 0; i < kPages; ++i)
        pixels.push_back(PagePixels(i));
    const std::string file = (fluvora::bench::RunFolder() / "save.pdf").string();
    double jpegSeconds = 0, writerSeconds = 0, closeSeconds = 0, memoryRatio = 0, fileMB = 0;
    for (auto _ : state) {
        double iterJpeg = 0;
        long long pictureBytes = 0;
        state.PauseTiming();
        std::filesystem::remove(file); // a fresh target each time, as the floor below writes one
        state.ResumeTiming();
        const long long baseline = g_current.load();
        g_peak.store(baseline);
        Clock::time_point t0 = Clock::now();
        {
            TRptReport report;
            report.FileName = file;
            TRptPage page;
            page.SetMarginTop(0);
            page.SetMarginLeft(0);
            page.SetMarginRight(0);
            page.SetMarginBottom(0);
            page.SetPaperSizeMM(210, 297);
            TRptLayoutPanel panel;
            panel.SetParent(&page);
            panel.SetBounds(0, 0, page.Width(), page.Height());
            TRptJpegImage image;
            image.SetParent(&panel);
            image.SetBounds(0, 0, page.Width(), page.Height());
            image.SharedImage = false;
            image.Stretch = true;
            report.OpenDocument();
            for (int i = 0; i < kPages; ++i) {
                Clock::time_point e0 = Clock::now();
                auto picture = std::make_unique<TPdfJpegPicture>(
                    TPdfJpegPicture::Encode(pixels[static_cast<std::size_t>(i)].data(), kWidth, kHeight,
                                            static_cast<std::size_t>(kWidth) * 3, 90));
                iterJpeg += Seconds(e0);
                pictureBytes += static_cast<long long>(picture->Bytes().size());
                image.SetPicture(std::move(picture));
                report.PrintPage(page);
            }
            Clock::time_point c0 = Clock::now();
            report.CloseDocument();
            closeSeconds += Seconds(c0);
        }
        writerSeconds += Seconds(t0) - iterJpeg;
        jpegSeconds += iterJpeg;
        // Heap at its highest while saving, pictures included, against the pictures' own size.
        memoryRatio = static_cast<double>(g_peak.load() - baseline) / static_cast<double>(pictureBytes);
        fileMB = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    }
    std::filesystem::remove(file);
    const double total = jpegSeconds + writerSeconds;
    // Sums over all iterations, so one slow page-cache allocation does not decide the shares.
    state.counters["jpeg_s"] = jpegSeconds / static_cast<double>(state.iterations());
    state.counters["writer_s"] = writerSeconds / static_cast<double>(state.iterations());
    state.counters["jpeg_share_pct"] = 100 * jpegSeconds / total;
    state.counters["writer_share_pct"] = 100 * writerSeconds / total;
    state.counters["peak_mem_per_jpeg_bytes"] = memoryRatio;
    state.counters["file_MB"] = fileMB;
    state.counters["close_s"] = closeSeconds / static_cast<double>(state.iterations());
    state.counters["ratio_to_floor"] = total / jpegSeconds;
}

// The floor: encoding the same 20 page pictures as JPEG, nothing written.
void BM_FloorJpegEncodeTwentyPages(benchmark::State& state) {
    std::vector<std::vector<std::uint8_t>> pixels;
    for (int i = 0; i < kPages; ++i)
        pixels.push_back(PagePixels(i));
    long long bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int i = 0; i < kPages; ++i) {
            const TPdfJpegPicture picture =
                TPdfJpegPicture::Encode(pixels[static_cast<std::size_t>(i)].data(), kWidth, kHeight,
                                        static_cast<std::size_t>(kWidth) * 3, 90);
            bytes += static_cast<long long>(picture.Bytes().size());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["jpeg_MB"] = static_cast<double>(bytes) / 1e6;
}

BENCHMARK(BM_FloorJpegEncodeTwentyPages)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveTwentyA4Pages)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
