#pragma once
#include "pdf/PdfTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fluvora::pdf {

// One line of the cross-reference table.
struct TPdfXrefEntry {
    std::string EntryType = "n"; // "n" in use, "f" free
    std::int64_t ByteOffset = -1;
    std::int32_t GenerationNumber = 0;
    std::unique_ptr<TPdfObject> Value;
    // Written into the document's spool already (an image); SaveToStream leaves it out.
    bool Written = false;
};

// Largest offset the ten digits of a cross-reference line can hold.
constexpr std::int64_t kMaxXrefOffset = 9'999'999'999;

// The 20 bytes of one cross-reference line. An offset below 0 is written as 0; one beyond ten digits
// raises EPdfInvalidOperation instead of wrapping.
std::string FormatXrefEntry(std::int64_t offset, std::int32_t generation, const std::string& type);

// The cross-reference table: entry 0 is the free head; entry i holds indirect object number i.
class TPdfXref final : public TPdfObjectMgr {
public:
    TPdfXref();
    TPdfObject* AddObject(std::unique_ptr<TPdfObject> object) override;
    TPdfObject* GetObject(std::int32_t objectNumber) const override;
    TPdfXrefEntry& Item(std::size_t index) { return *entries_.at(index); }
    const TPdfXrefEntry& Item(std::size_t index) const { return *entries_.at(index); }
    // Number of entries, entry 0 included.
    std::size_t Count() const { return entries_.size(); }
    // The xref section: "xref", "0 count", one line per entry.
    void WriteTo(TPdfOutput& out) const;

private:
    std::vector<std::unique_ptr<TPdfXrefEntry>> entries_;
};

class TPdfHeader {
public:
    void WriteToStream(TPdfOutput& out) const;
};

class TPdfTrailer {
public:
    explicit TPdfTrailer(TPdfObjectMgr* objectMgr);
    void WriteToStream(TPdfOutput& out) const;

    std::unique_ptr<TPdfDictionary> Attributes;
    std::int64_t XrefAddress = 0;
};

// Gives a dictionary owned by the cross-reference table a typed face.
class TPdfDictionaryWrapper {
public:
    virtual ~TPdfDictionaryWrapper() = default;
    virtual void SetData(TPdfDictionary* data) { Data = data; }
    bool IsVoid() const { return Data == nullptr; }
    TPdfDictionary* Data = nullptr;
};

} // namespace fluvora::pdf
