/*
 * Starts printouts from the grid's saved records and from the printing page's panel buttons. Each
 * path builds a fresh TfPrintPv with CreatePreview and points fPrintPv at it through
 * CurrentPreview. It then has WriteDocument fill tpDoc, sets the footer lines and the page-number
 * text, and shows the form modally through ShowPreview. The form is freed when the guarded lambda
 * returns. The panel-button path first replaces the working chimney row, so the document writers
 * read the chimney as the editor holds it.
 */
#include "output/printouts/PrintEntryPoints.h"

#include "common/core/ResourceStrings.h"
#include "common/db/Datasets.h"
#include "common/db/Lookups.h"
#include "common/db/StoredInfo.h"
#include "common/qt/DateTexts.h"
#include "common/qt/UiServices.h"
#include "output/documents/PrintPartlist.h"
#include "output/documents/PrintPriceoffer.h"
#include "output/pages/TpPrinting.h"
#include "output/preview/PreviewPrinter.h"
#include "output/preview/PrintingServices.h"
#include "output/preview/TfPrintPv.h"
#include "output/printing/PrintTexts.h"

namespace fluvora {

namespace {

// fPrintPv names the preview while a handler has it, and nothing once the handler leaves, however it
// leaves.
class CurrentPreview {
public:
    // Writes form into the referenced slot at once. The destructor runs on a normal return, an
    // early return or a thrown exception, and sets the slot back to null each time.
    CurrentPreview(TfPrintPv*& slot, TfPrintPv* form) : slot_(slot) { slot_ = form; }
    ~CurrentPreview() { slot_ = nullptr; }
    CurrentPreview(const CurrentPreview&) = delete;
    CurrentPreview& operator=(const CurrentPreview&) = delete;

private:
    // A reference to the owner's member, so a guard must not outlive the TPrintEntryPoints it was
    // made from.
    TfPrintPv*& slot_;
};

} // namespace

TPrintEntryPoints::TPrintEntryPoints(PrintEntryWiring wiring, WorkingChimneyPort& workingChimney,
                                     TpPrinting& pPrinting)
    : wiring_(std::move(wiring)), workingChimney_(workingChimney), pPrinting_(pPrinting) {
    // Each connection is kept in connections_ so the destructor can undo it; the lambda captures
    // this, and disconnecting keeps a later click from calling into this object once it is gone.
    for (PrintingPageButton b : {PrintingPageButton::Offer, PrintingPageButton::OfferWithoutDiscount,
                                 PrintingPageButton::Partlist, PrintingPageButton::PartlistWithPrices}) {
        TPanelAsButton* button = pPrinting_.Button(b);
        // The button is also the connection's context object, so Qt drops the connection by itself
        // if the button is destroyed first.
        connections_.push_back(QObject::connect(button, &TPanelAsButton::clicked, button,
                                                [this, button] { bPRPrintClick(button); }));
    }
}

TPrintEntryPoints::~TPrintEntryPoints() {
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
}

// A value not named in the switch prints nothing.
void TPrintEntryPoints::PrintFromGrid(GridPrint which, std::int32_t recordId) {
    switch (which) {
    case GridPrint::Priceoffer:
        bGridPrintPriceofferClick(recordId);
        break;
    case GridPrint::PriceofferWithoutDiscount:
        bGridPrintPriceofferWithoutDiscountClick(recordId);
        break;
    case GridPrint::Partlist:
        bGridPrintPartlistClick(recordId);
        break;
    case GridPrint::PartlistWithoutPrices:
        bGridPrintPartlistWithoutPricesClick(recordId);
        break;
    }
}

// The four grid handlers differ only in document and flag: the plain buttons pass true, the
// WithoutDiscount and WithoutPrices buttons pass false.
void TPrintEntryPoints::bGridPrintPriceofferClick(std::int32_t offerId) {
    PrintSaved(Document::Priceoffer, offerId, true);
}

void TPrintEntryPoints::bGridPrintPriceofferWithoutDiscountClick(std::int32_t offerId) {
    PrintSaved(Document::Priceoffer, offerId, false);
}

void TPrintEntryPoints::bGridPrintPartlistClick(std::int32_t chimneyId) {
    PrintSaved(Document::Partlist, chimneyId, true);
}

void TPrintEntryPoints::bGridPrintPartlistWithoutPricesClick(std::int32_t chimneyId) {
    PrintSaved(Document::Partlist, chimneyId, false);
}

std::unique_ptr<TfPrintPv> TPrintEntryPoints::CreatePreview() {
    auto form = std::make_unique<TfPrintPv>(
        wiring_.printers(), PreviewServices{wiring_.printing(), wiring_.session.ui, wiring_.captions},
        wiring_.window);
    form->tpDoc.ResourcePictures = wiring_.pictures;
    return form;
}

bool TPrintEntryPoints::WriteDocument(TfPrintPv& form, Document document, std::int32_t id, bool flag,
                                      const std::optional<PrintedWorkingChimney>& workingChimney) {
    // The printed date is taken from ui.now() when the document is written, as ShortDateText
    // formats it.
    const DocumentSources sources{wiring_.session.datasets, wiring_.session.app,
                                  ShortDateText(wiring_.session.ui.now().date()).toStdString(),
                                  workingChimney};
    DocumentLines lines;
    // Only a complete document reaches tpDoc; on false the callers skip the preview and the form
    // is freed unseen.
    const bool complete = document == Document::Priceoffer ? PrintPriceoffer(sources, id, flag, lines)
                                                           : PrintPartlist(sources, id, flag, lines);
    if (complete)
        form.tpDoc.SetTableDef(lines);
    return complete;
}

void TPrintEntryPoints::ShowPreview(TfPrintPv& form) {
    // The margins as stored now: another copy of the program may have changed them since this one started.
    form.InitForm(ReadStoredInfo(wiring_.session.datasets.dsWrk3));
    // ShowModal returns once the preview closes; only then do the callers' CurrentPreview and
    // unique_ptr release the form.
    wiring_.printing().ShowModal(form);
}

void TPrintEntryPoints::PrintSaved(Document document, std::int32_t id, bool flag) {
    // Creating the form is also inside the guard, so a database error from any step goes through
    // the error policy.
    wiring_.runGuarded([&] {
        const std::unique_ptr<TfPrintPv> form = CreatePreview();
        // Declared after form, so it is destroyed first: fPrintPv is cleared before the form it
        // names is freed.
        const CurrentPreview current(fPrintPv, form.get());
        // An incomplete document ends the handler before the footer texts are set or the preview
        // is shown.
        if (!WriteDocument(*form, document, id, flag))
            return;
        form->tpDoc.SetPageFooterText(TextLines(ResStr("common", "stxtprintfooter")));
        // The printed record's name follows each page number; an id without a row gives no name.
        const char* table = document == Document::Priceoffer ? "ajanlatok" : "ajanlatkemenyei";
        form->tpDoc.SetPageNoAdditionalText(
            LookupText(wiring_.session.datasets.dsWrk3, table, "nev", RecordWhereClause(id)));
        ShowPreview(*form);
    });
}

void TPrintEntryPoints::bPRPrintClick(QObject* sender) {
    // Any sender that is not one of the four panel buttons ends here without touching the
    // database.
    const std::optional<PrintingPageButton> button = pPrinting_.ButtonOf(sender);
    if (!button)
        return;
    wiring_.runGuarded([&] {
        // The documents read the chimney as the editor holds it now, stored as the working chimney row.
        workingChimney_.DeleteDummyChimney();
        const std::optional<PrintedWorkingChimney> printed = workingChimney_.InsertDummyChimney();
        // If no row could be stored, nothing is created or shown.
        if (!printed)
            return;
        const std::unique_ptr<TfPrintPv> form = CreatePreview();
        const CurrentPreview current(fPrintPv, form.get());
        form->tpDoc.SetPageFooterText(TextLines(ResStr("common", "stxtprintfooter")));
        const ProgramState& state = wiring_.session.state;
        // Here the page-number text comes from the quick chimney caption and
        // state.QuickOrderIdText, not from a record name looked up by id.
        form->tpDoc.SetPageNoAdditionalText(QuickChimneyPageNoText(
            ResStr("common", "scapquickofferschimney"), state.QuickOrderIdText, wiring_.session.locale));
        bool complete = false;
        // Offers are written by printed->offerId, part lists by state.WorkingChimneyId. The flag
        // is true for Offer and PartlistWithPrices, false for OfferWithoutDiscount and Partlist.
        // Every case passes printed, so the writers include the working chimney.
        switch (*button) {
        case PrintingPageButton::Offer:
            complete = WriteDocument(*form, Document::Priceoffer, printed->offerId, true, printed);
            break;
        case PrintingPageButton::OfferWithoutDiscount:
            complete = WriteDocument(*form, Document::Priceoffer, printed->offerId, false, printed);
            break;
        case PrintingPageButton::Partlist:
            complete = WriteDocument(*form, Document::Partlist, state.WorkingChimneyId, false, printed);
            break;
        case PrintingPageButton::PartlistWithPrices:
            complete = WriteDocument(*form, Document::Partlist, state.WorkingChimneyId, true, printed);
            break;
        }
        // An incomplete document leaves complete false, and the form is freed without being shown.
        if (complete)
            ShowPreview(*form);
    });
}

} // namespace fluvora
