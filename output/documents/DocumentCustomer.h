#pragma once
// The customer as both documents print it, read from its vevok row.
#include "common/db/Dataset.h"
#include "common/state/ProgramState.h"

#include <cstdint>
#include <string>

namespace fluvora {

struct DocumentCustomer {
    std::string name;      // nev
    std::string telephone; // telefon
    std::string email;     // email
    std::string address;   // iranyitoszam, telepules and utca joined
    std::string note;      // megjegyzes
};

// The customer of offer `offerId` whose row names `customerId`; in quick mode the quick offer (-1) prints the
// customer chosen in the quick flow when there is one. All texts are empty when the customer row is missing.
DocumentCustomer ReadDocumentCustomer(Dataset& q, const ProgramState& state, std::int64_t offerId,
                                      std::int64_t customerId);

} // namespace fluvora
