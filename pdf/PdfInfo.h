/*
 * Declares the page layout, page mode and viewer preference enums, and the wrappers for the info
 * and catalog dictionaries. The enum values are indices into the name tables used by the wrappers,
 * and TPdfViewerPreferences keeps one bit per preference. TPdfInfo and TPdfCatalog read and write
 * their wrapped Data dictionary through private helpers.
 */
#pragma once
#include "pdf/PdfText.h"
#include "pdf/PdfXref.h"

#include <cstdint>
#include <string>

namespace fluvora::pdf {

class TPdfDestination;

enum class TPdfPageLayout { plSinglePage, plOneColumn, plTwoColumnLeft, plTwoColumnRight };
enum class TPdfPageMode { pmUseNone, pmUseOutlines, pmUseThumbs, pmFullScreen };
// Five values, so bits 0..4 all fit in the 8-bit set.
enum class TPdfViewerPreference : std::uint8_t {
    vpHideToolbar,
    vpHideMenubar,
    vpHideWindowUI,
    vpFitWindow,
    vpCenterWindow
};

// A set of viewer preferences, one bit per value.
class TPdfViewerPreferences {
public:
    TPdfViewerPreferences() = default;
    TPdfViewerPreferences(std::initializer_list<TPdfViewerPreference> prefs) {
        for (auto p : prefs)
            Include(p);
    }
    // Including a value twice changes nothing, because it only sets a bit.
    void Include(TPdfViewerPreference p) { bits_ |= Bit(p); }
    bool Contains(TPdfViewerPreference p) const { return (bits_ & Bit(p)) != 0; }
    bool Empty() const { return bits_ == 0; }
    // Two sets are equal when they contain the same preferences, whatever order they were included
    // in.
    friend bool operator==(const TPdfViewerPreferences&, const TPdfViewerPreferences&) = default;

private:
    // For example, vpFitWindow (value 3) gives 1 << 3 = 0x08.
    static std::uint8_t Bit(TPdfViewerPreference p) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(p));
    }
    std::uint8_t bits_ = 0;
};

std::string PageLayoutName(TPdfPageLayout layout);
std::string PageModeName(TPdfPageMode mode);

// The document-information dictionary. Texts are WinAnsi bytes.
class TPdfInfo final : public TPdfDictionaryWrapper {
public:
    // Each setter puts a new text under its key, replacing any earlier value, and throws when
    // there is no wrapped dictionary.
    void SetAuthor(const std::string& value) { PutText("Author", value); }
    void SetCreator(const std::string& value) { PutText("Creator", value); }
    void SetTitle(const std::string& value) { PutText("Title", value); }
    void SetSubject(const std::string& value) { PutText("Subject", value); }
    void SetKeywords(const std::string& value) { PutText("Keywords", value); }
    // The date given is the date written.
    void SetCreationDate(const TPdfDateTime& value) { PutText("CreationDate", FormatPdfDate(value)); }
    void SetModDate(const TPdfDateTime& value) { PutText("ModDate", FormatPdfDate(value)); }

    std::string GetAuthor() const { return GetText("Author"); }
    std::string GetCreator() const { return GetText("Creator"); }
    std::string GetTitle() const { return GetText("Title"); }
    std::string GetSubject() const { return GetText("Subject"); }
    std::string GetKeywords() const { return GetText("Keywords"); }
    // This class has no setter for /Producer; this only reads whatever the dictionary holds.
    std::string GetProducer() const { return GetText("Producer"); }
    // The zero date when the key is missing or its text is no date.
    TPdfDateTime GetCreationDate() const { return GetDate("CreationDate"); }
    TPdfDateTime GetModDate() const { return GetDate("ModDate"); }

private:
    void PutText(const char* key, const std::string& value);
    std::string GetText(const char* key) const;
    TPdfDateTime GetDate(const char* key) const;
};

// The document catalog.
class TPdfCatalog final : public TPdfDictionaryWrapper {
public:
    void SetPageLayout(TPdfPageLayout value);
    TPdfPageLayout GetPageLayout() const;
    void SetPageMode(TPdfPageMode value);
    TPdfPageMode GetPageMode() const;
    void SetNonFullScreenPageMode(TPdfPageMode value);
    TPdfPageMode GetNonFullScreenPageMode() const;
    void SetViewerPreference(TPdfViewerPreferences value);
    TPdfViewerPreferences GetViewerPreference() const;
    TPdfDictionary* GetPages() const;
    void SetPages(TPdfDictionary* pages);
    // Puts /OpenAction from OpenAction, or removes it when there is none.
    void StoreOpenAction();

    // Reaches the catalog only when StoreOpenAction runs; changing this pointer afterwards has no
    // effect until StoreOpenAction is called again.
    TPdfDestination* OpenAction = nullptr;

private:
    // Used for /PageLayout and /PageMode so an existing name object is updated rather than
    // replaced.
    void SetNameKeepingPlace(const char* key, const std::string& value);
    TPdfDictionary* ViewerPreferences(bool create);
};

} // namespace fluvora::pdf
