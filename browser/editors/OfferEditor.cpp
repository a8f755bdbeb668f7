#include "browser/editors/OfferEditor.h"
#include "common/qt/CommonText.h"

#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/OfferRecord.h"
#include "common/db/RecordExistence.h"
#include "common/qt/DateTexts.h"
#include "common/qt/FieldTexts.h"
#include "common/qt/Holders.h"
#include "common/qt/ListFillers.h"
#include "common/qt/UiServices.h"
#include "common/state/QuickOfferView.h"

#include <QKeyEvent>

namespace fluvora {

namespace {

// Passes Backspace and Delete on the vendor list to the editor; the key is not consumed.
class VendorKeyFilter : public QObject {
public:
    VendorKeyFilter(QObject* parent, TOfferEditor& editor) : QObject(parent), editor_(editor) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            editor_.cbOVendorKeyDown(static_cast<QKeyEvent*>(event)->key());
        return QObject::eventFilter(watched, event);
    }

private:
    TOfferEditor& editor_;
};

void SelectHolder(QComboBox* list, std::int32_t id) {
    list->setCurrentIndex(IndexOfIntHolderValue(list, id));
}

} // namespace

TOfferEditor::TOfferEditor(TpOffers& page, EditorHost& host) : TEditorBase(dtOffers, page, host), p_(page) {
    QObject::connect(p_.eOName, &QLineEdit::textChanged, Receiver(), [this] { eONameChange(); });
    BindFieldChange(p_.cbOVendor);
    p_.cbOVendor->installEventFilter(new VendorKeyFilter(Receiver(), *this));
    QObject::connect(p_.cbOCustomer, &QComboBox::activated, Receiver(), [this] { cbOCustomerChange(); });
    QObject::connect(p_.eOGiven, &QLineEdit::textChanged, Receiver(), [this] { eOGivenChange(); });
    // Validity and notes count as changes too, so editing only them can be saved and is asked about.
    BindFieldChange(p_.eOValid);
    BindFieldChange(p_.mONotes);
}

OfferNameRule TOfferEditor::NameRule() {
    ProgramState& s = Ctx().state;
    return OfferNameRule(s.OfferNameTyped, s.OfferNameGuardOpen);
}

QString TOfferEditor::Today() {
    return ShortDateText(Ctx().ui.now().date());
}

void TOfferEditor::WriteAutomaticName() {
    const auto name = NameRule().NameAfterChange(EditorOpen(), p_.cbOCustomer->currentText().toStdString(),
                                                 Text(p_.eOGiven));
    if (name)
        NameRule().WriteAutomatic([&] { SetText(p_.eOName, *name); });
}

void TOfferEditor::cbOCustomerChange() {
    WriteAutomaticName();
    Host().SetEditorsModified(Ctx().state.CurrentTableKind);
}

void TOfferEditor::eOGivenChange() {
    WriteAutomaticName();
    Host().SetEditorsModified(Ctx().state.CurrentTableKind);
}

void TOfferEditor::eONameChange() {
    if (!NameRule().NameEdited(EditorOpen()))
        return;
    Host().SetEditorsModified(Ctx().state.CurrentTableKind);
}

void TOfferEditor::cbOVendorKeyDown(int key) {
    if (key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return;
    Host().SetEditorsModified(Ctx().state.CurrentTableKind);
    p_.cbOVendor->setCurrentIndex(-1);
}

void TOfferEditor::FillForAdd() {
    Session& ctx = Ctx();
    FillLookupList(ctx.datasets.dsWrk, "eladok", "nev", p_.cbOVendor);
    FillLookupList(ctx.datasets.dsWrk, "vevok", "nev", p_.cbOCustomer);
    const bool quick = QuickOfferView(ctx.state).QuickMode();
    if (quick) {
        // The vendor and customer of the quick chimney, fixed for this offer.
        if (QuickOfferView(ctx.state).QuickVendorId() != -1)
            SelectHolder(p_.cbOVendor, QuickOfferView(ctx.state).QuickVendorId());
        if (QuickOfferView(ctx.state).QuickCustomerId() != -1)
            SelectHolder(p_.cbOCustomer, QuickOfferView(ctx.state).QuickCustomerId());
    } else {
        p_.cbOVendor->setCurrentIndex(-1);
        p_.cbOCustomer->setCurrentIndex(-1);
    }
    p_.cbOVendor->setEnabled(!quick);
    p_.cbOCustomer->setEnabled(!quick);

    const QString today = Today();
    NameRule().WriteAutomatic([&] {
        SetText(p_.eOName, OfferNameOf(p_.cbOCustomer->currentText().toStdString(), today.toStdString()));
    });
    p_.eOGiven->setText(today);
    p_.eOValid->setText(CommonText("scapoffervaliddefault"));
    // Outside stock-order mode the notes keep what the last offer showed.
    if (ctx.app.settings.StorageOrderMode)
        p_.mONotes->setPlainText(CommonText("scapoffernotesdefault"));
    NameRule().StartAdd();
}

void TOfferEditor::FillForEdit(std::int32_t id) {
    Session& ctx = Ctx();
    const OfferFields o = LoadOffer(ctx.datasets.dsCom, id);
    SetText(p_.eOName, o.nev);
    FillLookupList(ctx.datasets.dsWrk, "eladok", "nev", p_.cbOVendor);
    FillLookupList(ctx.datasets.dsWrk, "vevok", "nev", p_.cbOCustomer);
    SelectHolder(p_.cbOVendor, o.eladoazon);
    SelectHolder(p_.cbOCustomer, o.vevoazon);
    SetText(p_.eOGiven, o.kelt);
    SetText(p_.eOValid, o.ervenyes);
    SetFieldText(p_.mONotes, QString::fromStdString(o.megjegyzesek));
    const bool quick = QuickOfferView(ctx.state).QuickMode();
    p_.cbOVendor->setEnabled(!quick);
    p_.cbOCustomer->setEnabled(!quick);
    NameRule().StartEdit();
    RememberLoaded("ajanlatok", id);
}

void TOfferEditor::SetButtonsAfterOpen(TProgramMode) {
    // In quick mode the offer is saved as it stands, so OK is open from the start.
    p_.bOOK->setEnabled(QuickOfferView(Ctx().state).QuickMode());
    p_.bOCancel->setEnabled(true);
}

QWidget* TOfferEditor::FocusAfterAdd() {
    return p_.cbOVendor->isEnabled() ? static_cast<QWidget*>(p_.cbOVendor) : p_.eOName;
}

QWidget* TOfferEditor::FocusAfterEdit() {
    if (p_.cbOVendor->isEnabled())
        return p_.cbOVendor;
    if (p_.cbOCustomer->isEnabled())
        return p_.cbOCustomer;
    return p_.eOGiven;
}

SaveResult TOfferEditor::Save() {
    if (!Filled(p_.eOName, p_.lOName) || !Filled(p_.cbOCustomer, p_.lOCustomer))
        return {};
    const OfferFields o{Text(p_.eOName),
                        GetIntHolderValue(p_.cbOVendor, p_.cbOVendor->currentIndex()),
                        GetIntHolderValue(p_.cbOCustomer, p_.cbOCustomer->currentIndex()),
                        Text(p_.eOGiven),
                        Text(p_.eOValid),
                        p_.mONotes->toPlainText().toStdString()};
    Session& ctx = Ctx();
    Dataset& ds = ctx.datasets.dsCom;
    const bool adding = Adding();
    OfferSaved saved;
    TDataTable partyGone = dtNone;
    const bool written = WriteGuarded([&] {
        try {
            saved = SaveOffer(ds, o, adding, EditedId(), Loaded());
        } catch (const RecordDeletedError& deleted) {
            if (deleted.Kind() == dtCustomers || deleted.Kind() == dtVendors)
                partyGone = deleted.Kind();
            throw;
        }
    });
    if (!written) {
        if (partyGone != dtNone)
            ChooseAnotherParty(partyGone);
        return {};
    }
    // The new offer took the settings stored, which another copy may have changed: this copy works in them
    // from now on, as the offer does.
    if (saved.stored)
        Host().PriceSettingsStored(*saved.stored);
    return Saved(saved.key);
}

void TOfferEditor::ChooseAnotherParty(TDataTable kind) {
    // The list read again without the deleted record, nothing chosen, open for a choice also in quick
    // mode (where the quick chimney's customer and vendor are otherwise fixed): OK can go through with
    // another one, and everything typed stays.
    QComboBox* list = kind == dtCustomers ? p_.cbOCustomer : p_.cbOVendor;
    FillLookupList(Ctx().datasets.dsWrk, kind == dtCustomers ? "vevok" : "eladok", "nev", list);
    list->setCurrentIndex(-1);
    list->setEnabled(true);
    list->setFocus(Qt::OtherFocusReason);
}

QString TOfferEditor::TreeCaption() const {
    return p_.eOName->text();
}

} // namespace fluvora
