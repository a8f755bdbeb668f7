// The old version's export file comes from outside: any bytes are either read whole or refused with the
// corrupt-file error, and what is read keeps the reader's promises.
#include "browser/import/FvxReader.h"
#include "browser/import/ImportErrors.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

template <typename Records>
void CheckGroup(const Records& records) {
    std::set<std::int64_t> ids;
    for (const auto& r : records) {
        if (!ids.insert(r.id).second || r.nev.empty()) // ids differ, a name is never empty
            std::abort();
        if (r.nev.find('\0') != std::string::npos)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fluvora::RegisterCommonTexts(fluvora::Resources());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const fluvora::FvxContent content = fluvora::ReadFvx(bytes, "fuzz.fvx");
        CheckGroup(content.customers);
        CheckGroup(content.vendors);
    } catch (const fluvora::EFVXFileError& e) {
        if (std::string_view(e.what()) != "\"fuzz.fvx\" is corrupt.")
            std::abort();
    }
    return 0;
}
