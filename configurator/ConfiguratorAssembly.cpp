#include "configurator/ConfiguratorAssembly.h"

#include <stdexcept>

namespace fluvora {

// The ports the browser holds from its start: each call goes to the part Attach made.
class TConfiguratorAssembly::Relay : public QuickOfferPort,
                                     public ChimneyEditorPort,
                                     public WorkingChimneyPort {
public:
    explicit Relay(TConfiguratorAssembly& owner) : owner_(owner) {}

    void OkOnQuickChimney() override { Flow().OkOnQuickChimney(); }
    void Reset(QuickReset how) override { Flow().Reset(how); }
    void CustomerSavedOutsideStockOrder() override { Flow().CustomerSavedOutsideStockOrder(); }
    std::optional<OfferRenamed> ReturnToEditorWithSaved(TDataTable kind, std::int32_t id) override {
        return Flow().ReturnToEditorWithSaved(kind, id);
    }
    std::optional<OfferRenamed> Chosen(TDataTable kind, std::int32_t id) override {
        return Flow().Chosen(kind, id);
    }
    void BackFromGrid() override { Flow().BackFromGrid(); }
    void ShowChooser() override { Flow().ShowChooser(); }

    bool CheckPartDeletion(std::int32_t partRowId) override { return Pricing().CheckPartDeletion(partRowId); }
    void AppreciateOffersChimney(std::int32_t chimneyId) override {
        Pricing().AppreciateOffersChimney(chimneyId);
    }
    bool CorrectPartsValues() override { return Pricing().CorrectPartsValues(); }
    void ResetPriceSummary() override { Pricing().ResetPriceSummary(); }
    std::string EditorDesignation() override { return Pricing().EditorDesignation(); }

    void DeleteDummyChimney() override { Flow().DeleteDummyChimney(); }
    void InsertDummyChimney() override { Flow().InsertDummyChimney(); }

private:
    TQuickOfferFlow& Flow() {
        if (!owner_.flow_)
            throw std::logic_error("the configurator is not attached to the browser");
        return *owner_.flow_;
    }
    TChimneyPricing& Pricing() {
        if (!owner_.pricing_)
            throw std::logic_error("the configurator is not attached to the browser");
        return *owner_.pricing_;
    }
    TConfiguratorAssembly& owner_;
};

TConfiguratorAssembly::TConfiguratorAssembly(Pages pages, ChimneyCalculator& calculator,
                                             std::function<void()> setInitPictures,
                                             TChimneyEditor::GuardedRunner runGuarded)
    : pages_(pages), calculator_(calculator), setInitPictures_(std::move(setInitPictures)),
      runGuarded_(std::move(runGuarded)), relay_(std::make_unique<Relay>(*this)) {}

TConfiguratorAssembly::~TConfiguratorAssembly() {
    // The users first: the chooser and the flow refer to the editor, the pricing to the part page.
    chooser_.reset();
    flow_.reset();
    if (editor_)
        editor_->SetPricing(nullptr);
    parts_.reset();
    pricing_.reset();
    editor_.reset();
}

QuickOfferPort& TConfiguratorAssembly::QuickPort() {
    return *relay_;
}

ChimneyEditorPort& TConfiguratorAssembly::EditorPort() {
    return *relay_;
}

WorkingChimneyPort& TConfiguratorAssembly::WorkingChimney() {
    return *relay_;
}

void TConfiguratorAssembly::Attach(EditorHost& editorHost, QuickOfferHost& quickHost,
                                   std::function<int()> layoutWidth) {
    editor_ = std::make_unique<TChimneyEditor>(pages_.pOffersChimneys, editorHost, runGuarded_);
    editor_->SetLayoutWidth(std::move(layoutWidth));
    pricing_ = std::make_unique<TChimneyPricing>(*editor_, calculator_);
    editor_->SetPricing(pricing_.get());
    parts_ = std::make_unique<TChimneysPartsEditor>(pages_.pChimneysParts, editorHost, *editor_, runGuarded_);
    pricing_->SetPartsEditor(parts_.get());
    flow_ = std::make_unique<TQuickOfferFlow>(
        *editor_, *pricing_, quickHost, TQuickOfferFlow::Pages{pages_.nbUI, pages_.pChoose, pages_.pPrinting},
        setInitPictures_, runGuarded_);
    chooser_ = std::make_unique<TChimneyChooser>(pages_.pChoose, *editor_, editorHost, runGuarded_);
}

} // namespace fluvora
