/*
 * Reads one vevok row into the fields both documents print, with JoinAddress building the address
 * from the postcode, town and street columns.
 */
#include "output/documents/DocumentCustomer.h"

#include "common/core/Format.h"
#include "common/core/TextMisc.h"

namespace fluvora {

DocumentCustomer ReadDocumentCustomer(Dataset& q, const ProgramState& state, std::int64_t offerId,
                                      std::int64_t customerId) {
    // An earlier quick chimney's choice names no customer of a chimney outside quick mode.
    if (offerId == -1 && state.QuickMode && state.QuickCustomerId != -1)
        customerId = state.QuickCustomerId;
    DatasetCloser closer(q);
    // The id is formatted in with %d after the quick-mode swap above, so the quick offer (-1)
    // reads the customer chosen in the quick flow.
    q.SetSQL(FormatSQL("SELECT * FROM vevok WHERE azon=%d", {customerId}));
    q.Open();
    DocumentCustomer c;
    c.name = q.FieldByName("nev").AsText();
    c.telephone = q.FieldByName("telefon").AsText();
    c.email = q.FieldByName("email").AsText();
    c.address = JoinAddress(q.FieldByName("iranyitoszam").TextView(), q.FieldByName("telepules").TextView(),
                            q.FieldByName("utca").TextView());
    c.note = q.FieldByName("megjegyzes").AsText();
    return c;
}

} // namespace fluvora
