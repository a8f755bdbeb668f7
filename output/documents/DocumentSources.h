#pragma once
// What the document writers read: the database through the main window's datasets (the VAT too, as the
// info row holds it when the document is made), the program's state (storage-order mode, quick-offer
// choices, chimney type names, the locale's separators) and today's date. Labels come from the "common"
// resource strings.
#include "common/db/Datasets.h"
#include "common/state/AppState.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace fluvora {

// A document that cannot be made of what is stored (a value beyond its bound, ValueOutOfRangeError): its
// message is the user's and says what to correct. Nothing was printed.
class DocumentRefusedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The printing page's chimney: the chimney editor's content stored as this copy's working chimney row
// (WorkingChimneyId), which no offer holds, and the offer it is printed in.
struct PrintedWorkingChimney {
    // The offer of the chimney on screen: the quick offer chosen (-1: none yet), the offer a new chimney is
    // added to, the edited chimney's own.
    std::int32_t offerId = -1;
    // The saved chimney the row is the edited form of, which the offer lists as the editor holds it (0: a
    // new chimney).
    std::int32_t editedChimneyId = 0;
};

struct DocumentSources {
    Datasets& datasets;
    const AppState& app;
    // Today in the locale's short date form, from the caller's clock: the date of an offer that has none
    // and the date printed on a part list.
    std::string today;
    // The printing page's chimney: the price offer of its offer lists it beside the offer's other saved
    // chimneys, and its part list takes that offer for its own. None: the documents of saved records.
    std::optional<PrintedWorkingChimney> workingChimney;
};

} // namespace fluvora
