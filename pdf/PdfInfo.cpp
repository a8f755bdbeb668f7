/*
 * Reads and writes the info and catalog dictionaries using fixed name tables. An enum maps to its
 * name by its position in kLayoutNames, kModeNames or kPreferenceKeys, so the enum order must
 * match these arrays. Setters require a wrapped dictionary and throw EPdfInvalidOperation when
 * there is none. Most getters accept a null Data and fall back to empty text, the zero date,
 * SinglePage, UseNone or an empty set; GetPages throws instead. Viewer preferences live in a
 * nested /ViewerPreferences dictionary that is created only when needed.
 */
#include "pdf/PdfInfo.h"

#include "pdf/PdfOutlines.h"

#include <array>

namespace fluvora::pdf {

namespace {
// The index in each table is the enum value, so the order here must match the declarations.
constexpr std::array<const char*, 4> kLayoutNames = {"SinglePage", "OneColumn", "TwoColumnLeft",
                                                     "TwoColumnRight"};
constexpr std::array<const char*, 4> kModeNames = {"UseNone", "UseOutlines", "UseThumbs", "FullScreen"};
constexpr std::array<const char*, 5> kPreferenceKeys = {"HideToolbar", "HideMenubar", "HideWindowUI",
                                                        "FitWindow", "CenterWindow"};

// Both a null pointer and an unknown name read as pmUseNone.
TPdfPageMode ModeOf(const TPdfName* name) {
    if (name)
        for (std::size_t i = 0; i < kModeNames.size(); ++i)
            if (name->Value == kModeNames[i])
                return static_cast<TPdfPageMode>(i);
    return TPdfPageMode::pmUseNone;
}

// Turns a null wrapped dictionary into an exception, so callers can chain on the reference.
TPdfDictionary& Require(TPdfDictionary* data) {
    if (!data)
        throw EPdfInvalidOperation("internal error wrong object type");
    return *data;
}
} // namespace

// For example, plTwoColumnLeft (value 2) gives "TwoColumnLeft".
std::string PageLayoutName(TPdfPageLayout layout) {
    return kLayoutNames[static_cast<std::size_t>(layout)];
}
std::string PageModeName(TPdfPageMode mode) {
    return kModeNames[static_cast<std::size_t>(mode)];
}

// ---- TPdfInfo ----

void TPdfInfo::PutText(const char* key, const std::string& value) {
    Require(Data).Put(key, std::make_unique<TPdfText>(value));
}

std::string TPdfInfo::GetText(const char* key) const {
    const TPdfText* text = Data ? Data->FindText(key) : nullptr;
    return text ? text->Value : std::string();
}

// A text that does not spell a date gives the zero date instead of letting EPdfConvertError
// escape.
TPdfDateTime TPdfInfo::GetDate(const char* key) const {
    const TPdfText* text = Data ? Data->FindText(key) : nullptr;
    if (!text)
        return {};
    try {
        return ParsePdfDate(text->Value);
    } catch (const EPdfConvertError&) {
        return {};
    }
}

// ---- TPdfCatalog ----

void TPdfCatalog::SetNameKeepingPlace(const char* key, const std::string& value) {
    // An existing name object is updated in place rather than replaced; otherwise a new name is
    // put.
    if (TPdfName* name = Require(Data).FindName(key))
        name->Value = value;
    else
        Data->PutName(key, value);
}

void TPdfCatalog::SetPageLayout(TPdfPageLayout value) {
    SetNameKeepingPlace("PageLayout", PageLayoutName(value));
}

// A missing or unknown /PageLayout reads as plSinglePage.
TPdfPageLayout TPdfCatalog::GetPageLayout() const {
    if (const TPdfName* name = Data ? Data->FindName("PageLayout") : nullptr)
        for (std::size_t i = 0; i < kLayoutNames.size(); ++i)
            if (name->Value == kLayoutNames[i])
                return static_cast<TPdfPageLayout>(i);
    return TPdfPageLayout::plSinglePage;
}

void TPdfCatalog::SetPageMode(TPdfPageMode value) {
    SetNameKeepingPlace("PageMode", PageModeName(value));
}

TPdfPageMode TPdfCatalog::GetPageMode() const {
    return ModeOf(Data ? Data->FindName("PageMode") : nullptr);
}

// With create false, a missing dictionary returns null. With create true, the new dictionary is
// put and then looked up again, because Put takes ownership of it.
TPdfDictionary* TPdfCatalog::ViewerPreferences(bool create) {
    TPdfDictionary* prefs = Require(Data).FindDictionary("ViewerPreferences");
    if (!prefs && create) {
        Data->Put("ViewerPreferences", std::make_unique<TPdfDictionary>(Data->ObjectMgr));
        prefs = Data->FindDictionary("ViewerPreferences");
    }
    return prefs;
}

// pmUseNone and pmFullScreen both remove the key, so after setting pmFullScreen the getter reads
// pmUseNone.
void TPdfCatalog::SetNonFullScreenPageMode(TPdfPageMode value) {
    TPdfDictionary* prefs = ViewerPreferences(true);
    if (value == TPdfPageMode::pmUseNone || value == TPdfPageMode::pmFullScreen)
        prefs->Remove("NonFullScreenPageMode");
    else
        prefs->PutName("NonFullScreenPageMode", PageModeName(value));
}

TPdfPageMode TPdfCatalog::GetNonFullScreenPageMode() const {
    const TPdfDictionary* prefs = Data ? Data->FindDictionary("ViewerPreferences") : nullptr;
    return ModeOf(prefs ? prefs->FindName("NonFullScreenPageMode") : nullptr);
}

// An empty set never creates the dictionary, and on an existing one it removes all five keys. For
// example, {vpFitWindow} sets /FitWindow to true and removes the other four keys.
void TPdfCatalog::SetViewerPreference(TPdfViewerPreferences value) {
    TPdfDictionary* prefs = ViewerPreferences(!value.Empty());
    if (!prefs)
        return;
    for (std::size_t i = 0; i < kPreferenceKeys.size(); ++i) {
        if (value.Contains(static_cast<TPdfViewerPreference>(i)))
            prefs->Put(kPreferenceKeys[i], std::make_unique<TPdfBoolean>(true));
        else
            prefs->Remove(kPreferenceKeys[i]);
    }
}

// Only keys set to true count; a key set to false reads the same as a missing one.
TPdfViewerPreferences TPdfCatalog::GetViewerPreference() const {
    TPdfViewerPreferences result;
    const TPdfDictionary* prefs = Data ? Data->FindDictionary("ViewerPreferences") : nullptr;
    if (prefs)
        for (std::size_t i = 0; i < kPreferenceKeys.size(); ++i)
            if (const TPdfBoolean* b = prefs->FindBoolean(kPreferenceKeys[i]); b && b->Value)
                result.Include(static_cast<TPdfViewerPreference>(i));
    return result;
}

// Throws rather than returning null when /Pages is missing.
TPdfDictionary* TPdfCatalog::GetPages() const {
    TPdfDictionary* pages = Data ? Data->FindDictionary("Pages") : nullptr;
    if (!pages)
        throw EPdfInvalidOperation("GetPages --page object is null..");
    return pages;
}

// Quietly ignores a null node and any dictionary whose type name is not "Pages".
void TPdfCatalog::SetPages(TPdfDictionary* pages) {
    if (pages && TypeNameOf(pages) == "Pages")
        Require(Data).Put("Pages", pages);
}

// Writes what the destination's GetValue returns at the moment of this call.
void TPdfCatalog::StoreOpenAction() {
    if (OpenAction)
        Require(Data).Put("OpenAction", OpenAction->GetValue());
    else
        Require(Data).Remove("OpenAction");
}

} // namespace fluvora::pdf
