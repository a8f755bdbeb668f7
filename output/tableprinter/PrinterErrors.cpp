#include "output/tableprinter/PrinterErrors.h"

#include "common/core/ResourceStrings.h"

#include <array>

namespace fluvora {

namespace {
constexpr std::array kTablePrinterTexts{
    ResourceDef{"serrtptabledef", "Invalid table definition."},
    ResourceDef{"serrtpworkrect", "Invalid work rect."},
    ResourceDef{"serrtprowtoohigh",
                "A row of the document is higher than the printable height of a page; it cannot be printed."},
};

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
ETPRowTooHigh::ETPRowTooHigh() : ETPTableDef(Message("serrtprowtoohigh")) {}
EPTWorkRect::EPTWorkRect() : ETableOutputError(Message("serrtpworkrect")) {}

} // namespace fluvora
