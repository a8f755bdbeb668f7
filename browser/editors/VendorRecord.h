#pragma once
// The vendor record (eladok) as its editor page reads and writes it, and the one default vendor.
#include "common/db/Dataset.h"
#include "common/db/RecordVersion.h"

#include <cstdint>
#include <string>

namespace fluvora {

struct VendorFields {
    std::string nev; // required
    std::string nev2;
    std::string cim;
    std::string telefonfax;
    std::string email;
    std::string honlap;
    std::string ajanlatErv; // validity text copied into quick offers
    bool alapert = false;   // the default vendor
    friend bool operator==(const VendorFields&, const VendorFields&) = default;
};

std::string VendorSelectSql(std::int32_t id);
// Every vendor loses the default mark.
std::string VendorClearDefaultSql();
// The new record with key `key`.
std::string VendorInsertSql(std::int32_t key, const VendorFields& v);
std::string VendorUpdateSql(const VendorFields& v, std::int32_t id);

VendorFields LoadVendor(Dataset& ds, std::int32_t id);

// Writes the vendor (a new one when adding, under a key issued for it; `id` is then not used). A vendor
// saved as the default first takes the mark from every other vendor; the statements form one transaction
// on `ds`, so a failed write never leaves the program without its default vendor. Returns the new key, 0
// for an update. `loaded` is the edited row as its editor read it: when another copy changed it since,
// nothing is written and RecordChangedError is raised (RecordDeletedError when the other copy deleted it).
std::int32_t SaveVendor(Dataset& ds, const VendorFields& v, bool adding, std::int32_t id,
                        const RecordVersion& loaded = {});

} // namespace fluvora
