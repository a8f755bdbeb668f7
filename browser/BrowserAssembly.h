#pragma once
// The saved-data browser as the main window wires it, in one place that the program and the tests share:
// the browser over the window's controls, the record editors of customers, vendors, pallets, offers and
// discounts over their pages (registered with the browser). The other subsystems are built over the
// browser afterwards and connected to it (TBrowser::Connect).
#include "browser/Browser.h"
#include "browser/editors/RecordEditors.h"

#include <functional>
#include <memory>

namespace fluvora {

class TBrowserAssembly {
public:
    // pages may be null (a browser of the tree and the grid only); firstFlueType is the chimney editor's
    // current first type, preselected for a new discount.
    TBrowserAssembly(Session session, BrowserWidgets widgets, const RecordEditorPages* pages,
                     std::function<QString()> firstFlueType);

    TBrowser& Browser() { return *browser_; }
    TRecordEditors* Editors() { return editors_.get(); }

private:
    std::unique_ptr<TBrowser> browser_;
    // After the browser: the editors go first, before the controls they are bound to.
    std::unique_ptr<TRecordEditors> editors_;
};

} // namespace fluvora
