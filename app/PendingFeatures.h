#pragma once
// Functions not part of this version say so instead of doing nothing: today the menu item of the
// basic-chimney batch.

namespace fluvora {

class UiServices;

class TPendingFeatures {
public:
    explicit TPendingFeatures(UiServices& ui) : ui_(ui) {}

    // Tells the user the function is not part of this version (menu items of functions still to come).
    bool NotAvailable();

private:
    UiServices& ui_;
};

} // namespace fluvora
