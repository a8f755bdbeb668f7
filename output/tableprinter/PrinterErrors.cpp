/*
 * Error classes of the table printer, each taking its message from the "tableprinter" resource
 * unit. The message is looked up when the error is constructed, after registering this unit and
 * the table-cell texts it builds on, so an error can be raised before anyone has registered them.
 */
#include "output/tableprinter/PrinterErrors.h"

#include "common/core/Format.h"
#include "common/core/ResourceStrings.h"

#include <array>

namespace fluvora {

namespace {
constexpr std::array kTablePrinterTexts{
    ResourceDef{"serrtptabledef", "Invalid table definition."},
    ResourceDef{"serrtpworkrect", "Invalid work rect."},
    ResourceDef{"serrtprowtoohigh",
                "A row of the document is higher than the printable height of a page; it cannot be printed."},
    ResourceDef{
        "serrtpprintrefused",
        "The printer \"%s\" did not take the print job, so nothing was printed. Check in the system's "
        "printer settings that the printer exists and accepts jobs, then print again."},
    ResourceDef{"stpprintserviceanswer", "The print system answered: %s"},
};

// Registering on every lookup relies on repeated registration being harmless.
std::string Message(const char* id) {
    RegisterTablePrinterResources();
    return ResStr("tableprinter", id);
}
} // namespace

void RegisterTablePrinterResources() {
    RegisterTableCellResources();
    Resources().addUnit("tableprinter", kTablePrinterTexts);
}

ETPTableDef::ETPTableDef() : ETableOutputError(Message("serrtptabledef")) {}
// The protected constructor lets the row message replace the generic one, while handlers of
// ETPTableDef still catch this error.
ETPRowTooHigh::ETPRowTooHigh() : ETPTableDef(Message("serrtprowtoohigh")) {}
EPTWorkRect::EPTWorkRect() : ETableOutputError(Message("serrtpworkrect")) {}

namespace {
std::string RefusalText(std::string_view printer, std::string_view serviceAnswer) {
    // The printer name fills the message's %s. The service's answer goes on a second line, and
    // only when the service said something.
    std::string text = Format(Message("serrtpprintrefused"), {printer}, NumberLocale::sql());
    if (!serviceAnswer.empty())
        text += "\n" + Format(Message("stpprintserviceanswer"), {serviceAnswer}, NumberLocale::sql());
    return text;
}
} // namespace

EPrintRefused::EPrintRefused(std::string_view printer, std::string_view serviceAnswer)
    : ETableOutputError(RefusalText(printer, serviceAnswer)) {}

} // namespace fluvora
