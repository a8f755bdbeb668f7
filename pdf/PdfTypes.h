#pragma once
#include "pdf/PdfErrors.h"
#include "pdf/PdfOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora::pdf {

enum class TPdfObjectType : std::uint8_t { otDirectObject = 0, otIndirectObject = 1, otVirtualObject = 2 };

class TPdfObject;

// Numbers indirect objects, owns them, and finds them again by number.
class TPdfObjectMgr {
public:
    virtual ~TPdfObjectMgr() = default;
    // Takes a direct object, numbers it and keeps it; returns the object.
    virtual TPdfObject* AddObject(std::unique_ptr<TPdfObject> object) = 0;
    virtual TPdfObject* GetObject(std::int32_t objectNumber) const = 0;

    template <class T>
    T* Add(std::unique_ptr<T> object) {
        T* raw = object.get();
        AddObject(std::move(object));
        return raw;
    }
};

// Base of every PDF value.
class TPdfObject {
public:
    TPdfObject() = default;
    virtual ~TPdfObject() = default;
    TPdfObject(const TPdfObject&) = delete;
    TPdfObject& operator=(const TPdfObject&) = delete;

    TPdfObjectType ObjectType() const { return objectType_; }
    std::int32_t ObjectNumber() const { return objectNumber_; }
    std::int32_t GenerationNumber() const { return generationNumber_; }
    // A number above 0 makes the object indirect, any other direct.
    void SetObjectNumber(std::int32_t number);

    // A direct object writes its value; an indirect or virtual one "n g R".
    void WriteToStream(TPdfOutput& out);
    // "n g obj" CR LF value CR LF "endobj" CR LF; only for an indirect object.
    void WriteIndirect(TPdfOutput& out);
    virtual void WriteValue(TPdfOutput& out);

protected:
    TPdfObjectType objectType_ = TPdfObjectType::otDirectObject;
    std::int32_t objectNumber_ = -1;
    std::int32_t generationNumber_ = 0;
};

// A reference to an indirect object by its number; only CreateVirtual makes one.
class TPdfVirtualObject final : public TPdfObject {
public:
    static std::unique_ptr<TPdfVirtualObject> CreateVirtual(std::int32_t objectNumber);

private:
    TPdfVirtualObject() = default;
};

class TPdfNull final : public TPdfObject {
public:
    void WriteValue(TPdfOutput& out) override;
};

class TPdfBoolean final : public TPdfObject {
public:
    explicit TPdfBoolean(bool value = false) : Value(value) {}
    void WriteValue(TPdfOutput& out) override;
    bool Value;
};

class TPdfNumber final : public TPdfObject {
public:
    explicit TPdfNumber(std::int32_t value = 0) : Value(value) {}
    void WriteValue(TPdfOutput& out) override;
    std::int32_t Value;
};

class TPdfReal final : public TPdfObject {
public:
    explicit TPdfReal(double value = 0.0) : Value(value) {}
    void WriteValue(TPdfOutput& out) override;
    double Value;
};

class TPdfString final : public TPdfObject {
public:
    explicit TPdfString(std::string value = {}) : Value(std::move(value)) {}
    void WriteValue(TPdfOutput& out) override;
    std::string Value;
};

// A text string (document information); its bytes are WinAnsi.
class TPdfText final : public TPdfObject {
public:
    explicit TPdfText(std::string value = {}) : Value(std::move(value)) {}
    void WriteValue(TPdfOutput& out) override;
    std::string Value;
};

// A name, held without its leading slash.
class TPdfName final : public TPdfObject {
public:
    explicit TPdfName(std::string value = {}) : Value(std::move(value)) {}
    void WriteValue(TPdfOutput& out) override;
    std::string Value;
};

class TPdfArray final : public TPdfObject {
public:
    explicit TPdfArray(TPdfObjectMgr* objectMgr = nullptr) : ObjectMgr(objectMgr) {}
    static std::unique_ptr<TPdfArray> CreateNumberArray(TPdfObjectMgr* objectMgr,
                                                        const std::vector<std::int32_t>& values);

    // Appends a direct item (owned from now on); an indirect or virtual item becomes a reference.
    void Add(std::unique_ptr<TPdfObject> item);
    // An item that is already in the array is not added again; an indirect or virtual item is appended
    // as a new reference. A direct object not held by this array cannot be added by pointer.
    void Add(TPdfObject* item);
    // The item at index (0-based); a reference is resolved through ObjectMgr (nullptr without one).
    TPdfObject* Item(std::size_t index) const;
    std::size_t Count() const { return items_.size(); }
    TPdfName* FindNameItem(std::string_view value) const;
    bool RemoveNameItem(std::string_view value);

    void WriteValue(TPdfOutput& out) override;
    TPdfObjectMgr* ObjectMgr;

private:
    std::vector<std::unique_ptr<TPdfObject>> items_;
};

class TPdfDictionaryElement {
public:
    TPdfDictionaryElement(std::string_view key, std::unique_ptr<TPdfObject> value, bool isInternal = false);
    static std::unique_ptr<TPdfDictionaryElement> CreateInternal(std::string_view key,
                                                                 std::unique_ptr<TPdfObject> value);
    const std::string& KeyText() const { return Key->Value; }

    std::unique_ptr<TPdfName> Key;
    std::unique_ptr<TPdfObject> Value;
    bool IsInternal;
};

class TPdfArray;
class TPdfBoolean;

class TPdfDictionary : public TPdfObject {
public:
    explicit TPdfDictionary(TPdfObjectMgr* objectMgr = nullptr) : ObjectMgr(objectMgr) {}

    // Removes the key, then appends it with the value. A direct value is owned from now on; an
    // indirect one (given by pointer) is stored as a reference.
    void Put(std::string_view key, std::unique_ptr<TPdfObject> value);
    void Put(std::string_view key, TPdfObject* indirect);
    void PutNumber(std::string_view key, std::int32_t value);
    void PutName(std::string_view key, std::string value);
    // Like Put, but the element is never written.
    void PutInternal(std::string_view key, std::unique_ptr<TPdfObject> value);
    void Remove(std::string_view key);

    // The value under the key, a reference resolved through ObjectMgr; nullptr when absent.
    TPdfObject* Find(std::string_view key) const;
    TPdfNumber* FindNumber(std::string_view key) const;
    TPdfText* FindText(std::string_view key) const;
    TPdfReal* FindReal(std::string_view key) const;
    TPdfString* FindString(std::string_view key) const;
    TPdfName* FindName(std::string_view key) const;
    TPdfDictionary* FindDictionary(std::string_view key) const;
    TPdfArray* FindArray(std::string_view key) const;
    TPdfBoolean* FindBoolean(std::string_view key) const;

    const TPdfDictionaryElement& Element(std::size_t index) const { return *elements_[index]; }
    std::size_t Count() const { return elements_.size(); }

    void WriteValue(TPdfOutput& out) override;
    TPdfObjectMgr* ObjectMgr;

private:
    void Append(std::unique_ptr<TPdfDictionaryElement> element);
    std::vector<std::unique_ptr<TPdfDictionaryElement>> elements_;
};

// The value of the dictionary's /Type name, or the empty text.
std::string TypeNameOf(const TPdfDictionary* dictionary);

class TPdfStream : public TPdfObject {
public:
    explicit TPdfStream(TPdfObjectMgr* objectMgr = nullptr);
    void WriteValue(TPdfOutput& out) override;
    // The stream's bytes: SharedData when set, otherwise Data.
    std::string_view Bytes() const {
        return SharedData ? std::string_view(*SharedData) : std::string_view(Data);
    }

    std::unique_ptr<TPdfDictionary> Attributes;
    std::string Data;
    // Bytes held elsewhere and never changed (a JPEG picture's file), written instead of Data.
    std::shared_ptr<const std::string> SharedData;
};

// Bytes written exactly as held (a prepared token such as a hex string).
class TPdfBinary final : public TPdfObject {
public:
    explicit TPdfBinary(std::string data = {}) : Data(std::move(data)) {}
    void WriteValue(TPdfOutput& out) override;
    std::string Data;
};

class TPdfXObject : public TPdfStream {
public:
    using TPdfStream::TPdfStream;
};

class TPdfImage final : public TPdfXObject {
public:
    using TPdfXObject::TPdfXObject;
};

class TPdfOutlines final : public TPdfDictionary {
public:
    using TPdfDictionary::TPdfDictionary;
};

// Writes the bytes of the text; nothing for the empty text.
void PdfWriteString(std::string_view text, TPdfOutput& out);

// Rectangle in page coordinates (origin lower left, so Top is the larger vertical value).
struct TPdfRect {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

} // namespace fluvora::pdf
