#pragma once
#include <string_view>

namespace fluvora {

class Dataset;

// Writes the part types' display names (alkatresztipusok.lnev) from a code=caption list, one UPDATE per
// item with '=', all in one transaction on the dataset. Captions and codes are quoted, so an apostrophe
// in a translation is stored as typed. False when any statement failed (everything is rolled back); no
// exception leaves it.
bool StorePartTypeNames(Dataset& ds, std::string_view codeCaptionList);
// The same with common.scapparttypenames.
bool StorePartTypeNames(Dataset& ds);

} // namespace fluvora
