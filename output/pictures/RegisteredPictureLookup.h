#pragma once
// The program's registered pictures as the table printer's source of "res://" pictures.
#include "output/tableprinter/TablePrinter.h"

namespace fluvora {

class PictureResources;

// Looks a name up among the registered pictures (ASCII case ignored); nothing when it is not registered or
// cannot be read. The resources must outlive the lookup.
ResourcePictureLookup RegisteredPictureLookup(const PictureResources& resources);

} // namespace fluvora
