#pragma once
// What the printing page asks of the quick-offer flow before it prints the quick chimney: the chimney as the
// editor holds it stored as the working chimney row -1, which the document writers then read like a saved
// one. No default bodies: a seam nobody fills does not compile.

namespace fluvora {

class WorkingChimneyPort {
public:
    virtual ~WorkingChimneyPort() = default;
    // Removes the working chimney row left from before (and rows of offer -1).
    virtual void DeleteDummyChimney() = 0;
    // Stores the chimney editor's content as the working chimney row -1 under the quick offer. False when a
    // record it takes from the editor is gone (another copy deleted the chosen pallet or the quick offer):
    // the refusal was told, nothing was stored, and nothing is to be printed.
    virtual bool InsertDummyChimney() = 0;
};

} // namespace fluvora
