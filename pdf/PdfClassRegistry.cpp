/*
 * Builds the table of font and image-creator classes on first use, then finds a class by exact
 * class name before trying aliases.
 */
#include "pdf/PdfClassRegistry.h"

#include "pdf/PdfErrors.h"

namespace fluvora::pdf {

const std::vector<TPdfClassEntry>& RegisteredPdfClasses() {
    // Initialised once, on the first call.
    static const std::vector<TPdfClassEntry> classes = [] {
        std::vector<TPdfClassEntry> all = StandardFontClasses();
        for (auto& c : ImageCreatorClasses())
            all.push_back(std::move(c));
        return all;
    }();
    return classes;
}

const TPdfClassEntry& FindPdfClass(std::string_view name) {
    const auto& classes = RegisteredPdfClasses();
    for (const auto& c : classes)
        if (c.ClassName == name)
            return c;
    for (const auto& c : classes)
        if (c.Alias == name)
            return c;
    throw EPdfClassNotFound("No class was found");
}

} // namespace fluvora::pdf
