#pragma once
#include "output/tablecell/CellErrors.h"

#include <string_view>

namespace fluvora {

// Registers the texts of unit "tableprinter" (harmless when repeated).
void RegisterTablePrinterResources();

// "Invalid table definition.": the document was rejected; no page remains.
class ETPTableDef : public ETableOutputError {
public:
    ETPTableDef();

protected:
    explicit ETPTableDef(const std::string& message) : ETableOutputError(message) {}
};

// A row of the document is higher than a page can hold. It is a rejection of the document like
// ETPTableDef, with a message that tells the user what to change.
class ETPRowTooHigh : public ETPTableDef {
public:
    ETPRowTooHigh();
};

// "Invalid work rect.": the rectangle is empty or leaves the printable area.
class EPTWorkRect : public ETableOutputError {
public:
    EPTWorkRect();

protected:
    explicit EPTWorkRect(const std::string& message) : ETableOutputError(message) {}
};

// Margins so large that no printable area is left on the paper. The caller words the message: it knows
// where the margins came from and where the user changes them.
class EPTMarginsTooLarge : public EPTWorkRect {
public:
    explicit EPTMarginsTooLarge(const std::string& message) : EPTWorkRect(message) {}
};

// The printing system did not take a print job: the printer could not start or finish it, or the system's
// print service refused it (a queue that does not accept jobs, a queue that is gone). Nothing was printed;
// the message names the printer and adds the service's own answer where it gave one.
class EPrintRefused : public ETableOutputError {
public:
    EPrintRefused(std::string_view printer, std::string_view serviceAnswer);
};

} // namespace fluvora
