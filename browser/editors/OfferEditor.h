#pragma once
#include "browser/editors/OfferNames.h"
#include "browser/editors/TpOffers.h"
#include "common/qt/EditorBase.h"

namespace fluvora {

// Kind 12: the offer header. A new offer is named after its customer and date until the user types a
// name; it freezes the current currency, decimals and rate. Its save writes nothing for a customer or
// vendor another copy deleted after it was chosen; that list then offers the others to choose from.
class TOfferEditor : public TEditorBase {
public:
    TOfferEditor(TpOffers& page, EditorHost& host);

    void FillForAdd() override;
    void FillForEdit(std::int32_t id) override;
    void SetButtonsAfterOpen(TProgramMode mode) override;
    QWidget* FocusAfterAdd() override;
    QWidget* FocusAfterEdit() override;
    SaveResult Save() override;
    QString TreeCaption() const override;

    // Events of the page.
    void cbOCustomerChange();
    void eOGivenChange();
    void eONameChange();
    // Backspace and Delete clear the vendor.
    void cbOVendorKeyDown(int key);

private:
    // After a save refused for a customer or vendor (`kind`) another copy deleted.
    void ChooseAnotherParty(TDataTable kind);
    OfferNameRule NameRule();
    QString Today();
    void WriteAutomaticName();
    TpOffers& p_;
};

} // namespace fluvora
