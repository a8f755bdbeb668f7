#pragma once
#include "pdf/PdfXref.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace fluvora::pdf {

class TPdfDoc;

enum class TPdfDestinationType { dtXYZ, dtFit, dtFitH, dtFitV, dtFitR, dtFitB, dtFitBH, dtFitBV };
enum class TPdfAnnotationSubType { asTextNotes, asLink };

constexpr float kPdfMaxZoom = 10.0f;

// A page and a view of it.
class TPdfDestination {
public:
    explicit TPdfDestination(TPdfDoc* doc);
    virtual ~TPdfDestination() = default;

    std::int32_t GetElement(std::size_t index) const { return values_.at(index); }
    // A negative value is stored as -1.
    void SetElement(std::size_t index, std::int32_t value);
    float Zoom() const { return zoom_; }
    void SetZoom(float value);
    int GetPageWidth() const;
    int GetPageHeight() const;
    // [page /Type operands...] as a new array.
    std::unique_ptr<TPdfArray> GetValue() const;

    TPdfDoc* OwnerDoc;
    TPdfDictionary* Page;
    TPdfDestinationType DestinationType = TPdfDestinationType::dtXYZ;
    std::unique_ptr<TPdfObject> Reference;

private:
    std::array<std::int32_t, 4> values_{0, 0, 0, 0};
    float zoom_ = 1.0f;
};

class TPdfOutlineEntry : public TPdfDictionaryWrapper {
public:
    // A new item under the parent (which must exist): a numbered dictionary kept in the document.
    static TPdfOutlineEntry* CreateEntry(TPdfOutlineEntry* parent);
    // Counts one more descendant in this item and every ancestor, then links a new last child.
    TPdfOutlineEntry* AddChild();
    // Puts the item's keys and recurses into its first child and next sibling.
    virtual void Save();

    TPdfOutlineEntry* Parent() const { return parent_; }
    TPdfOutlineEntry* Next() const { return next_; }
    TPdfOutlineEntry* Prev() const { return prev_; }
    TPdfOutlineEntry* First() const { return first_; }
    TPdfOutlineEntry* Last() const { return last_; }
    std::int32_t Count() const { return count_; }

    TPdfDestination* Dest = nullptr;
    TPdfDoc* OwnerDoc = nullptr;
    std::string Title; // WinAnsi bytes
    bool Opened = false;
    std::unique_ptr<TPdfObject> Reference;

protected:
    void PutLinks();
    void SaveChildren();
    TPdfOutlineEntry* parent_ = nullptr;
    TPdfOutlineEntry* next_ = nullptr;
    TPdfOutlineEntry* prev_ = nullptr;
    TPdfOutlineEntry* first_ = nullptr;
    TPdfOutlineEntry* last_ = nullptr;
    std::int32_t count_ = 0;
};

class TPdfOutlineRoot final : public TPdfOutlineEntry {
public:
    // Opened, count 0, a numbered /Type /Outlines dictionary kept in the document.
    static TPdfOutlineRoot* CreateOutlineRoot(TPdfDoc* doc);
    void Save() override;
};

} // namespace fluvora::pdf
