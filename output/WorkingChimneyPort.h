#pragma once
// What the printing page asks of the quick-offer flow before it prints the chimney on screen: the chimney as
// the editor holds it stored as the working chimney row, which the document writers then read like a saved
// one. No default bodies: a seam nobody fills does not compile.
#include "output/documents/DocumentSources.h"

#include <optional>

namespace fluvora {

class WorkingChimneyPort {
public:
    virtual ~WorkingChimneyPort() = default;
    // Removes the working chimney row left from before (and rows of the working offer).
    virtual void DeleteDummyChimney() = 0;
    // Stores the chimney editor's content as the working chimney row and gives the offer of the chimney on
    // screen, which the documents print it in. None when a record it takes from the editor is gone (another
    // copy deleted the chosen pallet, the offer or the edited chimney): the refusal was told, nothing was
    // stored, and nothing is to be printed.
    virtual std::optional<PrintedWorkingChimney> InsertDummyChimney() = 0;
};

} // namespace fluvora
