#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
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

    // Where Flush sends the bytes; it raises when it cannot take them.
    using TSink = std::function<void(std::string_view)>;
    void SetSink(TSink sink) { sink_ = std::move(sink); }
    // Passes everything held so far to the sink, in order, and lets go of it (shared bytes are then no
    // longer referenced); Position goes on counting from the start. Without a sink nothing happens.
    void Flush();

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
    TSink sink_;
};

} // namespace fluvora::pdf
