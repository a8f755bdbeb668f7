#include "app/AppContext.h"

#include "app/MainWindow.h"
#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "output/printing/PrintTexts.h"
#include "output/tableprinter/PrinterErrors.h"
#include "resources/RegisterResources.h"
#include "xml/XmlErrors.h"

#include <QLocale>

namespace fluvora {

namespace {
NumberLocale SystemNumberLocale() {
    QLocale system = QLocale::system();
    return NumberLocale{system.decimalPoint().toStdString(), system.groupSeparator().toStdString()};
}
} // namespace

void RegisterProgramResources(PictureResources& pictures) {
    // Every unit's texts are registered before the language file is read, so it can replace any of them.
    RegisterCommonTexts(Resources());
    xml::RegisterXmlResources();
    RegisterTablePrinterResources();
    RegisterPrintPreviewResources();
    RegisterMainResources(pictures);
}

AppContext::AppContext(UiServices& ui) : ui_(ui) {
    state_.locale = SystemNumberLocale();
    RegisterProgramResources(pictures_);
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
