/*
 * Keeps the cross-reference table, which numbers and owns every indirect object, and writes the
 * file's header, xref section and trailer. AddObject gives each object the index it gets in the
 * entry list, so GetObject is a direct lookup. FormatXrefEntry turns each entry into a fixed
 * 20-byte line.
 */
#include "pdf/PdfXref.h"

#include "pdf/PdfText.h"

namespace fluvora::pdf {

// Example: offset 1234, generation 0, type "n" gives "0000001234 00000 n" CR LF; the modulo keeps
// the generation within five digits.
std::string FormatXrefEntry(std::int64_t offset, std::int32_t generation, const std::string& type) {
    if (offset > kMaxXrefOffset)
        throw EPdfInvalidOperation("SaveToStream --the file is too large for the cross-reference table.");
    if (offset < 0)
        offset = 0;
    std::string off = IntToText(offset);
    std::string gen = IntToText(generation < 0 ? 0 : generation % 100000);
    std::string line(10 - off.size(), '0');
    line += off;
    line += ' ';
    line.append(5 - gen.size(), '0');
    line += gen;
    line += ' ';
    line += type.empty() ? std::string("n") : type.substr(0, 1);
    line += "\r\n";
    return line;
}

// Entry 0 is the free-list head with generation 65535, so object numbers start at 1.
TPdfXref::TPdfXref() {
    auto head = std::make_unique<TPdfXrefEntry>();
    head->EntryType = "f";
    head->ByteOffset = 0;
    head->GenerationNumber = 65535;
    entries_.push_back(std::move(head));
}

TPdfObject* TPdfXref::AddObject(std::unique_ptr<TPdfObject> object) {
    if (!object || object->ObjectType() != TPdfObjectType::otDirectObject)
        throw EPdfInvalidOperation("AddObject --wrong object type.");
    auto entry = std::make_unique<TPdfXrefEntry>();
    // The number equals the index the entry is about to take; its ByteOffset stays -1, written as
    // 0, until set elsewhere.
    object->SetObjectNumber(static_cast<std::int32_t>(entries_.size()));
    entry->GenerationNumber = object->GenerationNumber();
    entry->Value = std::move(object);
    TPdfObject* raw = entry->Value.get();
    entries_.push_back(std::move(entry));
    return raw;
}

TPdfObject* TPdfXref::GetObject(std::int32_t objectNumber) const {
    // Number 0, the free head, and numbers past the end both give nullptr.
    if (objectNumber <= 0 || static_cast<std::size_t>(objectNumber) >= entries_.size())
        return nullptr;
    return entries_[static_cast<std::size_t>(objectNumber)]->Value.get();
}

void TPdfXref::WriteTo(TPdfOutput& out) const {
    std::string text =
        JoinText({"xref\r\n0 ", IntToText(static_cast<std::int64_t>(entries_.size())), "\r\n"});
    // Reserves the 20 bytes that each entry line takes.
    text.reserve(text.size() + entries_.size() * 20);
    for (const auto& e : entries_)
        text += FormatXrefEntry(e->ByteOffset, e->GenerationNumber, e->EntryType);
    out.Write(text);
}

void TPdfHeader::WriteToStream(TPdfOutput& out) const {
    out.Write("%PDF-1.2 \r\n");
}

TPdfTrailer::TPdfTrailer(TPdfObjectMgr* objectMgr) : Attributes(std::make_unique<TPdfDictionary>(objectMgr)) {
    Attributes->PutNumber("Size", 0);
}

void TPdfTrailer::WriteToStream(TPdfOutput& out) const {
    out.Write("trailer\r\n");
    Attributes->WriteValue(out);
    out.Write("\r\nstartxref\r\n");
    out.Write(IntToText(XrefAddress));
    out.Write("\r\n%%EOF\r\n");
}

} // namespace fluvora::pdf
