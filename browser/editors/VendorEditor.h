#pragma once
#include "browser/editors/TpVendors.h"
#include "common/qt/EditorBase.h"

namespace fluvora {

// Kind 2: vendors. Saving one as the default takes the mark from every other vendor.
class TVendorEditor : public TEditorBase {
public:
    TVendorEditor(TpVendors& page, EditorHost& host);

    void FillForAdd() override;
    void FillForEdit(std::int32_t id) override;
    SaveResult Save() override;

private:
    TpVendors& p_;
};

} // namespace fluvora
