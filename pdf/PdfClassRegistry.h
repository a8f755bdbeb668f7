#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora::pdf {

class TPdfFont;
class TPdfXref;
class TPdfImageCreator;

// One class that a font or image creator alias finds. Exactly one of the two makers is set.
struct TPdfClassEntry {
    std::string ClassName;
    std::string Alias;
    std::function<std::unique_ptr<TPdfFont>(TPdfXref&, const std::string& alias)> CreateFont;
    std::function<std::unique_ptr<TPdfImageCreator>()> CreateImageCreator;
};

// The fixed table of registered classes: the standard fonts and the image creators, in order of
// registration. It is built once and never changes.
const std::vector<TPdfClassEntry>& RegisteredPdfClasses();

// The class whose class name equals the name, failing that the first whose alias does; otherwise
// EPdfClassNotFound "No class was found".
const TPdfClassEntry& FindPdfClass(std::string_view name);

// Provided by the font and image units.
std::vector<TPdfClassEntry> StandardFontClasses();
std::vector<TPdfClassEntry> ImageCreatorClasses();

} // namespace fluvora::pdf
