#pragma once
// The seams of functions not part of this version: each says so instead of doing nothing. Today the
// printouts of the grid's print buttons and the menu items of functions still to come.
#include "output/PrintPort.h"

namespace fluvora {

class UiServices;

class TPendingFeatures : public PrintPort {
public:
    explicit TPendingFeatures(UiServices& ui) : ui_(ui) {}

    void PrintFromGrid(GridPrint, std::int32_t) override { NotAvailable(); }

    // Tells the user the function is not part of this version (menu items of functions still to come).
    bool NotAvailable();

private:
    UiServices& ui_;
};

} // namespace fluvora
