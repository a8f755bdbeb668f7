// The printouts as the main window wires them: the entry points behind the grid's print buttons and the
// printing page, the system's default printer, the registered pictures and the language file's captions.
#include "app/MainWindow.h"
#include "common/lang/LanguageText.h"
#include "output/pictures/RegisteredPictureLookup.h"
#include "output/preview/PreviewPrinter.h"

namespace fluvora {

void TfMain::CreatePrintEntryPoints() {
    PrintEntryWiring wiring{Session(state_, *datasets_, ui_),
                            [this]() -> PrintingServices& { return *printingServices_; },
                            [] { return PreviewPrinter::DefaultPrinter(); },
                            RegisteredPictureLookup(pictures_),
                            [this](QWidget& form) {
                                if (!state_.settings.CurrentLanguage.empty()) // built-in texts need nothing
                                    LoadLanguageToForm(LanguageFileName(state_.settings.CurrentLanguage),
                                                       form);
                            },
                            [this](const std::function<void()>& work) { RunGuarded(work); },
                            this};
    printEntryPoints_ = std::make_unique<TPrintEntryPoints>(std::move(wiring), WorkingChimney(), *pPrinting);
    pPrinting->LoadPictures(pictures_);
}

} // namespace fluvora
