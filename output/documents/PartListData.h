#pragma once
// The part list's content as read from the database, before it is laid out as a document.
#include "output/documents/DocumentCustomer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fluvora {

// One printable part line of the chimney (a v_kemenyalkatreszei row with its catalogue part).
struct PartListPart {
    std::string typeName;          // localised name of the part type; "" for a type not in the list
    std::string name;              // alkatreszek.nev
    std::string articleNumber;     // alkatreszek.cikkszam
    std::int64_t quantity = 0;     // pieces per chimney
    std::int64_t handQuantity = 0; // of them from hand-edited rows
    double unitPrice = 0;          // list price before the discount
};

struct PartListData {
    std::string name; // the chimney's nev, which a refusal names
    DocumentCustomer customer;
    // The chimney: designation (the chimney-set text for height 0), height text ("" for height 0), outer
    // size without the " x 33" ("" without a trunk part), the date printed.
    std::string designation;
    std::string heightText;
    std::string outerSize;
    std::string today;
    std::int64_t chimneyQuantity = 0; // MENNYISEG, chimneys ordered
    double weightPerChimney = 0;      // kg
    double discount = 0;              // engedmeny, per cent
    // The offer's currency and decimals (the info row's when the offer has no currency).
    std::string currency;
    int decimals = 0;
    std::vector<PartListPart> parts; // in list order of the part types, then article number
    std::string paletteName;
    double palettePrice = 0;             // palettak.ar
    std::int64_t palettesPerChimney = 0; // palettamennyiseg
    double packingPrice = 0;             // CSOMAGOLAS_AR per pallet
    bool storageOrderMode = false;
    double vatPercent = 0;
};

} // namespace fluvora
