#pragma once
// The customer record (vevok) as its editor page reads and writes it.
#include "common/db/Dataset.h"

#include <cstdint>
#include <string>

namespace fluvora {

struct CustomerFields {
    std::string nev; // required
    std::string telefon;
    std::string email;
    std::string iranyitoszam;
    std::string telepules;
    std::string utca;
    std::string megjegyzes;
    friend bool operator==(const CustomerFields&, const CustomerFields&) = default;
};

std::string CustomerSelectSql(std::int32_t id);
// The new record with key `key`; every text quoted; vevok.fax is left to the user-data imports.
std::string CustomerInsertSql(std::int32_t key, const CustomerFields& c);
std::string CustomerUpdateSql(const CustomerFields& c, std::int32_t id);

// The record with that key (empty fields when there is none); the dataset is closed afterwards.
CustomerFields LoadCustomer(Dataset& ds, std::int32_t id);
// How many offers refer to the customer: once it has one, its name is fixed.
std::int64_t CountCustomerOffers(Dataset& ds, std::int32_t id);

} // namespace fluvora
