// The library's C interface: the only two exported symbols of libZentrope.so.
#include "calculator/Rules.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace {

// The answers handed out and not yet returned. The library owns them until CollectCleanup; keeping
// them here lets a foreign or repeated pointer be ignored instead of freeing what is not ours.
struct Outstanding {
    std::mutex mutex;
    std::set<const char*> answers;
};

Outstanding& OutstandingAnswers() {
    static Outstanding outstanding;
    return outstanding;
}

// Returned when not even the answer's memory can be had; never freed.
const char kOutOfMemory[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ALKATRESZLISTA><ERROR>The calculator ran "
    "out of memory.</ERROR></ALKATRESZLISTA>";

} // namespace

extern "C" __attribute__((visibility("default"))) const char* Collect(const char* request) {
    try {
        std::string_view text;
        if (request != nullptr) {
            // Reading stops one byte past the limit: a longer request is refused without being scanned.
            text = std::string_view(request, strnlen(request, fluvora::calc::kMaxRequestBytes + 1));
        }
        const std::string answer = fluvora::calc::Respond(text);
        if (answer.empty()) {
            return kOutOfMemory;
        }
        char* copy = static_cast<char*>(std::malloc(answer.size() + 1));
        if (copy == nullptr) {
            return kOutOfMemory;
        }
        std::memcpy(copy, answer.c_str(), answer.size() + 1);
        Outstanding& o = OutstandingAnswers();
        try {
            std::lock_guard<std::mutex> lock(o.mutex);
            o.answers.insert(copy);
        } catch (...) {
            std::free(copy);
            return kOutOfMemory;
        }
        return copy;
    } catch (...) {
        return kOutOfMemory;
    }
}

extern "C" __attribute__((visibility("default"))) void CollectCleanup(const char* answer) {
    if (answer == nullptr || answer == kOutOfMemory) {
        return;
    }
    try {
        Outstanding& o = OutstandingAnswers();
        std::lock_guard<std::mutex> lock(o.mutex);
        auto it = o.answers.find(answer);
        if (it == o.answers.end()) {
            return;
        }
        o.answers.erase(it);
        std::free(const_cast<char*>(answer));
    } catch (...) {
        // A lock that cannot be taken leaves the answer allocated rather than crossing the C interface.
    }
}
