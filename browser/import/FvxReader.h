#pragma once
// The export file of the program's first major version (*.fvx): its customers and vendors.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fluvora {

// One record of the file: its field lines key=value in file order (UTF-8).
struct FvxRecord {
    std::vector<std::pair<std::string, std::string>> fields;
    // The value of the first line with that key (ASCII case ignored); "" when there is none.
    std::string Value(std::string_view key) const;
};

struct FvxCustomer {
    std::int64_t id = 0; // VEVO_ID
    std::string nev, fax, telefon, email, iranyitoszam, telepules, utca, megjegyzes;
};

struct FvxVendor {
    std::int64_t id = 0; // CEGADAT_ID
    std::string nev, nev2, cim, telefonfax, email, honlap;
};

struct FvxContent {
    std::vector<FvxCustomer> customers;
    std::vector<FvxVendor> vendors;
};

// Reads the bytes of an .fvx file: Windows-1250 text, lines ending at LF or CR LF. Line 1 is
// "[FVX Information]"; lines 2 to 7 are the counts "Customers=", "Vendors=", "Palettes=", "Offers=",
// "Offer's Chimneys=" and "Chimney's Parts=" (keys exact, values whole numbers); then the customer records
// "[Customer 1]", "[Customer 2]", ... and the vendor records "[Vendor 1]", ..., each followed by its
// key=value lines up to the first line without '='. What follows the last vendor is not read.
//
// Every breach raises EFVXFileError with the corrupt-file message of `fileName`: a wrong first line, a
// wrong or missing count key, a count that is no whole number or below 0, a wrong record header or
// ordinal, fewer records than the counts announce, an id that is no whole number (of 64 bits) or repeats
// within its group, a NUL byte. A customer or vendor without a name (or only blanks) is named "-".
FvxContent ReadFvx(std::string_view bytes, const std::string& fileName);

} // namespace fluvora
