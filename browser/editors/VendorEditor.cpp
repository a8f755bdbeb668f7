/*
 * Connects the vendor page to the vendor record: fields are filled from LoadVendor, and Save
 * gathers them into VendorFields for SaveVendor. FillForEdit records the loaded row's version, and
 * Save passes it back through Loaded() so that a row changed by another copy is refused.
 */
#include "browser/editors/VendorEditor.h"

#include "browser/editors/VendorRecord.h"
#include "common/db/Datasets.h"

namespace fluvora {

TVendorEditor::TVendorEditor(TpVendors& page, EditorHost& host)
    : TEditorBase(dtVendors, page, host), p_(page) {
    for (QLineEdit* e :
         {p_.eVName1, p_.eVName2, p_.eVAddress, p_.eVTelFax, p_.eVEMail, p_.eVHomepage, p_.eVOrderValid})
        BindFieldChange(e);
    BindFieldChange(p_.cbVDefaultVendor);
}

void TVendorEditor::FillForAdd() {
    // The default box keeps the state it last had.
    for (QLineEdit* e :
         {p_.eVName1, p_.eVName2, p_.eVAddress, p_.eVTelFax, p_.eVEMail, p_.eVHomepage, p_.eVOrderValid})
        e->clear();
}

void TVendorEditor::FillForEdit(std::int32_t id) {
    const VendorFields v = LoadVendor(Ctx().datasets.dsCom, id);
    SetText(p_.eVName1, v.nev);
    SetText(p_.eVName2, v.nev2);
    SetText(p_.eVAddress, v.cim);
    SetText(p_.eVTelFax, v.telefonfax);
    SetText(p_.eVEMail, v.email);
    SetText(p_.eVHomepage, v.honlap);
    SetText(p_.eVOrderValid, v.ajanlatErv);
    p_.cbVDefaultVendor->setChecked(v.alapert);
    RememberLoaded("eladok", id);
}

SaveResult TVendorEditor::Save() {
    // Without a name nothing is written and an empty SaveResult is returned.
    if (!Filled(p_.eVName1, p_.lVName1))
        return {};
    // The braces follow VendorFields' member order, ending with ajanlatErv and then the default
    // flag.
    const VendorFields v{
        Text(p_.eVName1), Text(p_.eVName2),    Text(p_.eVAddress),    Text(p_.eVTelFax),
        Text(p_.eVEMail), Text(p_.eVHomepage), Text(p_.eVOrderValid), p_.cbVDefaultVendor->isChecked()};
    Dataset& ds = Ctx().datasets.dsCom;
    const bool adding = Adding();
    std::int32_t key = 0;
    // A write that WriteGuarded reports as failed returns an empty result; otherwise key is the
    // new key when adding and 0 after an update.
    if (!WriteGuarded([&] { key = SaveVendor(ds, v, adding, EditedId(), Loaded()); }))
        return {};
    return Saved(key);
}

} // namespace fluvora
