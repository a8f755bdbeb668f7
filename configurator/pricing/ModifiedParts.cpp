/*
 * Reads and rewrites a chimney's part rows in kemenyalkatreszei, choosing them by the modositva
 * flag. HasModifiedParts and MoveModifiedParts deal only with rows flagged 'T'. CopyKeptParts and
 * ReplaceKeptParts deal with every row not flagged 'F': they first clear those rows from the
 * target chimney, then copy or move the source's onto it. DeleteWorkingChimneyParts drops every
 * row of one chimney. All of them run on the caller's Dataset, and only HasModifiedParts opens a
 * result.
 */
#include "configurator/pricing/ModifiedParts.h"

#include "common/core/Format.h"
#include "common/db/DatabaseError.h"
#include "common/db/KeySequence.h"

namespace fluvora {

bool HasModifiedParts(Dataset& ds, std::int32_t chimneyId) {
    // The closer closes ds on every way out, also when Open throws.
    const DatasetCloser closer(ds);
    ds.SetSQL(FormatSQL("SELECT azon FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=%d AND modositva='T'",
                        {chimneyId}));
    ds.Open();
    // One matching row is enough, so no count is taken.
    return !ds.Eof();
}

ModifiedPartsMove MoveModifiedParts(Dataset& ds, std::int32_t from, std::int32_t to, std::int32_t offerId) {
    // This is read before the update, so the handler can tell whether the error itself ended a
    // transaction that was open.
    const bool inTransaction = ds.InTransaction();
    try {
        ds.SetSQL(FormatSQL("UPDATE kemenyalkatreszei SET ajanlatkemenyeazon = %d , ajanlatazon = %d WHERE "
                            "ajanlatkemenyeazon=%d AND modositva='T'",
                            {to, offerId, from}));
        ds.Execute();
    } catch (const DatabaseError&) {
        // The error passes on only when a transaction was open before the update and is gone now.
        // An error outside any transaction, or one that leaves the transaction open, becomes Lost.
        if (inTransaction && !ds.InTransaction())
            throw;
        return ModifiedPartsMove::Lost;
    }
    return ds.Changes() > 0 ? ModifiedPartsMove::Moved : ModifiedPartsMove::NothingToMove;
}

namespace {

void DeleteKeptParts(Dataset& ds, std::int32_t chimneyId) {
    // IS NOT 'F' also matches rows whose modositva is NULL, which a plain <> 'F' would skip.
    ds.SetSQL(FormatSQL("DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=%d AND modositva IS NOT 'F'",
                        {chimneyId}));
    ds.Execute();
}

} // namespace

void CopyKeptParts(Dataset& ds, std::int32_t from, std::int32_t to, std::int32_t offerId) {
    DeleteKeptParts(ds, to);
    // The copies are numbered above every key issued, in the order of the rows they copy.
    KeyIssuer keys(ds, dtChimneysParts);
    // The copies are numbered from below + 1. For example, with below 500 and source rows azon 7,
    // 9 and 12, the copies get 501, 502 and 503.
    const std::int64_t below = keys.Highest();
    ds.SetSQL(FormatSQL("INSERT INTO kemenyalkatreszei (azon, kod, ajanlatazon, ajanlatkemenyeazon, "
                        "alkatreszazon, mennyiseg, egysegar, nettoertek, kurto, modositva) SELECT %d + "
                        "row_number() OVER (ORDER BY azon), kod, %d, %d, alkatreszazon, mennyiseg, egysegar, "
                        "nettoertek, kurto, modositva FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=%d AND "
                        "modositva IS NOT 'F' ORDER BY azon",
                        {below, offerId, to, from}));
    ds.Execute();
    // The issuer is given the last key used, so keys it issues later stay above the copies. When
    // nothing was copied, nothing is recorded.
    if (const int copied = ds.Changes(); copied > 0)
        keys.Record(below + copied);
}

void ReplaceKeptParts(Dataset& ds, std::int32_t from, std::int32_t to, std::int32_t offerId) {
    // Unlike CopyKeptParts, the source rows themselves move, so no keys are issued and chimney
    // `from` keeps only its 'F' rows.
    DeleteKeptParts(ds, to);
    ds.SetSQL(FormatSQL("UPDATE kemenyalkatreszei SET ajanlatkemenyeazon=%d, ajanlatazon=%d WHERE "
                        "ajanlatkemenyeazon=%d AND modositva IS NOT 'F'",
                        {to, offerId, from}));
    ds.Execute();
}

void DeleteWorkingChimneyParts(Dataset& ds, std::int32_t key) {
    // There is no modositva filter here.
    ds.SetSQL(FormatSQL("DELETE FROM kemenyalkatreszei WHERE AjanlatKemenyeAzon=%d", {key}));
    ds.Execute();
}

} // namespace fluvora
