#pragma once
// Printing a document in several copies: each copy a printer job of its own.
#include <functional>

class QPrinter;

namespace fluvora {

// Runs `printJob` once per copy the printer was set to (its copyCount, as a print dialog left it), with the
// printer set to one copy meanwhile, so the print system makes exactly as many copies as jobs. 0 copies
// print nothing. The printer's copy count is restored afterwards, also after a failure.
void PrintCopies(QPrinter& printer, const std::function<void(QPrinter&)>& printJob);

} // namespace fluvora
