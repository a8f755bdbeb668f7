/*
 * Implements the offer name rule's two decisions and the renaming of an offer after a chimney is
 * saved into it. RenameOfferAfterChimney reads the offer's customer and builds the name with
 * ModifiedOfferName. UpdateOfferNameModificationTime then reads the current notes and writes the
 * name and the extended notes in one UPDATE. All of these steps run on the same wrk dataset.
 */
#include "browser/editors/OfferNames.h"

#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/core/RecordKeys.h"
#include "common/core/ResourceStrings.h"
#include "common/db/Lookups.h"
#include "common/db/Transactions.h"

namespace fluvora {

namespace {
std::string Q(std::string_view s) {
    return QuoteWith(s, "'");
}
} // namespace

std::optional<std::string> OfferNameRule::NameAfterChange(bool editorOpen, std::string_view customer,
                                                          std::string_view date) const {
    // Once the user has typed a name, or while the editor is closed, the customer and date no
    // longer rewrite it.
    if (!editorOpen || typed_)
        return std::nullopt;
    return OfferNameOf(customer, date);
}

bool OfferNameRule::NameEdited(bool editorOpen) {
    // A closed guard means the change came from WriteAutomatic. The typed flag stays as it was.
    if (!guardOpen_)
        return false;
    // A change made while the editor is closed still counts as an edit but does not mark the name
    // as typed.
    if (editorOpen)
        typed_ = true;
    return true;
}

std::string NotesAfterChange(std::string_view notes, std::string_view changedAt) {
    // Only the exact default notes text is swapped. Any other notes keep growing by one ",
    // <moment>" entry per change.
    std::string base = notes == ResStr("common", "stxtoffernotes") ? ResStr("common", "stxtoffernoteschanged")
                                                                   : std::string(notes);
    return base + ", " + std::string(changedAt);
}

void UpdateOfferNameModificationTime(Dataset& wrk, std::int32_t offerId, std::string_view name,
                                     std::string_view changedAt) {
    // The notes are read before the UPDATE because the new notes are built from them.
    const std::string notes =
        LookupText(wrk, "AJANLATOK", "MEGJEGYZESEK", FormatSQL("WHERE azon=%d", {offerId}));
    wrk.SetSQL(FormatSQL("UPDATE ajanlatok SET nev=%s, megjegyzesek=%s WHERE azon=%d",
                         {Q(name), Q(NotesAfterChange(notes, changedAt)), offerId}));
    wrk.Execute();
}

std::string RenameOfferAfterChimney(Dataset& wrk, std::int32_t offerId, std::string_view designation,
                                    std::string_view today, std::string_view changedAt) {
    // A number beyond the keys the program holds names no customer.
    const std::int32_t customer =
        HeldKey(LookupInteger(wrk, "ajanlatok", "vevoazon", FormatSQL("WHERE azon=%d", {offerId})))
            .value_or(0);
    const std::string name = ModifiedOfferName(wrk, customer, today, designation);
    UpdateOfferNameModificationTime(wrk, offerId, name, changedAt);
    return name;
}

} // namespace fluvora
