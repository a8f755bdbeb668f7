#pragma once
// Offer names: the automatic name of the offer page, and the names and notes an offer gets when chimneys
// are saved into it.
#include "common/core/TextMisc.h"
#include "common/db/Dataset.h"
#include "common/db/OfferRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fluvora {

// The automatic name of the offer page: customer and date joined with a dash (OfferNameOf, so it fits the
// name field), written by the page until the user types a name of his own (or the offer existed already).
// Works on the two flags of the program state (OfferNameTyped, OfferNameGuardOpen).
class OfferNameRule {
public:
    OfferNameRule(bool& typed, bool& guardOpen) : typed_(typed), guardOpen_(guardOpen) {}

    // Add mode starts automatic naming; edit mode starts with the stored name as the user's.
    void StartAdd() { typed_ = false; }
    void StartEdit() { typed_ = true; }
    bool Typed() const { return typed_; }

    // The customer or the date changed: the name to write, when one is to be written (only while the
    // editor is open and the user has not typed a name).
    std::optional<std::string> NameAfterChange(bool editorOpen, std::string_view customer,
                                               std::string_view date) const;
    // The page writes the automatic name inside this call, so its own write is not taken for typing.
    template <typename Write>
    void WriteAutomatic(Write&& write) {
        guardOpen_ = false;
        struct Reopen {
            bool& guard;
            ~Reopen() { guard = true; }
        } reopen{guardOpen_};
        write();
    }
    // The name field changed. False when the change was the page's own write (nothing else should happen);
    // otherwise, while the editor is open, the name counts as typed from now on.
    bool NameEdited(bool editorOpen);

private:
    bool& typed_;
    bool& guardOpen_;
};

// The notes after a change: common.stxtoffernotes becomes common.stxtoffernoteschanged, any other notes
// stay; then ", " and the moment of the change.
std::string NotesAfterChange(std::string_view notes, std::string_view changedAt);
// Stores the new name and appends the change to the notes (statement on `wrk`).
void UpdateOfferNameModificationTime(Dataset& wrk, std::int32_t offerId, std::string_view name,
                                     std::string_view changedAt);

// After a chimney was saved into an offer (outside quick and stock-order mode): the offer is named after its
// customer, today and the chimney's designation, and the change is noted. Returns the new name, which the
// tree's offer node shows.
std::string RenameOfferAfterChimney(Dataset& wrk, std::int32_t offerId, std::string_view designation,
                                    std::string_view today, std::string_view changedAt);

} // namespace fluvora
