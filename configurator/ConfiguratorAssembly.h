#pragma once
// The chimney configurator as the main window wires it, in one place that the program and the tests
// share: the chimney editor, the choice page, the manual part page, the pricing of the editor and the
// quick-offer flow over their pages. The browser needs the configurator's ports when it is built and the
// configurator needs the browser as its host, so the ports exist first (forwarding to the parts that
// Attach creates) and Attach follows once the browser is there.
#include "common/qt/ChimneyEditorPort.h"
#include "common/qt/QuickOfferPort.h"
#include "configurator/editor/ChimneyChooser.h"
#include "configurator/editor/ChimneyEditor.h"
#include "configurator/editor/ChimneyPricing.h"
#include "configurator/pages/TpChimneysParts.h"
#include "configurator/pages/TpChoose.h"
#include "configurator/pages/TpOffersChimneys.h"
#include "configurator/parts/ChimneysPartsEditor.h"
#include "configurator/pricing/ChimneyCalculator.h"
#include "configurator/quick/QuickOfferFlow.h"
#include "output/WorkingChimneyPort.h"
#include "output/pages/TpPrinting.h"

#include <functional>
#include <memory>

class QStackedWidget;

namespace fluvora {

class TConfiguratorAssembly {
public:
    struct Pages {
        QStackedWidget* nbUI;
        TpOffersChimneys& pOffersChimneys;
        TpChoose& pChoose;
        TpChimneysParts& pChimneysParts;
        TpPrinting& pPrinting;
    };
    // calculator: the calculator library in the program; setInitPictures: the choice page's first
    // pictures; runGuarded: the window's error policy around every handler.
    TConfiguratorAssembly(Pages pages, ChimneyCalculator& calculator, std::function<void()> setInitPictures,
                          TChimneyEditor::GuardedRunner runGuarded);
    ~TConfiguratorAssembly();

    // What the browser calls; valid before Attach, used only after it.
    QuickOfferPort& QuickPort();
    ChimneyEditorPort& EditorPort();
    // What the printing page calls before and after it prints the quick chimney.
    WorkingChimneyPort& WorkingChimney();

    // Builds the editors over the browser (EditorHost and QuickOfferHost); layoutWidth is the editor's W.
    // The caller registers Editor() and PartsEditor() with the browser.
    void Attach(EditorHost& editorHost, QuickOfferHost& quickHost, std::function<int()> layoutWidth);

    TChimneyEditor& Editor() { return *editor_; }
    TChimneyChooser& Chooser() { return *chooser_; }
    TChimneysPartsEditor& PartsEditor() { return *parts_; }
    TChimneyPricing& Pricing() { return *pricing_; }
    TQuickOfferFlow& Flow() { return *flow_; }

private:
    class Relay;
    Pages pages_;
    ChimneyCalculator& calculator_;
    std::function<void()> setInitPictures_;
    TChimneyEditor::GuardedRunner runGuarded_;
    std::unique_ptr<Relay> relay_;
    std::unique_ptr<TChimneyEditor> editor_;
    std::unique_ptr<TChimneyPricing> pricing_;
    std::unique_ptr<TChimneysPartsEditor> parts_;
    std::unique_ptr<TQuickOfferFlow> flow_;
    std::unique_ptr<TChimneyChooser> chooser_;
};

} // namespace fluvora
