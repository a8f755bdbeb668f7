#pragma once
// The seams of the quick-offer flow and the chimney editor while those are not part of this version: each
// says so instead of doing nothing. The tree's Quick Offers node shows the choice page.
#include "common/qt/ChimneyEditorPort.h"
#include "common/qt/QuickOfferPort.h"
#include "output/WorkingChimneyPort.h"

#include <functional>
#include <stdexcept>

namespace fluvora {

class UiServices;

class TPendingFeatures : public QuickOfferPort, public ChimneyEditorPort, public WorkingChimneyPort {
public:
    TPendingFeatures(UiServices& ui, std::function<void()> showChooser)
        : ui_(ui), showChooser_(std::move(showChooser)) {}

    void OkOnQuickChimney() override { NotAvailable(); }
    void Reset(QuickReset) override { NotAvailable(); }
    void CustomerSavedOutsideStockOrder() override {}
    void ReturnToEditorWithSaved(TDataTable, std::int32_t) override { NotAvailable(); }
    void Chosen(TDataTable) override { NotAvailable(); }
    void BackFromGrid() override {}
    void ShowChooser() override { showChooser_(); }

    bool CheckPartDeletion(std::int32_t) override { return NotAvailable(); }
    void AppreciateOffersChimney(std::int32_t) override { NotAvailable(); }
    bool CorrectPartsValues() override { return NotAvailable(); }
    void ResetPriceSummary() override {}
    std::string EditorDesignation() override { return {}; }

    // Without the quick-offer flow there is no working chimney to store: the printing page's print stops
    // with the message.
    void DeleteDummyChimney() override {}
    void InsertDummyChimney() override {
        throw std::runtime_error("This function is not available in this version.");
    }

    // Tells the user the function is not part of this version (menu items of functions still to come).
    bool NotAvailable();

private:
    UiServices& ui_;
    std::function<void()> showChooser_;
};

} // namespace fluvora
