/*
 * Builds a PDF document's outline tree and the destinations its items point to. A destination
 * takes the canvas's current page when it is constructed and turns its four stored values and zoom
 * into a fresh destination array each time it is asked. Outline items are numbered dictionaries
 * kept in the document's cross-reference table. The document owns the items, and the items link to
 * each other through plain pointers. AddChild keeps the parent, sibling and first/last links and
 * the descendant counts up to date, and Save writes them into the dictionaries and then recurses
 * into the children. The root is built separately and writes only its count and its first and last
 * child.
 */
#include "pdf/PdfOutlines.h"

#include "pdf/PdfDoc.h"

#include <array>

namespace fluvora::pdf {

namespace {
// Indexed by the numeric value of TPdfDestinationType, so the order must follow the enum: dtXYZ
// (0) gives "XYZ" and dtFitBV (7) gives "FitBV".
constexpr std::array<const char*, 8> kDestinationNames = {"XYZ",  "Fit",  "FitH",  "FitV",
                                                          "FitR", "FitB", "FitBH", "FitBV"};
} // namespace

// ---- TPdfDestination ----

TPdfDestination::TPdfDestination(TPdfDoc* doc) : OwnerDoc(doc) {
    // The page is fixed here, at construction, so a destination points to whatever page the canvas
    // holds at that moment, not to a page chosen later.
    if (!doc || !doc->HasDoc())
        throw EPdfInvalidOperation("TPdfDestination --cannot destination object.");
    Page = doc->GetCanvas()->GetPage();
}

void TPdfDestination::SetElement(std::size_t index, std::int32_t value) {
    // The four slots are read by GetValue as left, top, right and bottom. at() throws
    // std::out_of_range for index 4 or higher, and -5 is kept the same as -1.
    values_.at(index) = value < 0 ? -1 : value;
}

// Both bounds are inclusive, so 0 and kPdfMaxZoom itself are accepted.
void TPdfDestination::SetZoom(float value) {
    if (value < 0)
        throw EPdfInvalidValue("Zoom property cannot set to under 0.");
    if (value > kPdfMaxZoom)
        throw EPdfInvalidValue("Zoom property cannot set to over 10.");
    zoom_ = value;
}

int TPdfDestination::GetPageWidth() const {
    // Item 2 of the MediaBox is used as the width. The document default is used when there is no
    // page or MediaBox, when the box has fewer than three items, or when that item is not a
    // TPdfNumber.
    const TPdfArray* box = Page ? Page->FindArray("MediaBox") : nullptr;
    const auto* n = box && box->Count() > 2 ? dynamic_cast<const TPdfNumber*>(box->Item(2)) : nullptr;
    return n ? n->Value : OwnerDoc->DefaultPageWidth;
}

int TPdfDestination::GetPageHeight() const {
    // Same as the width, but with item 3, which needs at least four items in the box.
    const TPdfArray* box = Page ? Page->FindArray("MediaBox") : nullptr;
    const auto* n = box && box->Count() > 3 ? dynamic_cast<const TPdfNumber*>(box->Item(3)) : nullptr;
    return n ? n->Value : OwnerDoc->DefaultPageHeight;
}

std::unique_ptr<TPdfArray> TPdfDestination::GetValue() const {
    // Each call builds a new array, so a changed page, type or value shows up the next time Save
    // runs.
    auto array = std::make_unique<TPdfArray>(OwnerDoc->Xref());
    array->Add(static_cast<TPdfObject*>(Page));
    array->Add(std::make_unique<TPdfName>(kDestinationNames[static_cast<std::size_t>(DestinationType)]));
    auto position = [&](std::int32_t v) -> std::unique_ptr<TPdfObject> {
        // A stored -1 is written as the number -1 here, but the corner lambda below writes it as
        // null.
        if (v >= -100)
            return std::make_unique<TPdfNumber>(v);
        return std::make_unique<TPdfNull>();
    };
    auto corner = [&](std::int32_t v) -> std::unique_ptr<TPdfObject> {
        if (v >= 0)
            return std::make_unique<TPdfNumber>(v);
        return std::make_unique<TPdfNull>();
    };
    const std::int32_t left = values_[0], top = values_[1], right = values_[2], bottom = values_[3];
    switch (DestinationType) {
    case TPdfDestinationType::dtXYZ:
        array->Add(position(left));
        array->Add(position(top));
        // With the defaults (values 0, zoom 1.0) this gives [page /XYZ 0 0 1].
        array->Add(std::make_unique<TPdfReal>(zoom_ < 0 ? 0.0 : static_cast<double>(zoom_)));
        break;
    case TPdfDestinationType::dtFitH:
    case TPdfDestinationType::dtFitBH:
        array->Add(position(top));
        break;
    case TPdfDestinationType::dtFitV:
    case TPdfDestinationType::dtFitBV:
        array->Add(position(left));
        break;
    case TPdfDestinationType::dtFitR:
        // Operands go left, bottom, right, top. For example, left 10, bottom 20, right 300 and top
        // -1 give [page /FitR 10 20 300 null].
        array->Add(position(left));
        array->Add(position(bottom));
        array->Add(corner(right));
        array->Add(corner(top));
        break;
    // Fit and FitB take no operands beyond the page and the name.
    case TPdfDestinationType::dtFit:
    case TPdfDestinationType::dtFitB:
        break;
    }
    return array;
}

// ---- TPdfOutlineEntry ----

TPdfOutlineEntry* TPdfOutlineEntry::CreateEntry(TPdfOutlineEntry* parent) {
    // The new item's dictionary is added to the parent's document, and ownership passes to that
    // document through Own. The parent's sibling links are not touched here; AddChild sets them.
    if (!parent)
        throw EPdfError("CreateEntry --invalid parent.");
    auto entry = std::make_unique<TPdfOutlineEntry>();
    entry->parent_ = parent;
    entry->OwnerDoc = parent->OwnerDoc;
    entry->SetData(entry->OwnerDoc->Xref()->Add(std::make_unique<TPdfDictionary>(entry->OwnerDoc->Xref())));
    return entry->OwnerDoc->Own(std::move(entry));
}

TPdfOutlineEntry* TPdfOutlineEntry::AddChild() {
    // Every ancestor gains one, so each count_ is the total number of descendants. For example,
    // adding a child under B in root→A→B raises B, A and the root by one each.
    for (TPdfOutlineEntry* e = this; e; e = e->parent_)
        ++e->count_;
    TPdfOutlineEntry* child = CreateEntry(this);
    // The new child is appended at the end. The old last child gets it as next, and the child gets
    // the old last child as prev.
    if (last_) {
        child->prev_ = last_;
        last_->next_ = child;
    } else {
        first_ = child;
    }
    last_ = child;
    return child;
}

void TPdfOutlineEntry::PutLinks() {
    // A closed item writes its count negated, so a closed item with 3 descendants writes -3. The
    // root is created Opened, so it writes a positive total.
    Data->PutNumber("Count", Opened ? count_ : -count_);
}

// Keys are put before the children are saved, and each Save builds a new destination array for
// /Dest.
void TPdfOutlineEntry::Save() {
    PutLinks();
    Data->Put("Title", std::make_unique<TPdfText>(Title));
    if (Dest)
        Data->Put("Dest", Dest->GetValue());
    // Every item names its parent: readers walk up the tree through it.
    if (parent_)
        Data->Put("Parent", static_cast<TPdfObject*>(parent_->Data));
    // First and Last are written only when the item has children. An item without children leaves
    // both out.
    if (first_) {
        Data->Put("First", static_cast<TPdfObject*>(first_->Data));
        Data->Put("Last", static_cast<TPdfObject*>(last_->Data));
    }
    if (prev_)
        Data->Put("Prev", static_cast<TPdfObject*>(prev_->Data));
    if (next_)
        Data->Put("Next", static_cast<TPdfObject*>(next_->Data));
    SaveChildren();
}

void TPdfOutlineEntry::SaveChildren() {
    // Siblings in a loop, children by recursion: the depth is the tree's, not the number of items.
    for (TPdfOutlineEntry* child = first_; child; child = child->next_)
        child->Save();
}

// The root is not made through CreateEntry, so it has no parent. Its dictionary is a TPdfOutlines
// object marked /Type /Outlines.
TPdfOutlineRoot* TPdfOutlineRoot::CreateOutlineRoot(TPdfDoc* doc) {
    auto root = std::make_unique<TPdfOutlineRoot>();
    root->OwnerDoc = doc;
    root->Opened = true;
    auto* dict = doc->Xref()->Add(std::make_unique<TPdfOutlines>(doc->Xref()));
    dict->PutName("Type", "Outlines");
    root->SetData(dict);
    return doc->Own(std::move(root));
}

// The root writes no Title, Dest, Parent, Prev or Next keys, only Count, First and Last.
void TPdfOutlineRoot::Save() {
    PutLinks();
    if (first_) {
        Data->Put("First", static_cast<TPdfObject*>(first_->Data));
        Data->Put("Last", static_cast<TPdfObject*>(last_->Data));
    }
    SaveChildren();
}

} // namespace fluvora::pdf
