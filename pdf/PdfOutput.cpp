/*
 * Gathers a document's output bytes as an ordered list of segments. Each segment is either an
 * owned chunk of copied bytes or a view onto bytes the caller keeps. Write copies into the current
 * chunk, and WriteShared adds a view for large blocks. ToString, WriteToFd and Flush walk the
 * segments in order. size_ counts every byte written since the last Reset.
 */
#include "pdf/PdfOutput.h"

#include <cerrno>
#include <unistd.h>

namespace fluvora::pdf {

namespace {
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kShareThreshold = 4096;
} // namespace

std::string& TPdfOutput::CurrentChunk() {
    // A new chunk is started when there are no segments yet, when the last segment is shared (so
    // the order is kept), or when the last chunk has reached 64 KiB. A chunk can grow past that:
    // 60 KiB plus a 10 KiB write gives a 70 KiB chunk, and the next write starts a new one.
    if (segments_.empty() || segments_.back().shared || chunks_.back().size() >= kChunkSize) {
        chunks_.emplace_back();
        chunks_.back().reserve(kChunkSize);
        segments_.push_back({false, chunks_.size() - 1, {}});
    }
    return chunks_.back();
}

void TPdfOutput::Write(std::string_view bytes) {
    if (bytes.empty())
        return;
    CurrentChunk().append(bytes);
    size_ += static_cast<std::int64_t>(bytes.size());
}

void TPdfOutput::WriteShared(std::string_view bytes) {
    // Short blocks are cheaper to copy. A 1000-byte block is copied, while a 5000-byte block is
    // only referenced.
    if (bytes.size() < kShareThreshold) {
        Write(bytes);
        return;
    }
    segments_.push_back({true, 0, bytes});
    size_ += static_cast<std::int64_t>(bytes.size());
}

void TPdfOutput::Reset() {
    chunks_.clear();
    segments_.clear();
    size_ = 0;
}

std::string TPdfOutput::ToString() const {
    std::string all;
    all.reserve(static_cast<std::size_t>(size_));
    for (const Segment& s : segments_)
        all.append(s.shared ? s.view : std::string_view(chunks_[s.chunk]));
    return all;
}

bool TPdfOutput::WriteToFd(int fd) const {
    for (const Segment& s : segments_) {
        std::string_view rest = s.shared ? s.view : std::string_view(chunks_[s.chunk]);
        while (!rest.empty()) {
            // write() may take fewer bytes than it was given. The loop retries with the rest, and
            // also retries after a signal interruption (EINTR).
            ssize_t n = ::write(fd, rest.data(), rest.size());
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    return true;
}

void TPdfOutput::Flush() {
    if (!sink_)
        return;
    for (const Segment& s : segments_)
        sink_(s.shared ? s.view : std::string_view(chunks_[s.chunk]));
    chunks_.clear();
    segments_.clear();
}

std::size_t TPdfOutput::OwnedBytes() const {
    std::size_t n = 0;
    // This sums capacity, not size, so reserved space counts too: a chunk holding 100 bytes
    // reports at least 64 KiB.
    for (const std::string& c : chunks_)
        n += c.capacity();
    return n;
}

} // namespace fluvora::pdf
