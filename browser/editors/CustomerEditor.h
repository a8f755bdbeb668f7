#pragma once
#include "browser/editors/TpCustomers.h"
#include "common/qt/EditorBase.h"

namespace fluvora {

// Kind 1: customers. A customer's name is fixed once an offer refers to it.
class TCustomerEditor : public TEditorBase {
public:
    TCustomerEditor(TpCustomers& page, EditorHost& host);

    void FillForAdd() override;
    void FillForEdit(std::int32_t id) override;
    QWidget* FocusAfterEdit() override;
    SaveResult Save() override;

private:
    TpCustomers& p_;
};

} // namespace fluvora
