#include "browser/BrowserAssembly.h"

namespace fluvora {

TBrowserAssembly::TBrowserAssembly(Session session, BrowserWidgets widgets, const RecordEditorPages* pages,
                                   std::function<QString()> firstFlueType, TBrowser::Ports ports)
    : browser_(std::make_unique<TBrowser>(std::move(session), std::move(widgets))) {
    browser_->Connect(ports);
    if (pages != nullptr)
        editors_ = std::make_unique<TRecordEditors>(*pages, *browser_, std::move(firstFlueType));
}

} // namespace fluvora
