#pragma once
// What the document writers read: the database through the main window's datasets (the VAT too, as the
// info row holds it when the document is made), the program's state (storage-order mode, quick-offer
// choices, chimney type names, the locale's separators) and today's date. Labels come from the "common"
// resource strings.
#include "common/db/Datasets.h"
#include "common/state/AppState.h"

#include <stdexcept>
#include <string>

namespace fluvora {

// A document that cannot be made of what is stored (a value beyond its bound, ValueOutOfRangeError): its
// message is the user's and says what to correct. Nothing was printed.
class DocumentRefusedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DocumentSources {
    Datasets& datasets;
    const AppState& app;
    // Today in the locale's short date form, from the caller's clock: the date of an offer that has none
    // and the date printed on a part list.
    std::string today;
    // The printing page's quick chimney, stored as this copy's working chimney row (app.program's
    // WorkingChimneyId), which no offer holds: the price offer of the quick offer lists it beside the
    // offer's saved chimneys, and its part list takes the quick offer for its own.
    bool quickChimney = false;
};

} // namespace fluvora
