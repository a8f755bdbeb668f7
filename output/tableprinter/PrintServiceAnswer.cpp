#include "output/tableprinter/PrintServiceAnswer.h"

#include <QPrinter>

#include <dlfcn.h>

namespace fluvora {

namespace {

// The print service's client library, asked only when the toolkit's print support has loaded it: then the
// toolkit sent the job through it, and the library keeps the status of its last request per thread.
class LoadedServiceClient {
public:
    LoadedServiceClient() : library_(::dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD)) {
        if (library_ == nullptr)
            return;
        lastError_ = reinterpret_cast<int (*)()>(::dlsym(library_, "cupsLastError"));
        lastErrorString_ = reinterpret_cast<const char* (*)()>(::dlsym(library_, "cupsLastErrorString"));
    }
    ~LoadedServiceClient() {
        if (library_ != nullptr)
            ::dlclose(library_);
    }
    LoadedServiceClient(const LoadedServiceClient&) = delete;
    LoadedServiceClient& operator=(const LoadedServiceClient&) = delete;

    bool Usable() const { return lastError_ != nullptr && lastErrorString_ != nullptr; }
    int LastStatus() const { return lastError_(); }
    std::string LastStatusText() const {
        const char* text = lastErrorString_();
        return text != nullptr ? std::string(text) : std::string();
    }

private:
    void* library_;
    int (*lastError_)() = nullptr;
    const char* (*lastErrorString_)() = nullptr;
};

// Statuses from here on are the request's failure (the client's or the server's errors); below it the
// request succeeded, perhaps with remarks.
constexpr int kFirstErrorStatus = 0x0400;

} // namespace

std::optional<std::string> PrintServiceRefusal(const QPrinter& printer) {
    // A job for a file never reaches the service: its last status would be that of some other request.
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty())
        return std::nullopt;
    const LoadedServiceClient client;
    if (!client.Usable())
        return std::nullopt;
    if (client.LastStatus() < kFirstErrorStatus)
        return std::nullopt;
    return client.LastStatusText();
}

} // namespace fluvora
