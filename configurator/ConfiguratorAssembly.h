#pragma once
// The chimney configurator as the main window wires it, in one place that the program and the tests
// share: the chimney editor, the choice page, the manual part page, the pricing of the editor and the
// quick-offer flow over their pages. It is built over the browser (the editors' host), and the browser is
// then connected to its ports.
#include "common/qt/ChimneyEditorPort.h"
#include "common/qt/QuickOfferPort.h"
#include "configurator/editor/ChimneyEditor.h"
#include "configurator/editor/ChimneyPricing.h"
#include "configurator/pages/TpChimneysParts.h"
#include "configurator/pages/TpChoose.h"
#include "configurator/pages/TpOffersChimneys.h"
#include "configurator/parts/ChimneysPartsEditor.h"
#include "configurator/pricing/ChimneyCalculator.h"
#include "configurator/quick/ChimneyChooser.h"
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
    // pictures; runGuarded: the window's error policy around every handler; host: the browser the editors
    // plug into. The caller registers Editor() and PartsEditor() with the browser and connects the browser
    // to QuickPort() and EditorPort().
    TConfiguratorAssembly(Pages pages, ChimneyCalculator& calculator, std::function<void()> setInitPictures,
                          TChimneyEditor::GuardedRunner runGuarded, EditorHost& host);
    ~TConfiguratorAssembly();

    // What the browser calls.
    QuickOfferPort& QuickPort() { return *flow_; }
    ChimneyEditorPort& EditorPort() { return *pricing_; }
    // What the printing page calls before and after it prints the quick chimney.
    WorkingChimneyPort& WorkingChimney() { return *flow_; }

    TChimneyEditor& Editor() { return *editor_; }
    TChimneyChooser& Chooser() { return *chooser_; }
    TChimneysPartsEditor& PartsEditor() { return *parts_; }
    TChimneyPricing& Pricing() { return *pricing_; }
    TQuickOfferFlow& Flow() { return *flow_; }

private:
    std::unique_ptr<TChimneyEditor> editor_;
    std::unique_ptr<TChimneyPricing> pricing_;
    std::unique_ptr<TChimneysPartsEditor> parts_;
    std::unique_ptr<TQuickOfferFlow> flow_;
    std::unique_ptr<TChimneyChooser> chooser_;
};

} // namespace fluvora
