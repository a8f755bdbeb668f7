/*
 * Creates the configurator's parts in the order their constructors need them: the editor first,
 * since the pricing, the part editor, the flow and the chooser all take it. The pricing and the
 * part editor are linked back through setters once both exist, and the destructor tears the parts
 * down in reverse order of use.
 */
#include "configurator/ConfiguratorAssembly.h"

namespace fluvora {

TConfiguratorAssembly::TConfiguratorAssembly(Pages pages, ChimneyCalculator& calculator,
                                             std::function<void()> setInitPictures,
                                             TChimneyEditor::GuardedRunner runGuarded, EditorHost& host)
    : editor_(std::make_unique<TChimneyEditor>(pages.pOffersChimneys, host, runGuarded)) {
    pricing_ = std::make_unique<TChimneyPricing>(*editor_, calculator);
    editor_->SetPricing(pricing_.get());
    parts_ = std::make_unique<TChimneysPartsEditor>(pages.pChimneysParts, host, *editor_, runGuarded);
    pricing_->SetPartsEditor(parts_.get());
    flow_ = std::make_unique<TQuickOfferFlow>(
        *editor_, *pricing_, TQuickOfferFlow::Pages{pages.nbUI, pages.pChoose, pages.pPrinting},
        std::move(setInitPictures), runGuarded);
    chooser_ = std::make_unique<TChimneyChooser>(pages.pChoose, *editor_, host, runGuarded);
}

TConfiguratorAssembly::~TConfiguratorAssembly() {
    // The users first: the chooser and the flow refer to the editor, the pricing to the part page.
    chooser_.reset();
    flow_.reset();
    // Cleared while the pricing still exists, so the editor never points at a freed pricing while
    // the part page and the pricing are destroyed.
    editor_->SetPricing(nullptr);
    parts_.reset();
    pricing_.reset();
    editor_.reset();
}

} // namespace fluvora
