#pragma once
// The five handlers that start a printout: the grid page's four print buttons (a saved offer or offer
// chimney, the one in the grid's current row) and bPRPrintClick of the printing page's four panel buttons
// (the chimney on the chimney editor, in the offer it goes into). Each creates the print preview, has a
// document writer fill its table printer, sets the footer lines and the text after the page number, shows the
// preview modally and frees it, all under the database error policy.
#include "common/qt/Session.h"
#include "output/PrintPort.h"
#include "output/WorkingChimneyPort.h"
#include "output/tableprinter/TablePrinter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QMetaObject>

class QObject;
class QWidget;

namespace fluvora {

class PreviewPrinter;
class PrintingServices;
class TfPrintPv;
class TpPrinting;

// What the entry points are wired to.
struct PrintEntryWiring {
    Session session;
    // The printing dialogs and the preview's modal run (asked at each printout, so a test may swap them).
    std::function<PrintingServices&()> printing;
    // The printer a new preview works with (the program: the system's default printer).
    std::function<std::unique_ptr<PreviewPrinter>()> printers;
    // The program's registered pictures, for the documents' "res://" pictures.
    ResourcePictureLookup pictures;
    // Applies the language file's captions to a form; may be empty.
    std::function<void(QWidget&)> captions;
    // The database error policy: runs a handler's work; a database error is reported and ends the program,
    // any other failure is shown with its own message.
    std::function<void(const std::function<void()>&)> runGuarded;
    // The window the preview is centred on; may be null.
    QWidget* window = nullptr;
};

class TPrintEntryPoints final : public PrintPort {
public:
    // The printing page's panel buttons are connected to bPRPrintClick here.
    TPrintEntryPoints(PrintEntryWiring wiring, WorkingChimneyPort& workingChimney, TpPrinting& pPrinting);
    ~TPrintEntryPoints() override;
    TPrintEntryPoints(const TPrintEntryPoints&) = delete;
    TPrintEntryPoints& operator=(const TPrintEntryPoints&) = delete;

    // The grid's buttons: which one, and the id of the grid's current row.
    void PrintFromGrid(GridPrint which, std::int32_t recordId) override;
    void bGridPrintPriceofferClick(std::int32_t offerId);
    void bGridPrintPriceofferWithoutDiscountClick(std::int32_t offerId);
    void bGridPrintPartlistClick(std::int32_t chimneyId);
    void bGridPrintPartlistWithoutPricesClick(std::int32_t chimneyId);
    // The printing page's four buttons, told apart by the sender; any other sender prints nothing.
    void bPRPrintClick(QObject* sender);

    // The preview while a handler shows it, else null.
    TfPrintPv* fPrintPv = nullptr;

private:
    enum class Document { Priceoffer, Partlist };
    void PrintSaved(Document document, std::int32_t id, bool flag);
    std::unique_ptr<TfPrintPv> CreatePreview();
    // The writer's document into the preview; false when it is not complete. workingChimney: the printing
    // page's document, which includes this copy's working chimney.
    bool WriteDocument(TfPrintPv& form, Document document, std::int32_t id, bool flag,
                       const std::optional<PrintedWorkingChimney>& workingChimney = std::nullopt);
    void ShowPreview(TfPrintPv& form);

    PrintEntryWiring wiring_;
    WorkingChimneyPort& workingChimney_;
    TpPrinting& pPrinting_;
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace fluvora
