/*
 * Builds the browser over the session and the window's widgets, then, only when editor pages are
 * given, the record editors bound to that browser.
 */
#include "browser/BrowserAssembly.h"

namespace fluvora {

TBrowserAssembly::TBrowserAssembly(Session session, BrowserWidgets widgets, const RecordEditorPages* pages,
                                   std::function<QString()> firstFlueType)
    : browser_(std::make_unique<TBrowser>(std::move(session), std::move(widgets))) {
    if (pages != nullptr)
        editors_ = std::make_unique<TRecordEditors>(*pages, *browser_, std::move(firstFlueType));
}

} // namespace fluvora
