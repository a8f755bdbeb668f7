#include "app/AppContext.h"

#include "app/MainWindow.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/LocaleConventions.h"
#include "output/printing/PrintTexts.h"
#include "output/tableprinter/PrinterErrors.h"
#include "resources/RegisterResources.h"
#include "xml/XmlErrors.h"

namespace fluvora {

void RegisterProgramResources(PictureResources& pictures) {
    // Every unit's texts are registered before the language file is read, so it can replace any of them.
    RegisterCommonTexts(Resources());
    xml::RegisterXmlResources();
    RegisterTablePrinterResources();
    RegisterPrintPreviewResources();
    RegisterMainResources(pictures);
}

AppContext::AppContext(UiServices& ui) : ui_(ui) {
    RegisterProgramResources(pictures_);
    // The built-in texts' conventions until a language file is loaded.
    state_.localeEnvironment = LocaleEnvironment::FromProcess();
    state_.locale = UseConventions(*state_.localeEnvironment, ResStr("common", "sqtlocale"));
}

AppContext::~AppContext() = default;

TfMain& AppContext::CreateMainWindow() {
    main_ = std::make_unique<TfMain>(state_, ui_, pictures_);
    return *main_;
}

int AppContext::Run(const QStringList& params, const std::function<int()>& runLoop) {
    TfMain& w = CreateMainWindow();
    // A later copy hands its parameters to the running one and ends: no settings, no database, no writing.
    if (w.uiSingleInstance->Loaded(params))
        return 0;
    int status = 1;
    if (w.FormCreate()) {
        if (state_.settings.WindowStateMaximized)
            w.showMaximized();
        else
            w.show();
        status = runLoop();
    }
    w.FormDestroy();
    return status;
}

} // namespace fluvora
