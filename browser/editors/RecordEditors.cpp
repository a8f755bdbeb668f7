/*
 * Constructs the five record editors over their pages, then registers each with the browser,
 * customers first and discounts last; only the discount editor receives the first-flue-type
 * callback.
 */
#include "browser/editors/RecordEditors.h"

#include "browser/Browser.h"

namespace fluvora {

TRecordEditors::TRecordEditors(const RecordEditorPages& pages, TBrowser& browser,
                               std::function<QString()> firstFlueType)
    : customers(pages.customers, browser), vendors(pages.vendors, browser), palettes(pages.palettes, browser),
      offers(pages.offers, browser), discounts(pages.discounts, browser, std::move(firstFlueType)) {
    for (TRecordEditor* e :
         std::initializer_list<TRecordEditor*>{&customers, &vendors, &palettes, &offers, &discounts})
        browser.RegisterEditor(e);
}

} // namespace fluvora
