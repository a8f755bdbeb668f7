#pragma once
// What the output benchmarks work on: a working folder with a copy of the demo database holding offers of
// chimneys as a calculator answer gives them (part lines of a ventilated chimney each), and the documents'
// header logos where the documents look for them; and an A4 printer of fixed numbers.
#include "common/core/PrinterMetrics.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fluvora::bench {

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

// The folder becomes the working folder while the object lives.
class BenchOfferFolder {
public:
    // offers: (offer id, number of chimneys); every offer belongs to customer 3 and vendor 1.
    explicit BenchOfferFolder(const std::vector<std::pair<int, int>>& offers);
    ~BenchOfferFolder();
    BenchOfferFolder(const BenchOfferFolder&) = delete;
    BenchOfferFolder& operator=(const BenchOfferFolder&) = delete;

    const std::string& database() const { return database_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::string database_;
};

} // namespace fluvora::bench
