#pragma once
// Hand-edited part rows (modositva 'T') of a chimney: noticing, moving and the working chimney's cleanup.
#include "common/db/Dataset.h"

#include <cstdint>

namespace fluvora {

// NoticeModifiedParts's question: the chimney has hand-edited part rows (the page then asks the user).
bool HasModifiedParts(Dataset& ds, std::int32_t chimneyId);

enum class ModifiedPartsMove {
    NothingToMove, // the chimney has no hand-edited rows
    Moved,
    Lost, // the update failed: the page shows common.scnfchimneyspartsnotmoved and the save goes on
};

// MoveModifiedParts: the hand-edited rows of chimney `from` go to chimney `to` of offer `offerId`, whatever
// their quantities: a correction that takes pieces away belongs to the chimney as much as one that adds
// them. A database error of the update is answered with Lost, not raised, unless it ended the transaction
// the update ran in (the unit of work it belonged to is gone then, and the error passes on).
ModifiedPartsMove MoveModifiedParts(Dataset& ds, std::int32_t from, std::int32_t to, std::int32_t offerId);

// The rows of chimney `to` that a parts generation keeps (every row not marked 'F': the hand-edited ones)
// replaced by copies of those of chimney `from`, in offer `offerId`: an edited chimney's part list brought
// into the working chimney. The copies take new keys; it runs inside the caller's write transaction.
void CopyKeptParts(Dataset& ds, std::int32_t from, std::int32_t to, std::int32_t offerId);
// The kept rows of chimney `to` replaced by those of chimney `from`, which move to it and to offer
// `offerId`: the working chimney's part list filed for an edited chimney.
void ReplaceKeptParts(Dataset& ds, std::int32_t from, std::int32_t to, std::int32_t offerId);

// Deletes every part row of the working chimney `key`, hand-edited rows included.
void DeleteWorkingChimneyParts(Dataset& ds, std::int32_t key);

} // namespace fluvora
