#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora::xml {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// The abstract byte stream the library reads and writes. Positions and sizes are 64-bit.
// Streams that hold their bytes in memory expose a read window, so byte-at-a-time reading stays inline.
class TsdStream {
public:
    virtual ~TsdStream() = default;
    TsdStream() = default;
    TsdStream(const TsdStream&) = delete;
    TsdStream& operator=(const TsdStream&) = delete;

    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    virtual std::int64_t Size();

    // One byte, or -1 at the end of the data.
    int ReadByte() {
        if (rdCur_ < rdEnd_)
            return static_cast<unsigned char>(*rdCur_++);
        return ReadByteSlow();
    }
    // Bytes that can be taken without a call (possibly none); Skip consumes some of them.
    std::string_view Window() const { return {rdCur_, std::size_t(rdEnd_ - rdCur_)}; }
    void Skip(std::size_t n) { rdCur_ += n; }
    // Moves back over bytes just read: inside the window directly, otherwise by seeking.
    void StepBack(std::size_t n) {
        if (CanStepBackInWindow(n))
            rdCur_ -= n;
        else
            Seek(-std::int64_t(n), TSeekOrigin::soCurrent);
    }
    bool CanStepBackInWindow(std::size_t n) const {
        return rdBegin_ && rdCur_ && std::size_t(rdCur_ - rdBegin_) >= n;
    }
    // The window holds every byte of the stream and stays where it is while reading: views into it
    // remain valid until the stream is written to or destroyed.
    bool WindowIsWholeText() const { return wholeText_; }

protected:
    virtual int ReadByteSlow();
    const char* rdCur_ = nullptr;
    const char* rdEnd_ = nullptr;
    const char* rdBegin_ = nullptr; // where the window's bytes start, when stepping back may use them
    bool wholeText_ = false;
};

// Bytes in memory, readable and writable, growing on writes past the end.
class TsdMemoryStream : public TsdStream {
public:
    TsdMemoryStream() { resetWindow(0); }
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return std::int64_t(data_.size()); }
    const std::string& Data() const { return data_; }

protected:
    std::size_t pos() const { return std::size_t(rdCur_ - data_.data()); }
    void resetWindow(std::size_t pos);
    std::string data_;
};

// A memory stream created from a text: its bytes written, positioned at the start.
class TsdUTF8StringStream : public TsdMemoryStream {
public:
    explicit TsdUTF8StringStream(std::string_view text = {});
    std::string DataString() const { return data_; }
};

// Reads a text that the caller keeps alive, without copying it.
class TsdTextViewStream : public TsdStream {
public:
    explicit TsdTextViewStream(std::string_view text);
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return std::int64_t(text_.size()); }

private:
    std::string_view text_;
};

// A file opened for reading or for writing (created or truncated).
class TsdFileStream : public TsdStream {
public:
    enum class Mode { Read, Create };
    TsdFileStream(const std::string& fileName, Mode mode);
    ~TsdFileStream() override;
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    // Writes out what the C library buffers and closes the file; false when that failed.
    bool Close();

private:
    std::FILE* file_ = nullptr;
};

// Reads a source stream in 64 KiB blocks.
class TsdBufferedReadStream : public TsdStream {
public:
    static constexpr std::int64_t kBlockSize = 65536;
    TsdBufferedReadStream(TsdStream* source, bool ownsSource);
    ~TsdBufferedReadStream() override;
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return source_->Size(); }

protected:
    int ReadByteSlow() override;

private:
    void invalidate();
    bool load();
    TsdStream* source_;
    bool owns_;
    std::vector<char> buffer_;
    std::int64_t block_ = -1;
    std::int64_t count_ = 0;
    std::int64_t position_ = 0;
    bool valid_ = false;
};

// Gathers writes in a 64 KiB buffer and passes them to the target in large blocks.
class TsdBufferedWriteStream : public TsdStream {
public:
    static constexpr std::int64_t kBlockSize = 65536;
    TsdBufferedWriteStream(TsdStream* target, bool ownsTarget);
    // Flushes what is left; a failure here is swallowed (call Flush first to see it).
    ~TsdBufferedWriteStream() override;
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    void Flush();

private:
    TsdStream* target_;
    bool owns_;
    std::vector<char> buffer_;
    std::int64_t used_ = 0;
    std::int64_t written_ = 0;
};

// Encodings of external text.
enum class XmlTextEncoding : std::uint8_t {
    etAnsi = 0,
    etUcs4BE = 1,
    etUcs4LE = 2,
    etUcs4Order2143 = 3,
    etUcs4Order3412 = 4,
    etUtf16BEAlt = 5,
    etUtf16LEAlt = 6,
    etUtf8 = 7,
    etUtf16BE = 8,
    etUtf16LE = 9,
    etEbcdic = 10,
};

enum class TsdStreamModeType { umUnknown, umRead, umWrite };

// Converts between an external encoding and UTF-8 one character at a time. Reading detects the
// encoding from the first bytes; writing puts the byte-order mark of UTF-16 first.
class TsdCodecStream : public TsdStream {
public:
    explicit TsdCodecStream(TsdStream* stream);
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

    XmlTextEncoding Encoding() const { return encoding_; }
    void SetEncoding(XmlTextEncoding e) { encoding_ = e; }
    TsdStreamModeType Mode() const { return mode_; }
    // True when reading found a byte-order mark.
    bool HasMark() const { return mark_; }
    // Called for every character that could not be converted (written as '?' or U+FFFD).
    std::function<void()> OnConversionLoss;
    // Writes out a character still being gathered when the output ends (as a replacement).
    void FinishWrite();

protected:
    virtual int ReadByteCodec() = 0;
    virtual void WriteByteCodec(unsigned char b) = 0;
    virtual void WriteBuf(const char* buffer, std::int64_t count) = 0;
    void StorePrevPosition();
    void WriteUnderlying(const void* data, std::int64_t count);
    void Loss() {
        if (OnConversionLoss)
            OnConversionLoss();
    }

    std::string pending_;
    std::size_t pendingIndex_ = 0;
    XmlTextEncoding encoding_ = XmlTextEncoding::etAnsi;
    TsdStreamModeType mode_ = TsdStreamModeType::umUnknown;
    std::int64_t prevPos1_ = 0; // before the last character
    std::int64_t prevPos2_ = 0; // before the one before
    TsdStream* stream_;
    bool swap_ = false;
    bool mark_ = false;
};

// The codec between UTF-8 inside and the external encodings.
class TsdUtf8Stream : public TsdCodecStream {
public:
    using TsdCodecStream::TsdCodecStream;

protected:
    int ReadByteCodec() override;
    void WriteByteCodec(unsigned char b) override;
    void WriteBuf(const char* buffer, std::int64_t count) override;

private:
    bool readUnit(char16_t& unit);
    void emitChar(std::string_view utf8);
};

// A reader with pushed-back characters in front of a stream (the parser's look-ahead).
class TsdSurplusReader {
public:
    explicit TsdSurplusReader(TsdStream& stream) : stream_(stream) {}
    bool ReadChar(char& c) {
        if (surplusPos_ < surplus_.size()) {
            c = surplus_[surplusPos_++];
            return true;
        }
        int b = stream_.ReadByte();
        if (b < 0)
            return false;
        c = char(b);
        return true;
    }
    bool ReadCharSkipBlanks(char& c) {
        while (ReadChar(c))
            if (!(c == ' ' || c == '\n' || c == '\r' || c == '\t'))
                return true;
        return false;
    }
    void SetSurplus(std::string text) {
        surplus_ = std::move(text);
        surplusPos_ = 0;
    }
    bool HasSurplus() const { return surplusPos_ < surplus_.size(); }
    TsdStream& Stream() { return stream_; }

private:
    TsdStream& stream_;
    std::string surplus_;
    std::size_t surplusPos_ = 0;
};

// A growing character buffer: capacity 64 at first, doubled when needed.
class TsdStringBuilder {
public:
    TsdStringBuilder() { text_.reserve(64); }
    void AddChar(char c) { text_.push_back(c); }
    void AddString(std::string_view s) { text_.append(s); }
    void Reserve(std::size_t length);
    void Clear() { text_.clear(); }
    std::size_t Length() const { return text_.size(); }
    std::size_t Capacity() const { return text_.capacity(); }
    char CharAt(std::size_t position) const { return text_[position - 1]; }
    std::string CopyText(std::size_t from, std::size_t count) const;
    const std::string& Value() const { return text_; }
    std::string& Text() { return text_; }

private:
    std::string text_;
};

void WriteTextToStream(TsdStream& stream, std::string_view text);
std::int64_t WriteAtOffset(TsdStream& stream, const void* buffer, std::int64_t offset, std::int64_t count);

} // namespace fluvora::xml
