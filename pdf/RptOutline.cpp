/*
 * Wraps PDF outline entries and keeps UTF-8 titles, owned child wrappers and destinations in step
 * with the PDF data.
 */
#include "pdf/RptOutline.h"

#include "pdf/PdfText.h"

namespace fluvora::pdf {

TRptOutlineEntry* TRptOutlineEntry::AddChild() {
    children_.push_back(std::make_unique<TRptOutlineEntry>(data_->AddChild()));
    return children_.back().get();
}

void TRptOutlineEntry::SetTitle(const std::string& utf8) {
    title_ = utf8;
    data_->Title = Utf8ToPdfTextString(utf8);
}

void TRptOutlineEntry::SetDest(TRptDestination* dest) {
    // A destination from another PDF document is refused; nullptr clears it.
    if (dest && dest->Data()->OwnerDoc != data_->OwnerDoc)
        throw EPdfError("SetDest --internal docs are not equal.");
    dest_ = dest;
    data_->Dest = dest ? dest->Data() : nullptr;
}

} // namespace fluvora::pdf
