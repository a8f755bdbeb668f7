#pragma once
// The price offer's content as read from the database, before it is laid out as a document.
#include "output/documents/DocumentCustomer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fluvora {

struct PriceOfferHeader {
    DocumentCustomer customer;
    // Offer: nev, kelt (today when empty), ervenyes (the vendor's standard validity when empty),
    // megjegyzesek.
    std::string offerName;
    std::string given;
    std::string valid;
    std::string notes;
    // Vendor: nev, nev2, cim, telefonfax, email, honlap; all empty without a vendor.
    std::string vendorName;
    std::string vendorName2;
    std::string vendorAddress;
    std::string vendorTelefax;
    std::string vendorEmail;
    std::string vendorHomepage;
    // The offer's currency and decimals (the info row's when the offer has no currency).
    std::string currency;
    int decimals = 0;
};

// One chimney of the offer with everything its block prints.
struct PriceOfferChimney {
    std::string name;                    // nev, which a refusal names
    std::string designation;             // ChimneyDesignationText of the catalogue chimney
    double height = 0;                   // magassag, metres; 0 for a chimney set
    std::string line1;                   // flue 1, or the chimney-set text for height 0
    std::string line2;                   // flue 2, or the top features for a single flue
    std::string topText;                 // the top features of a double-flue chimney
    double discount = 0;                 // engedmeny, per cent
    double unitPrice = 0;                // egysegar
    std::int64_t quantity = 0;           // mennyiseg
    double netValue = 0;                 // nettoertek
    double weight = 0;                   // kg per chimney
    std::string size;                    // outer size without the " x 33"
    std::string paletteName;             // palettak.nev
    double palettePrice = 0;             // palettaegysegar, the pallet's price filed with the chimney
    std::int64_t palettesPerChimney = 0; // palettamennyiseg
    double packingPrice = 0;             // CSOMAGOLAS_AR per pallet, filed with the chimney
};

struct PriceOfferData {
    PriceOfferHeader header;
    std::vector<PriceOfferChimney> chimneys;
    double vatPercent = 0;
};

} // namespace fluvora
