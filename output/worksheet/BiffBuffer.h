#pragma once
// The bytes of a worksheet file as they are built: records of a 2-byte type and a 2-byte data length, then
// the data, every number little-endian.
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvora {

class BiffBuffer {
public:
    // Starts a record; its length is filled in by EndRecord.
    void BeginRecord(std::uint16_t type) {
        PutU16(type);
        lengthAt_ = bytes_.size();
        PutU16(0);
    }
    // Fills in the length of the record begun last. The caller keeps the data within 65,535 bytes.
    void EndRecord() {
        const std::size_t length = bytes_.size() - lengthAt_ - 2;
        bytes_[lengthAt_] = static_cast<char>(length & 0xFF);
        bytes_[lengthAt_ + 1] = static_cast<char>((length >> 8) & 0xFF);
    }
    // A whole record whose data are the given bytes.
    void Record(std::uint16_t type, std::string_view data) {
        BeginRecord(type);
        PutBytes(data);
        EndRecord();
    }

    void PutU8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void PutU16(std::uint16_t v) {
        const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
        bytes_.append(b, 2);
    }
    void PutU32(std::uint32_t v) {
        const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
        bytes_.append(b, 4);
    }
    void PutF64(double v);
    void PutBytes(std::string_view data) { bytes_.append(data); }

    // Overwrites two bytes written earlier (a field whose value is known only later).
    void PatchU16(std::size_t at, std::uint16_t v) {
        bytes_[at] = static_cast<char>(v & 0xFF);
        bytes_[at + 1] = static_cast<char>(v >> 8);
    }

    std::size_t Size() const { return bytes_.size(); }
    std::string& Bytes() { return bytes_; }
    void Reserve(std::size_t n) { bytes_.reserve(n); }

private:
    std::string bytes_;
    std::size_t lengthAt_ = 0;
};

} // namespace fluvora
