#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora::pdf {

// The byte stream a document is written to. Small texts are copied into owned chunks; large stream data
// is only referenced, so the whole file can be held in memory without a second copy of every picture.
// Referenced data must outlive the output (the document that holds it must not change meanwhile).
class TPdfOutput {
public:
    void Write(std::string_view bytes);
    // Appends bytes that stay owned by the caller until the output is flushed or reset.
    void WriteShared(std::string_view bytes);
    std::int64_t Position() const { return size_; }
    // Back to position 0, everything written is dropped.
    void Reset();

    std::string ToString() const;
    // Writes every byte, in order, to the open file descriptor; false when any write fails.
    bool WriteToFd(int fd) const;
    // Bytes held in the output's own chunks (not the shared ones).
    std::size_t OwnedBytes() const;

private:
    struct Segment {
        bool shared;
        std::size_t chunk; // index into chunks_ when owned
        std::string_view view;
    };
    std::string& CurrentChunk();

    std::vector<std::string> chunks_;
    std::vector<Segment> segments_;
    std::int64_t size_ = 0;
};

} // namespace fluvora::pdf
