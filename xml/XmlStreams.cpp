/*
 * Implements the byte streams used by the XML code: memory and text-view streams that read through
 * a window of pointers, a stdio file stream, block-buffered read and write wrappers over another
 * stream, and a codec stream that converts between UTF-8 and ANSI (code page 1250) or UTF-16.
 * Memory-backed streams expose their bytes through rdBegin_/rdCur_/rdEnd_, which must be rebuilt
 * whenever storage or position changes. The codec fixes its direction on the first Read or Write.
 * A read first sniffs the leading bytes for an encoding, then hands out one UTF-8 byte per call
 * from a cached, converted character. A write reassembles UTF-8 bytes into characters before
 * encoding them.
 */
#include "xml/XmlStreams.h"

#include "common/core/Cp1250.h"
#include "xml/XmlErrors.h"
#include "xml/XmlText.h"

#include <algorithm>
#include <cstring>

namespace fluvora::xml {

// ---------------------------------------------------------------- base

std::int64_t TsdStream::Size() {
    // Saves the position, seeks to the end to learn the size, then restores the position. This
    // works for any stream whose Seek returns the resulting position.
    std::int64_t pos = Seek(0, TSeekOrigin::soCurrent);
    std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return size;
}

int TsdStream::ReadByteSlow() {
    unsigned char b;
    // Returns the byte as 0..255, or -1 when nothing could be read, so end of data is distinct
    // from a zero byte.
    return Read(&b, 1) == 1 ? b : -1;
}

void WriteTextToStream(TsdStream& stream, std::string_view text) {
    if (!text.empty())
        stream.Write(text.data(), std::int64_t(text.size()));
}

std::int64_t WriteAtOffset(TsdStream& stream, const void* buffer, std::int64_t offset, std::int64_t count) {
    // The offset moves within the caller's buffer, not within the stream; bytes go to the stream's
    // current position.
    return stream.Write(static_cast<const char*>(buffer) + offset, count);
}

namespace {
// Resolves a seek and clamps it to [0, size], so memory streams never move past their data. With
// size 10 and pos 4, soCurrent -7 gives -3, which becomes 0, and soEnd +5 gives 15, which becomes
// 10.
std::int64_t SeekTarget(std::int64_t offset, TSeekOrigin origin, std::int64_t pos, std::int64_t size) {
    std::int64_t target = origin == TSeekOrigin::soBeginning ? offset
                          : origin == TSeekOrigin::soCurrent ? pos + offset
                                                             : size + offset;
    return std::clamp<std::int64_t>(target, 0, size);
}
} // namespace

// ---------------------------------------------------------------- memory

void TsdMemoryStream::resetWindow(std::size_t pos) {
    // The window always spans all of data_ and is rebuilt from data_.data(), because a resize can
    // move the storage and leave old pointers dangling.
    rdBegin_ = data_.data();
    rdCur_ = data_.data() + pos;
    rdEnd_ = data_.data() + data_.size();
}

std::int64_t TsdMemoryStream::Read(void* buffer, std::int64_t count) {
    // A negative count is treated as zero, and the read stops at the end of the window, so a short
    // count means end of data.
    auto n = std::min<std::int64_t>(std::max<std::int64_t>(count, 0), rdEnd_ - rdCur_);
    if (n > 0)
        std::memcpy(buffer, rdCur_, std::size_t(n));
    rdCur_ += n;
    return n;
}

std::int64_t TsdMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0)
        return 0;
    // Writes overwrite from the current position and extend data_ only as far as needed. With size
    // 10, position 8 and count 5, data_ grows to 13.
    std::size_t p = pos();
    if (p + std::size_t(count) > data_.size())
        data_.resize(p + std::size_t(count));
    std::memcpy(data_.data() + p, buffer, std::size_t(count));
    // Rebuilding the window after the copy leaves the cursor just past the written bytes.
    resetWindow(p + std::size_t(count));
    return count;
}

std::int64_t TsdMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    // A pure position query returns early without rebuilding the window.
    if (origin == TSeekOrigin::soCurrent && offset == 0)
        return std::int64_t(pos());
    std::int64_t t = SeekTarget(offset, origin, std::int64_t(pos()), std::int64_t(data_.size()));
    resetWindow(std::size_t(t));
    return t;
}

TsdUTF8StringStream::TsdUTF8StringStream(std::string_view text) {
    // The text is copied into data_, so the stream does not depend on the caller's string after
    // construction.
    data_.assign(text);
    resetWindow(0);
}

// ---------------------------------------------------------------- text view

TsdTextViewStream::TsdTextViewStream(std::string_view text) : text_(text) {
    wholeText_ = true;
    // The window covers the whole text at once, so reads never need a refill and seeking only
    // moves rdCur_.
    rdBegin_ = text_.data();
    rdCur_ = text_.data();
    rdEnd_ = text_.data() + text_.size();
}

std::int64_t TsdTextViewStream::Read(void* buffer, std::int64_t count) {
    auto n = std::min<std::int64_t>(std::max<std::int64_t>(count, 0), rdEnd_ - rdCur_);
    if (n > 0)
        std::memcpy(buffer, rdCur_, std::size_t(n));
    rdCur_ += n;
    return n;
}

std::int64_t TsdTextViewStream::Write(const void*, std::int64_t) {
    // The stream is read-only; every write throws.
    throw EXmlStreamError(XmlMessage("sxereadonlystream"));
}

std::int64_t TsdTextViewStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t pos = rdCur_ - text_.data();
    if (origin == TSeekOrigin::soCurrent && offset == 0)
        return pos;
    std::int64_t t = SeekTarget(offset, origin, pos, std::int64_t(text_.size()));
    rdCur_ = text_.data() + t;
    return t;
}

// ---------------------------------------------------------------- file

TsdFileStream::TsdFileStream(const std::string& fileName, Mode mode) {
    // Binary modes keep bytes unchanged; "wb" creates the file or truncates an existing one. A
    // failed open throws rather than leaving a stream without a file.
    file_ = std::fopen(fileName.c_str(), mode == Mode::Read ? "rb" : "wb");
    if (!file_)
        throw EXmlStreamError(XmlMessage("sxecannotopenfile", fileName));
}

TsdFileStream::~TsdFileStream() {
    if (file_)
        std::fclose(file_);
}

bool TsdFileStream::Close() {
    if (!file_)
        return true;
    // Both results are combined. fclose is evaluated before ok in the next line, so the file is
    // closed even when the flush failed.
    bool ok = std::fflush(file_) == 0;
    ok = (std::fclose(file_) == 0) && ok;
    // Clearing file_ stops the destructor and later Close calls from closing again; afterwards
    // Read, Write and Seek return 0.
    file_ = nullptr;
    return ok;
}

std::int64_t TsdFileStream::Read(void* buffer, std::int64_t count) {
    if (!file_ || count <= 0)
        return 0;
    // fread can return fewer bytes than asked at end of file or on error, and the two cases are
    // not told apart here.
    return std::int64_t(std::fread(buffer, 1, std::size_t(count), file_));
}

std::int64_t TsdFileStream::Write(const void* buffer, std::int64_t count) {
    if (!file_ || count <= 0)
        return 0;
    return std::int64_t(std::fwrite(buffer, 1, std::size_t(count), file_));
}

std::int64_t TsdFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    if (!file_)
        return 0;
    int whence = origin == TSeekOrigin::soBeginning ? SEEK_SET
                 : origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                    : SEEK_END;
    // A pure position query skips fseeko; the returned position always comes from ftello.
    if (!(origin == TSeekOrigin::soCurrent && offset == 0))
        fseeko(file_, off_t(offset), whence);
    return std::int64_t(ftello(file_));
}

// ---------------------------------------------------------------- buffered reading

TsdBufferedReadStream::TsdBufferedReadStream(TsdStream* source, bool ownsSource)
    : source_(source), owns_(ownsSource), buffer_(std::size_t(kBlockSize)) {}

TsdBufferedReadStream::~TsdBufferedReadStream() {
    // The source is deleted only when ownership was passed in.
    if (owns_)
        delete source_;
}

void TsdBufferedReadStream::invalidate() {
    // When a block is loaded, the position is folded back from the window. A cursor 10 bytes into
    // block 2 gives 2 * kBlockSize + 10. When no block is loaded, position_ is already current,
    // for example after a Seek.
    if (valid_)
        position_ = block_ * kBlockSize + (rdCur_ - buffer_.data());
    valid_ = false;
    rdBegin_ = rdCur_ = rdEnd_ = nullptr;
}

bool TsdBufferedReadStream::load() {
    // A negative position, reachable through Seek, loads nothing, so reads report end of data.
    if (position_ < 0)
        return false;
    std::int64_t blk = position_ / kBlockSize;
    std::int64_t off = position_ % kBlockSize;
    // The cached block is reused when the position stays inside it, so stepping back a few bytes
    // does not read the source again.
    if (blk != block_) {
        std::int64_t size = source_->Size();
        // A position past the end loads nothing (and reads nothing out of range).
        std::int64_t want = std::clamp<std::int64_t>(size - blk * kBlockSize, 0, kBlockSize);
        count_ = 0;
        if (want > 0) {
            source_->Seek(blk * kBlockSize, TSeekOrigin::soBeginning);
            count_ = std::max<std::int64_t>(source_->Read(buffer_.data(), want), 0);
        }
        block_ = blk;
    }
    // A position at or past the end of the loaded bytes leaves the window empty and reports end.
    if (off >= count_)
        return false;
    rdBegin_ = buffer_.data();
    rdCur_ = buffer_.data() + off;
    rdEnd_ = buffer_.data() + count_;
    valid_ = true;
    return true;
}

int TsdBufferedReadStream::ReadByteSlow() {
    // Invalidating first records how far the old window was consumed, so load continues from the
    // right byte.
    invalidate();
    if (!load())
        return -1;
    return static_cast<unsigned char>(*rdCur_++);
}

std::int64_t TsdBufferedReadStream::Read(void* buffer, std::int64_t count) {
    std::int64_t done = 0;
    auto* out = static_cast<char*>(buffer);
    // Copies what the window holds, then refills it block by block. It stops early at end of data
    // and returns fewer bytes; a count of zero or less returns 0.
    while (done < count) {
        if (rdCur_ < rdEnd_) {
            std::int64_t n = std::min<std::int64_t>(count - done, rdEnd_ - rdCur_);
            std::memcpy(out + done, rdCur_, std::size_t(n));
            rdCur_ += n;
            done += n;
        } else {
            invalidate();
            if (!load())
                break;
        }
    }
    return done;
}

std::int64_t TsdBufferedReadStream::Write(const void*, std::int64_t) {
    throw EXmlStreamError(XmlMessage("sxecannotwritecodecforreading"));
}

std::int64_t TsdBufferedReadStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    // Seeking only updates position_ without clamping and touches the source only for soEnd. The
    // block is loaded on the next read.
    invalidate();
    if (origin == TSeekOrigin::soBeginning)
        position_ = offset;
    else if (origin == TSeekOrigin::soCurrent)
        position_ += offset;
    else
        position_ = source_->Size() + offset;
    return position_;
}

// ---------------------------------------------------------------- buffered writing

TsdBufferedWriteStream::TsdBufferedWriteStream(TsdStream* target, bool ownsTarget)
    : target_(target), owns_(ownsTarget), buffer_(std::size_t(kBlockSize)) {}

TsdBufferedWriteStream::~TsdBufferedWriteStream() {
    try {
        // Pending bytes are written on destruction; any failure there is swallowed.
        Flush();
    } catch (...) {
        // A destructor must not throw; callers that care flush before.
    }
    if (owns_)
        delete target_;
}

void TsdBufferedWriteStream::Flush() {
    if (used_ == 0)
        return;
    std::int64_t n = used_;
    // used_ is cleared before writing, so after a failed write the destructor does not try the
    // same bytes again.
    used_ = 0;
    if (target_->Write(buffer_.data(), n) != n)
        throw EXmlStreamError(XmlMessage("sxecannotwritetooutputstream"));
}

std::int64_t TsdBufferedWriteStream::Read(void*, std::int64_t) {
    throw EXmlStreamError(XmlMessage("sxecannotreadcodecforwriting"));
}

std::int64_t TsdBufferedWriteStream::Write(const void* buffer, std::int64_t count) {
    const auto* in = static_cast<const char*>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        // Each pass fills the block as far as it can and flushes when it is full, so large writes
        // go out in kBlockSize pieces. A count of zero or less copies nothing.
        std::int64_t n = std::min(count - done, kBlockSize - used_);
        std::memcpy(buffer_.data() + used_, in + done, std::size_t(n));
        used_ += n;
        done += n;
        if (used_ == kBlockSize)
            Flush();
    }
    // written_ counts bytes accepted, including ones still buffered, so it is the logical position
    // that Seek reports.
    written_ += count > 0 ? count : 0;
    return count;
}

std::int64_t TsdBufferedWriteStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    // Only the position can be asked for.
    if ((origin == TSeekOrigin::soBeginning && offset == written_) ||
        (origin != TSeekOrigin::soBeginning && offset == 0))
        return written_;
    throw EXmlStreamError(XmlMessage("sxecannotperformseek"));
}

// ---------------------------------------------------------------- codec

namespace {
struct DetectRow {
    // Only the first length bytes are compared. The mark field tells whether those bytes are a
    // byte-order mark to skip on reading and to emit on writing.
    unsigned char bytes[4];
    int length;
    XmlTextEncoding code;
    bool mark;
};
// How the first bytes reveal the encoding. A plain "<?xm" starts as UTF-8: text without a mark reads as
// UTF-8 unless its declaration names another encoding (the parser switches then).
constexpr DetectRow kDetect[15] = {
    {{0x00, 0x00, 0xFE, 0xFF}, 4, XmlTextEncoding::etUcs4BE, true},
    {{0xFF, 0xFE, 0x00, 0x00}, 4, XmlTextEncoding::etUcs4LE, true},
    {{0x00, 0x00, 0xFF, 0xFE}, 4, XmlTextEncoding::etUcs4Order2143, true},
    {{0xFE, 0xFF, 0x00, 0x00}, 4, XmlTextEncoding::etUcs4Order3412, true},
    {{0xFE, 0xFF, 0, 0}, 2, XmlTextEncoding::etUtf16BE, true},
    {{0xFF, 0xFE, 0, 0}, 2, XmlTextEncoding::etUtf16LE, true},
    {{0xEF, 0xBB, 0xBF, 0}, 3, XmlTextEncoding::etUtf8, true},
    {{0x00, 0x00, 0x00, 0x3C}, 4, XmlTextEncoding::etUcs4BE, false},
    {{0x3C, 0x00, 0x00, 0x00}, 4, XmlTextEncoding::etUcs4LE, false},
    {{0x00, 0x00, 0x3C, 0x00}, 4, XmlTextEncoding::etUcs4Order2143, false},
    {{0x00, 0x3C, 0x00, 0x00}, 4, XmlTextEncoding::etUcs4Order3412, false},
    {{0x00, 0x3C, 0x00, 0x3F}, 4, XmlTextEncoding::etUtf16BE, false},
    {{0x3C, 0x00, 0x3F, 0x00}, 4, XmlTextEncoding::etUtf16LE, false},
    {{0x3C, 0x3F, 0x78, 0x6D}, 4, XmlTextEncoding::etUtf8, false},
    {{0x4C, 0x6F, 0xA7, 0x94}, 4, XmlTextEncoding::etEbcdic, false},
};

bool Unsupported(XmlTextEncoding e) {
    // These encodings can be detected but not converted, so reading them throws right after
    // detection.
    return e == XmlTextEncoding::etUcs4BE || e == XmlTextEncoding::etUcs4Order2143 ||
           e == XmlTextEncoding::etUcs4Order3412 || e == XmlTextEncoding::etEbcdic;
}

bool SwapsBytes(XmlTextEncoding e) {
    // The big-endian UTF-16 variants put the high byte first; swap_ selects that order in readUnit
    // and putUnit.
    return e == XmlTextEncoding::etUtf16BE || e == XmlTextEncoding::etUtf16BEAlt;
}

[[noreturn]] void ThrowStream(const char* id) {
    throw EXmlStreamError(XmlMessage(id));
}

std::size_t Utf8Length(unsigned char lead) {
    // Gives the sequence length from a lead byte: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives 3 and
    // 0xF0 gives 4. Continuation bytes (0x80–0xBF) and 0xF8 and above give 0.
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    return 0;
}
} // namespace

TsdCodecStream::TsdCodecStream(TsdStream* stream) : stream_(stream) {}

void TsdCodecStream::StorePrevPosition() {
    // Keeps the start positions of the last two characters, so Seek can step back one or two
    // characters.
    prevPos2_ = prevPos1_;
    prevPos1_ = stream_->Position();
}

void TsdCodecStream::WriteUnderlying(const void* data, std::int64_t count) {
    // A short write of the underlying stream is turned into an exception.
    if (stream_->Write(data, count) != count)
        ThrowStream("sxecannotwritetooutputstream");
}

std::int64_t TsdCodecStream::Read(void* buffer, std::int64_t count) {
    if (mode_ == TsdStreamModeType::umUnknown) {
        // The first call fixes the stream as a reader; later writes throw.
        mode_ = TsdStreamModeType::umRead;
        if (!stream_)
            ThrowStream("sxecodecstreamnotassigned");
        std::int64_t start = stream_->Position();
        unsigned char head[4] = {0, 0, 0, 0};
        // Short input leaves the rest of head zero, and n says how many bytes are real.
        std::int64_t n = stream_->Read(head, 4);
        encoding_ = XmlTextEncoding::etUtf8;
        mark_ = false;
        int matched = -1;
        // The first matching row wins, so the 4-byte marks come before the 2-byte ones. FF FE 00
        // 00 therefore means UCS-4 LE, not UTF-16 LE. EF BB BF 3C matches the UTF-8 mark row,
        // whose length is 3.
        for (int r = 0; r < 15 && matched < 0; ++r) {
            std::int64_t len = std::min<std::int64_t>(kDetect[r].length, n);
            if (std::memcmp(kDetect[r].bytes, head, std::size_t(len)) == 0)
                matched = r;
        }
        if (matched >= 0) {
            encoding_ = kDetect[matched].code;
            mark_ = kDetect[matched].mark;
        }
        if (Unsupported(encoding_))
            ThrowStream("sxeunsupportedencoding");
        // Rewinds to the start. Only a mark is skipped; without one, the sniffed bytes are read
        // again as text.
        stream_->Seek(mark_ ? start + kDetect[matched].length : start, TSeekOrigin::soBeginning);
        // Both stored positions start at the first character, so stepping back before anything is
        // read lands there.
        prevPos1_ = prevPos2_ = stream_->Position();
        swap_ = SwapsBytes(encoding_);
    }
    if (mode_ != TsdStreamModeType::umRead)
        ThrowStream("sxecannotreadcodecforwriting");
    // Callers must read one byte per call.
    if (count != 1)
        ThrowStream("sxecannotreadmultipechar");
    int b = ReadByteCodec();
    *static_cast<unsigned char*>(buffer) = static_cast<unsigned char>(b);
    // ReadByteCodec signals end with 0, so a zero byte is also reported as nothing read.
    return b == 0 ? 0 : 1;
}

std::int64_t TsdCodecStream::Write(const void* buffer, std::int64_t count) {
    if (mode_ == TsdStreamModeType::umUnknown) {
        mode_ = TsdStreamModeType::umWrite;
        if (!stream_)
            ThrowStream("sxecodecstreamnotassigned");
        // UCS-4 little-endian is rejected here too, before a mark could be written.
        if (Unsupported(encoding_) || encoding_ == XmlTextEncoding::etUcs4LE)
            ThrowStream("sxeunsupportedencoding");
        // Takes the first row naming the encoding. Only UTF-16 BE and LE get a mark written. UTF-8
        // is excluded explicitly, and etAnsi and the Alt variants have no row, so they get none.
        for (const DetectRow& row : kDetect)
            if (row.code == encoding_) {
                if (row.mark && encoding_ != XmlTextEncoding::etUtf8)
                    WriteUnderlying(row.bytes, row.length);
                break;
            }
        swap_ = SwapsBytes(encoding_);
    }
    if (mode_ != TsdStreamModeType::umWrite)
        ThrowStream("sxecannotwritecodecforreading");
    if (count > 0)
        WriteBuf(static_cast<const char*>(buffer), count);
    return count;
}

std::int64_t TsdCodecStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    if (mode_ == TsdStreamModeType::umUnknown)
        ThrowStream("sxecannotseekbeforereadwrite");
    if (origin == TSeekOrigin::soCurrent) {
        if (offset == 0)
            return stream_->Position();
        // While reading, -1 returns to the start of the last character handed out and -2 to the
        // one before. Clearing pending_ makes that character decode afresh. After reading "ab" and
        // the first byte of "c", -1 lands on "c".
        if (mode_ == TsdStreamModeType::umRead && (offset == -1 || offset == -2)) {
            pending_.clear();
            pendingIndex_ = 0;
            return stream_->Seek(offset == -1 ? prevPos1_ : prevPos2_, TSeekOrigin::soBeginning);
        }
    } else if (origin == TSeekOrigin::soEnd && offset == 0) {
        // Only the underlying size is reported; the position does not change.
        return stream_->Size();
    } else if (origin == TSeekOrigin::soBeginning) {
        return 0;
    }
    ThrowStream("sxecannotperformseek");
}

void TsdCodecStream::FinishWrite() {
    if (mode_ == TsdStreamModeType::umWrite && !pending_.empty()) {
        // An unfinished character at the end of the output: it cannot be converted.
        pending_.clear();
        // The '?' goes through WriteByteCodec, so it is encoded like any other character in the
        // target encoding.
        WriteByteCodec('?');
        Loss();
    }
}

bool TsdUtf8Stream::readUnit(char16_t& unit) {
    unsigned char b[2];
    if (stream_->Read(b, 2) != 2)
        return false;
    // With swap_ the bytes 00 41 give 0x0041; without it they give 0x4100.
    unit = swap_ ? char16_t((b[0] << 8) | b[1]) : char16_t(b[0] | (b[1] << 8));
    return true;
}

int TsdUtf8Stream::ReadByteCodec() {
    // Hands out the remaining bytes of the cached character before any new input is read.
    if (pendingIndex_ < pending_.size())
        return static_cast<unsigned char>(pending_[pendingIndex_++]);
    // Recorded before the first byte of the character is read, so stepping back lands on that
    // character's start.
    StorePrevPosition();
    pending_.clear();
    pendingIndex_ = 0;
    switch (encoding_) {
    case XmlTextEncoding::etAnsi: {
        int b = stream_->ReadByte();
        if (b < 0)
            return 0;
        // One ANSI byte is mapped through code page 1250 and can become several UTF-8 bytes.
        AppendUtf8(pending_, Cp1250ToUnicode(static_cast<unsigned char>(b)));
        break;
    }
    case XmlTextEncoding::etUtf8: {
        int b = stream_->ReadByte();
        if (b < 0)
            return 0;
        pending_.push_back(char(b));
        // A character is read whole: one to four bytes.
        int extra = (b & 0x80) ? ((b & 0x20) ? ((b & 0x10) ? 3 : 2) : 1) : 0;
        for (int k = 0; k < extra; ++k) {
            int c = stream_->ReadByte();
            if (c < 0)
                break;
            if ((c & 0xC0) != 0x80) {
                // Not a continuation byte: it starts the next character (so a '<' is never swallowed
                // by a malformed sequence and stepping back always lands on it).
                stream_->Seek(-1, TSeekOrigin::soCurrent);
                break;
            }
            pending_.push_back(char(c));
        }
        break;
    }
    case XmlTextEncoding::etUtf16BE:
    case XmlTextEncoding::etUtf16LE:
    case XmlTextEncoding::etUtf16BEAlt:
    case XmlTextEncoding::etUtf16LEAlt: {
        char16_t u;
        if (!readUnit(u))
            return 0;
        char32_t cp = u;
        // A high surrogate takes the next unit as its low half. D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF) {
            std::int64_t after = stream_->Position();
            char16_t low;
            if (readUnit(low) && low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
            } else {
                // For an unpaired high surrogate, the following unit is rewound so it is read as
                // its own character, and U+FFFD is returned with the loss reported.
                stream_->Seek(after, TSeekOrigin::soBeginning);
                cp = 0xFFFD;
                Loss();
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            // A lone low surrogate is replaced by U+FFFD.
            cp = 0xFFFD;
            Loss();
        }
        AppendUtf8(pending_, cp);
        break;
    }
    default:
        ThrowStream("sxeunsupportedencoding");
    }
    if (pending_.empty())
        return 0;
    return static_cast<unsigned char>(pending_[pendingIndex_++]);
}

void TsdUtf8Stream::WriteBuf(const char* buffer, std::int64_t count) {
    // UTF-8 output passes bytes through unchanged, without reassembly.
    if (encoding_ == XmlTextEncoding::etUtf8) {
        WriteUnderlying(buffer, count);
        return;
    }
    for (std::int64_t i = 0; i < count; ++i)
        WriteByteCodec(static_cast<unsigned char>(buffer[i]));
}

void TsdUtf8Stream::emitChar(std::string_view utf8) {
    // utf8 is one complete character, or empty for a malformed sequence.
    char32_t cp = 0xFFFD;
    bool valid = !utf8.empty();
    if (valid) {
        auto lead = static_cast<unsigned char>(utf8[0]);
        std::size_t len = utf8.size();
        // Lead bits and six bits from each continuation byte are combined: C3 A9 gives (0x03 << 6)
        // | 0x29 = 0xE9.
        cp = len == 1 ? lead : len == 2 ? (lead & 0x1F) : len == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
        // A four-byte lead from F4 to F7 can exceed the Unicode range; such values count as
        // malformed.
        if (cp > 0x10FFFF) {
            cp = 0xFFFD;
            valid = false;
        }
    }
    if (encoding_ == XmlTextEncoding::etAnsi) {
        unsigned char byte = '?';
        // Characters that are malformed or missing from code page 1250 become '?', and the loss is
        // reported.
        if (!valid || !UnicodeToCp1250(cp, byte)) {
            byte = '?';
            Loss();
        }
        WriteUnderlying(&byte, 1);
        return;
    }
    // In UTF-16 a malformed character is still written, as U+FFFD, after the loss is reported.
    if (!valid)
        Loss();
    auto putUnit = [this](char32_t unit) {
        unsigned char b[2];
        if (swap_) {
            b[0] = static_cast<unsigned char>(unit >> 8);
            b[1] = static_cast<unsigned char>(unit);
        } else {
            b[0] = static_cast<unsigned char>(unit);
            b[1] = static_cast<unsigned char>(unit >> 8);
        }
        WriteUnderlying(b, 2);
    };
    // Code points above the BMP are split into surrogates: U+1F600 minus 0x10000 is 0xF600, which
    // gives D83D then DE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        putUnit(0xD800 + (cp >> 10));
        putUnit(0xDC00 + (cp & 0x3FF));
    } else {
        putUnit(cp);
    }
}

void TsdUtf8Stream::WriteByteCodec(unsigned char b) {
    switch (encoding_) {
    // UTF-8 output writes the byte as it is; the other listed encodings fall through to
    // reassembly.
    case XmlTextEncoding::etUtf8:
        WriteUnderlying(&b, 1);
        return;
    case XmlTextEncoding::etAnsi:
    case XmlTextEncoding::etUtf16BE:
    case XmlTextEncoding::etUtf16LE:
    case XmlTextEncoding::etUtf16BEAlt:
    case XmlTextEncoding::etUtf16LEAlt:
        break;
    default:
        ThrowStream("sxeunsupportedencoding");
    }
    if (!pending_.empty() && (b & 0xC0) != 0x80) {
        // The character before was cut short: replace it and start over with this byte.
        pending_.clear();
        emitChar({});
    }
    // A byte with length 0, such as a stray continuation, emits a replacement at once and caches
    // nothing.
    if (pending_.empty()) {
        std::size_t len = Utf8Length(b);
        if (len == 0) {
            emitChar({});
            return;
        }
        pending_.push_back(char(b));
        if (len == 1) {
            emitChar(pending_);
            pending_.clear();
        }
        return;
    }
    pending_.push_back(char(b));
    // The character is complete once pending_ reaches the length its lead byte announces. E2 82 AC
    // is emitted after the third byte.
    if (pending_.size() == Utf8Length(static_cast<unsigned char>(pending_[0]))) {
        emitChar(pending_);
        pending_.clear();
    }
}

// ---------------------------------------------------------------- reader and builder

void TsdStringBuilder::Reserve(std::size_t length) {
    // Capacity starts at the current one, but at least 64, and doubles until it covers length.
    // With capacity 0 and length 200 it goes 64, 128, 256.
    std::size_t cap = std::max<std::size_t>(text_.capacity(), 64);
    while (cap < length)
        cap *= 2;
    text_.reserve(cap);
}

std::string TsdStringBuilder::CopyText(std::size_t from, std::size_t count) const {
    // from is 1-based. A from of 0 or past the end gives an empty string, and substr cuts a count
    // that runs past the end.
    if (from < 1 || from > text_.size())
        return {};
    return text_.substr(from - 1, count);
}

} // namespace fluvora::xml
