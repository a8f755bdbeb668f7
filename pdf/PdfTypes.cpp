/*
 * Serializes the PDF object model: each value type writes its own syntax through WriteValue, and
 * TPdfObject::WriteToStream decides whether an object is written inline or as an "n g R"
 * reference. Arrays and dictionaries own their direct items but hold indirect objects only as
 * virtual references carrying the object number. Item and Find turn those references back into
 * objects through the TPdfObjectMgr stored in the container. A stream sets its Length entry from
 * its actual bytes at write time, just before its dictionary is written.
 */
#include "pdf/PdfTypes.h"

#include "pdf/PdfText.h"

#include <algorithm>

namespace fluvora::pdf {

namespace {
constexpr std::string_view kCrLf = "\r\n";

// Builds a new virtual object holding only the number, so a container can own a reference while
// the manager keeps the object itself.
std::unique_ptr<TPdfObject> ReferenceTo(const TPdfObject& object) {
    return TPdfVirtualObject::CreateVirtual(object.ObjectNumber());
}

// Direct and indirect objects come back unchanged; only a virtual reference is looked up, giving
// nullptr when no manager is set or the manager has no such number.
TPdfObject* Resolve(TPdfObject* object, TPdfObjectMgr* mgr) {
    if (object == nullptr || object->ObjectType() != TPdfObjectType::otVirtualObject)
        return object;
    return mgr ? mgr->GetObject(object->ObjectNumber()) : nullptr;
}
} // namespace

void PdfWriteString(std::string_view text, TPdfOutput& out) {
    out.Write(text);
}

// ---- TPdfObject ----

void TPdfObject::SetObjectNumber(std::int32_t number) {
    // Example: 3 makes the object indirect as number 3; 0 or -1 makes it direct again but leaves
    // that number in objectNumber_.
    objectNumber_ = number;
    objectType_ = number > 0 ? TPdfObjectType::otIndirectObject : TPdfObjectType::otDirectObject;
}

// Virtual objects also take the reference branch, since only a direct object writes its value;
// number 5 writes "5 0 R".
void TPdfObject::WriteToStream(TPdfOutput& out) {
    if (objectType_ == TPdfObjectType::otDirectObject) {
        WriteValue(out);
        return;
    }
    out.Write(IntToText(objectNumber_));
    out.Write(" ");
    out.Write(IntToText(generationNumber_));
    out.Write(" R");
}

// Number 5 writes "5 0 obj", CR LF, the value, CR LF, "endobj", CR LF; direct and virtual objects
// throw instead.
void TPdfObject::WriteIndirect(TPdfOutput& out) {
    if (objectType_ != TPdfObjectType::otIndirectObject)
        throw EPdfInvalidOperation("internal error wrong object type");
    out.Write(IntToText(objectNumber_));
    out.Write(" ");
    out.Write(IntToText(generationNumber_));
    out.Write(" obj\r\n");
    WriteValue(out);
    out.Write("\r\nendobj\r\n");
}

// The base writes nothing, so a virtual object reaching WriteValue produces no bytes.
void TPdfObject::WriteValue(TPdfOutput&) {}

// The generation is fixed at 0, so every reference is written as "n 0 R".
std::unique_ptr<TPdfVirtualObject> TPdfVirtualObject::CreateVirtual(std::int32_t objectNumber) {
    std::unique_ptr<TPdfVirtualObject> v(new TPdfVirtualObject());
    v->objectType_ = TPdfObjectType::otVirtualObject;
    v->objectNumber_ = objectNumber;
    v->generationNumber_ = 0;
    return v;
}

// ---- plain values ----

void TPdfNull::WriteValue(TPdfOutput& out) {
    out.Write("null");
}
void TPdfBoolean::WriteValue(TPdfOutput& out) {
    out.Write(Value ? "true" : "false");
}
void TPdfNumber::WriteValue(TPdfOutput& out) {
    out.Write(IntToText(Value));
}
void TPdfReal::WriteValue(TPdfOutput& out) {
    out.Write(FormatRealValue(Value));
}

void TPdfString::WriteValue(TPdfOutput& out) {
    out.Write("(");
    out.Write(EscapeText(Value));
    out.Write(")");
}

// Escaped exactly like TPdfString; no character conversion happens here, so Value must already
// hold the intended bytes.
void TPdfText::WriteValue(TPdfOutput& out) {
    out.Write("(");
    out.Write(EscapeText(Value));
    out.Write(")");
}

// Example: Value "A B" writes /A#20B, because the space lies outside 33..126.
void TPdfName::WriteValue(TPdfOutput& out) {
    out.Write("/");
    out.Write(EscapeName(Value));
}

// Written with no delimiters, so Data must already be a complete token.
void TPdfBinary::WriteValue(TPdfOutput& out) {
    out.Write(Data);
}

// ---- TPdfArray ----

std::unique_ptr<TPdfArray> TPdfArray::CreateNumberArray(TPdfObjectMgr* objectMgr,
                                                        const std::vector<std::int32_t>& values) {
    // Each value becomes an owned direct TPdfNumber; an empty vector gives an empty array.
    auto array = std::make_unique<TPdfArray>(objectMgr);
    for (std::int32_t v : values)
        array->Add(std::make_unique<TPdfNumber>(v));
    return array;
}

void TPdfArray::Add(std::unique_ptr<TPdfObject> item) {
    if (!item)
        throw EPdfInvalidValue("internal error. wrong object.");
    // Unlike the pointer overload, a virtual reference passed here is owned as given rather than
    // copied.
    if (item->ObjectType() == TPdfObjectType::otIndirectObject)
        throw EPdfInvalidValue("internal error. wrong object."); // indirect objects belong to the xref
    items_.push_back(std::move(item));
}

void TPdfArray::Add(TPdfObject* item) {
    if (!item)
        throw EPdfInvalidValue("internal error. wrong object.");
    // The duplicate test runs before the type test, so passing an item this array already owns,
    // even a direct one, returns without change.
    for (const auto& existing : items_)
        if (existing.get() == item)
            return;
    // An indirect or virtual object is never owned here; a fresh reference with its number is
    // appended.
    if (item->ObjectType() == TPdfObjectType::otDirectObject)
        throw EPdfInvalidValue("internal error. wrong object.");
    items_.push_back(ReferenceTo(*item));
}

TPdfObject* TPdfArray::Item(std::size_t index) const {
    // at() throws std::out_of_range for an index at or past Count().
    return Resolve(items_.at(index).get(), ObjectMgr);
}

TPdfName* TPdfArray::FindNameItem(std::string_view value) const {
    // References are resolved first, so a name held by the manager can match; the first match is
    // returned.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (auto* name = dynamic_cast<TPdfName*>(Item(i)); name && name->Value == value)
            return name;
    return nullptr;
}

bool TPdfArray::RemoveNameItem(std::string_view value) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (auto* name = dynamic_cast<TPdfName*>(Item(i)); name && name->Value == value) {
            // Only the first matching item is removed.
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i)); // frees a direct item; a reference
            return true;                                                   // only drops the reference
        }
    }
    return false;
}

// A space follows every item: two numbers write "[1 2 ]", an empty array "[]".
void TPdfArray::WriteValue(TPdfOutput& out) {
    out.Write("[");
    for (auto& item : items_) {
        item->WriteToStream(out);
        out.Write(" ");
    }
    out.Write("]");
}

// ---- TPdfDictionary ----

TPdfDictionaryElement::TPdfDictionaryElement(std::string_view key, std::unique_ptr<TPdfObject> value,
                                             bool isInternal)
    : Key(std::make_unique<TPdfName>(std::string(key))), Value(std::move(value)), IsInternal(isInternal) {
    // A null value throws, so every stored element has a value.
    if (!Value)
        throw EPdfInvalidValue("internal error. wrong object.");
}

std::unique_ptr<TPdfDictionaryElement>
TPdfDictionaryElement::CreateInternal(std::string_view key, std::unique_ptr<TPdfObject> value) {
    return std::make_unique<TPdfDictionaryElement>(key, std::move(value), true);
}

void TPdfDictionary::Append(std::unique_ptr<TPdfDictionaryElement> element) {
    // Removing first keeps each key unique and moves a replaced key to the end: putting A, B, then
    // A again leaves the order B, A.
    Remove(element->KeyText());
    elements_.push_back(std::move(element));
}

void TPdfDictionary::Put(std::string_view key, std::unique_ptr<TPdfObject> value) {
    // A null value passes this test, but the element constructor then throws.
    if (value && value->ObjectType() == TPdfObjectType::otIndirectObject)
        throw EPdfInvalidValue("internal error. wrong object."); // indirect objects belong to the xref
    Append(std::make_unique<TPdfDictionaryElement>(key, std::move(value)));
}

void TPdfDictionary::Put(std::string_view key, TPdfObject* indirect) {
    // Virtual objects are accepted too and referenced again by their number.
    if (!indirect || indirect->ObjectType() == TPdfObjectType::otDirectObject)
        throw EPdfInvalidValue("internal error. wrong object.");
    Append(std::make_unique<TPdfDictionaryElement>(key, ReferenceTo(*indirect)));
}

void TPdfDictionary::PutNumber(std::string_view key, std::int32_t value) {
    Put(key, std::make_unique<TPdfNumber>(value));
}

void TPdfDictionary::PutName(std::string_view key, std::string value) {
    Put(key, std::make_unique<TPdfName>(std::move(value)));
}

// Internal elements are still returned by Find; only WriteValue skips them.
void TPdfDictionary::PutInternal(std::string_view key, std::unique_ptr<TPdfObject> value) {
    if (value && value->ObjectType() == TPdfObjectType::otIndirectObject)
        throw EPdfInvalidValue("internal error. wrong object.");
    Append(TPdfDictionaryElement::CreateInternal(key, std::move(value)));
}

void TPdfDictionary::Remove(std::string_view key) {
    auto it =
        std::find_if(elements_.begin(), elements_.end(), [&](const auto& e) { return e->KeyText() == key; });
    if (it != elements_.end())
        elements_.erase(it);
}

TPdfObject* TPdfDictionary::Find(std::string_view key) const {
    for (const auto& e : elements_)
        if (e->KeyText() == key)
            return Resolve(e->Value.get(), ObjectMgr);
    return nullptr;
}

TPdfNumber* TPdfDictionary::FindNumber(std::string_view key) const {
    // These typed lookups return nullptr both when the key is absent and when the value has
    // another type.
    return dynamic_cast<TPdfNumber*>(Find(key));
}
TPdfText* TPdfDictionary::FindText(std::string_view key) const {
    return dynamic_cast<TPdfText*>(Find(key));
}
TPdfReal* TPdfDictionary::FindReal(std::string_view key) const {
    return dynamic_cast<TPdfReal*>(Find(key));
}
TPdfString* TPdfDictionary::FindString(std::string_view key) const {
    return dynamic_cast<TPdfString*>(Find(key));
}
TPdfName* TPdfDictionary::FindName(std::string_view key) const {
    return dynamic_cast<TPdfName*>(Find(key));
}
TPdfDictionary* TPdfDictionary::FindDictionary(std::string_view key) const {
    return dynamic_cast<TPdfDictionary*>(Find(key));
}
TPdfArray* TPdfDictionary::FindArray(std::string_view key) const {
    return dynamic_cast<TPdfArray*>(Find(key));
}
TPdfBoolean* TPdfDictionary::FindBoolean(std::string_view key) const {
    return dynamic_cast<TPdfBoolean*>(Find(key));
}

// Example with one entry: "<<", CR LF, "/Length 5", CR LF, ">>"; the trailing line ends come from
// the caller.
void TPdfDictionary::WriteValue(TPdfOutput& out) {
    out.Write("<<");
    out.Write(kCrLf);
    for (auto& e : elements_) {
        if (e->IsInternal)
            continue;
        e->Key->WriteValue(out);
        out.Write(" ");
        e->Value->WriteToStream(out);
        out.Write(kCrLf);
    }
    out.Write(">>");
}

// The empty text is returned for a null dictionary, for a missing /Type, and for a /Type that is
// not a name.
std::string TypeNameOf(const TPdfDictionary* dictionary) {
    if (!dictionary)
        return {};
    const TPdfName* name = dictionary->FindName("Type");
    return name ? name->Value : std::string();
}

// ---- TPdfStream ----

TPdfStream::TPdfStream(TPdfObjectMgr* objectMgr) : Attributes(std::make_unique<TPdfDictionary>(objectMgr)) {
    // Placeholders that WriteValue later fixes up.
    Attributes->PutNumber("Length", 0);
    Attributes->Put("Filter", std::make_unique<TPdfArray>(objectMgr));
}

void TPdfStream::WriteValue(TPdfOutput& out) {
    const std::string_view bytes = Bytes();
    // Length is held as a 32-bit TPdfNumber, so larger data cannot be described.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        throw EPdfInvalidOperation("WriteValue --stream too large.");
    // Length must be set before Attributes is written; if it was removed or replaced by another
    // type, Put replaces it.
    if (TPdfNumber* length = Attributes->FindNumber("Length"))
        length->Value = static_cast<std::int32_t>(bytes.size());
    else
        Attributes->PutNumber("Length", static_cast<std::int32_t>(bytes.size()));
    // Any FlateDecode name is dropped, so the written dictionary never lists that filter for these
    // bytes.
    if (TPdfArray* filter = Attributes->FindArray("Filter"))
        filter->RemoveNameItem("FlateDecode");
    Attributes->WriteValue(out);
    out.Write("\r\nstream\r\n");
    out.WriteShared(bytes);
    out.Write("\nendstream");
}

} // namespace fluvora::pdf
