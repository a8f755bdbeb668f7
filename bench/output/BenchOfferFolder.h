#pragma once
// What the output benchmarks work on: a working folder in the run's folder with a copy of the demo database
// holding offers of chimneys as a calculator answer gives them (part lines of a ventilated chimney each), and
// the documents' header logos where the documents look for them.
#include "common/core/PrinterMetrics.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fluvora::bench {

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
