#pragma once
#include "common/core/ResourceStrings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// "Languages/<name>.lng", relative to the working folder; the empty text (no file) for a name with a path
// separator or "..", which would name a file outside that folder.
std::string LanguageFileName(std::string_view languageName);

// A text of a language file as shown: each "|" becomes a line break (CR LF), then each "¤" becomes "|".
// Language files are UTF-8, so "¤" is the two bytes C2 A4.
std::string DecodeLanguageValue(std::string_view text);

// The three sections of a language file, each as name=value lines in file order.
struct LanguageSections {
    std::vector<std::string> common;
    std::vector<std::string> captions;
    std::vector<std::string> resources;
};

// The caption lines meant for one form: the Captions lines with the Common lines behind them, references
// resolved, every line decoded, and only the lines starting with "<form>." kept (ASCII case ignored).
std::vector<std::string> FormCaptionLines(const LanguageSections& file, std::string_view formName);

// The Resources lines with the Common lines behind them, references resolved and decoded.
std::vector<std::string> LanguageResourceLines(const LanguageSections& file);

// Caption lines being applied: each key is used once, the first matching line wins.
class CaptionLines {
public:
    explicit CaptionLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    // Finds the first line starting with key + "=" (ASCII case ignored), removes it and returns the rest.
    std::optional<std::string> Take(std::string_view key);
    std::size_t Count() const { return lines_.size(); }

private:
    std::vector<std::string> lines_;
};

// Sets every registered text that the list names ("unit.identifier=value", ASCII case ignored), in the
// registry's order; used lines are removed from the list when asked. Lines naming no text are ignored.
void TranslateResourceStrings(ResourceStrings& registry, std::vector<std::string>& lines, bool deleteUsed);

// Current value of unit.identifier ("" when the unit or the text is unknown).
std::string GetResourceStringValue(const ResourceStrings& registry, std::string_view unit,
                                   std::string_view identifier);

} // namespace fluvora
