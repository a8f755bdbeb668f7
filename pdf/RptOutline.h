#pragma once
#include "pdf/PdfOutlines.h"

#include <memory>
#include <string>
#include <vector>

namespace fluvora::pdf {

// A destination in top-down coordinates: top and bottom are measured from the page's top edge.
class TRptDestination {
public:
    explicit TRptDestination(TPdfDestination* data) : data_(data) {}
    TPdfDestination* Data() const { return data_; }

    TPdfDestinationType DestinationType() const { return data_->DestinationType; }
    void SetDestinationType(TPdfDestinationType value) { data_->DestinationType = value; }
    float Zoom() const { return data_->Zoom(); }
    void SetZoom(float value) { data_->SetZoom(value); }
    int Left() const { return data_->GetElement(0); }
    void SetLeft(int value) { data_->SetElement(0, value); }
    int Right() const { return data_->GetElement(2); }
    void SetRight(int value) { data_->SetElement(2, value); }
    int Top() const { return data_->GetPageHeight() - data_->GetElement(1); }
    void SetTop(int value) { data_->SetElement(1, data_->GetPageHeight() - value); }
    int Bottom() const { return data_->GetPageHeight() - data_->GetElement(3); }
    void SetBottom(int value) { data_->SetElement(3, data_->GetPageHeight() - value); }

private:
    TPdfDestination* data_;
};

// An outline item; its children's wrappers belong to it.
class TRptOutlineEntry {
public:
    explicit TRptOutlineEntry(TPdfOutlineEntry* data) : data_(data) {}
    virtual ~TRptOutlineEntry() = default;
    TPdfOutlineEntry* Data() const { return data_; }

    TRptOutlineEntry* AddChild();
    // Title in UTF-8; the file holds it as WinAnsi.
    void SetTitle(const std::string& utf8);
    const std::string& Title() const { return title_; }
    bool Opened() const { return data_->Opened; }
    void SetOpened(bool value) { data_->Opened = value; }
    TRptDestination* Dest() const { return dest_; }
    // A destination of another document raises "SetDest --internal docs are not equal.".
    void SetDest(TRptDestination* dest);

private:
    TPdfOutlineEntry* data_;
    std::string title_;
    TRptDestination* dest_ = nullptr;
    std::vector<std::unique_ptr<TRptOutlineEntry>> children_;
};

class TRptOutlineRoot final : public TRptOutlineEntry {
public:
    explicit TRptOutlineRoot(TPdfOutlineRoot* data) : TRptOutlineEntry(data) {}
};

} // namespace fluvora::pdf
