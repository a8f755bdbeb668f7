/*
 * Customer page editor. Each of the seven text fields is bound to the change tracking; an add
 * clears them and an edit loads them through LoadCustomer. A save writes the record through
 * WriteRecord, with an INSERT built for the key it supplies or an UPDATE of the edited id. The
 * name is required and becomes read-only once any offer refers to the customer.
 */
#include "browser/editors/CustomerEditor.h"

#include "browser/editors/CustomerRecord.h"
#include "common/db/Datasets.h"

namespace fluvora {

TCustomerEditor::TCustomerEditor(TpCustomers& page, EditorHost& host)
    : TEditorBase(dtCustomers, page, host), p_(page) {
    for (QLineEdit* e :
         {p_.eCName, p_.eCTelephone, p_.eCEMail, p_.eCPostcode, p_.eCCity, p_.eCStreet, p_.eCNote})
        BindFieldChange(e);
}

void TCustomerEditor::FillForAdd() {
    for (QLineEdit* e :
         {p_.eCName, p_.eCTelephone, p_.eCEMail, p_.eCPostcode, p_.eCCity, p_.eCStreet, p_.eCNote})
        e->clear();
    // A previous edit may have disabled the name, and a new customer has no offers.
    p_.eCName->setEnabled(true);
}

void TCustomerEditor::FillForEdit(std::int32_t id) {
    Datasets& d = Ctx().datasets;
    const CustomerFields c = LoadCustomer(d.dsCom, id);
    SetText(p_.eCName, c.nev);
    SetText(p_.eCTelephone, c.telefon);
    SetText(p_.eCEMail, c.email);
    SetText(p_.eCPostcode, c.iranyitoszam);
    SetText(p_.eCCity, c.telepules);
    SetText(p_.eCStreet, c.utca);
    SetText(p_.eCNote, c.megjegyzes);
    // Offers print the customer's name: once there is one, the name cannot change.
    p_.eCName->setEnabled(CountCustomerOffers(d.dsWrk, id) == 0);
    RememberLoaded("vevok", id);
}

QWidget* TCustomerEditor::FocusAfterEdit() {
    // Focus goes to the first field the user can type in.
    return p_.eCName->isEnabled() ? static_cast<QWidget*>(p_.eCName) : p_.eCTelephone;
}

SaveResult TCustomerEditor::Save() {
    if (!Filled(p_.eCName, p_.lCName))
        return {};
    const CustomerFields c{Text(p_.eCName), Text(p_.eCTelephone), Text(p_.eCEMail), Text(p_.eCPostcode),
                           Text(p_.eCCity), Text(p_.eCStreet),    Text(p_.eCNote)};
    Dataset& ds = Ctx().datasets.dsCom;
    const bool adding = Adding();
    // The update text is built only for an edit; adding passes an empty one, and the insert is
    // built from the key WriteRecord supplies.
    return WriteRecord(
        ds, [&](std::int32_t key) { return CustomerInsertSql(key, c); },
        adding ? "" : CustomerUpdateSql(c, EditedId()));
}

} // namespace fluvora
