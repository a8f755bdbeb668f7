/*
 * Turns the sections of a language file into the lines that forms and the resource registry apply.
 * Each section is put in front of the Common lines in a TLinkStringList, its references are
 * resolved there, and every line is decoded. Caption lines are then narrowed to one form and
 * handed out once each by CaptionLines. Resource lines are matched by upper-case name against the
 * registry's texts. Throughout, names ignore ASCII case and the first line of a name wins.
 */
#include "common/lang/LanguageText.h"

#include "common/lang/LinkStringList.h"

#include <algorithm>
#include <unordered_map>

namespace fluvora {

namespace {

// Builds a new string instead of replacing in place, so text that was just inserted is never
// searched again: replacing "|" with "\r\n" in "a|b" gives "a\r\nb" in one pass.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size());
    std::size_t pos = 0;
    // The search resumes after each match, so matches never overlap.
    for (std::size_t at; (at = s.find(from, pos)) != std::string::npos; pos = at + from.size())
        out.append(s, pos, at - pos).append(to);
    // Copies the tail after the last match, or the whole text when nothing matched.
    out.append(s, pos, std::string::npos);
    s = std::move(out);
}

bool StartsWithIgnoreAsciiCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsIgnoreAsciiCase(s.substr(0, prefix.size()), prefix);
}

// Section lines go in first, so a section line overrides a Common line of the same name. The
// Common lines are resolved and returned too, and FormCaptionLines later drops them by prefix.
std::vector<std::string> ResolvedAndDecoded(const std::vector<std::string>& section,
                                            const std::vector<std::string>& common) {
    TLinkStringList list;
    list.AddStrings(section);
    list.AddStrings(common);
    list.ResolveAll();
    std::vector<std::string> lines = list.TakeLines();
    for (std::string& line : lines)
        line = DecodeLanguageValue(line); // the whole line, name included
    return lines;
}

} // namespace

std::string LanguageFileName(std::string_view languageName) {
    // settings.cfg is the user's to edit: a name that would step out of Languages/ names no file at all.
    if (languageName.find_first_of("/\\") != std::string_view::npos ||
        languageName.find("..") != std::string_view::npos)
        return {};
    return "Languages/" + std::string(languageName) + ".lng";
}

std::string DecodeLanguageValue(std::string_view text) {
    std::string s(text);
    // Order matters: "a|b¤c" gives "a\r\nb|c". The reverse order would also turn the "|" that "¤"
    // stands for into a break.
    ReplaceAll(s, "|", "\r\n");
    ReplaceAll(s, "\xC2\xA4", "|");
    return s;
}

std::vector<std::string> FormCaptionLines(const LanguageSections& file, std::string_view formName) {
    std::vector<std::string> lines = ResolvedAndDecoded(file.captions, file.common);
    const std::string prefix = std::string(formName) + ".";
    // The prefix includes the dot, so form "Main" does not pick up a line "MainMenu.Caption=…".
    std::erase_if(lines, [&](const std::string& line) { return !StartsWithIgnoreAsciiCase(line, prefix); });
    return lines;
}

std::vector<std::string> LanguageResourceLines(const LanguageSections& file) {
    return ResolvedAndDecoded(file.resources, file.common);
}

std::optional<std::string> CaptionLines::Take(std::string_view key) {
    const std::string withEq = std::string(key) + "=";
    // Removing the matched line means a second Take of the same key finds the next line of that
    // name, or nothing. Count then tells how many lines were never used.
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
        if (StartsWithIgnoreAsciiCase(*it, withEq)) {
            std::string value = it->substr(withEq.size());
            lines_.erase(it);
            return value;
        }
    }
    return std::nullopt;
}

void TranslateResourceStrings(ResourceStrings& registry, std::vector<std::string>& lines, bool deleteUsed) {
    // First line of each name, by its upper-case form.
    std::unordered_map<std::string, std::size_t> first;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find('=') != std::string::npos)
            first.emplace(UpperAscii(LineName(lines[i])), i);
    std::vector<bool> used(lines.size(), false);
    // If the registry holds two names that differ only in ASCII case, both take the same line.
    for (const std::string& name : registry.names()) {
        auto it = first.find(UpperAscii(name));
        if (it == first.end())
            continue;
        registry.set(name, LineValue(lines[it->second]));
        used[it->second] = true;
    }
    if (!deleteUsed)
        return;
    std::size_t i = 0;
    // The counter pairs each line with its flag. Used lines go, and the rest keep their order.
    std::erase_if(lines, [&](const std::string&) { return used[i++]; });
}

std::string GetResourceStringValue(const ResourceStrings& registry, std::string_view unit,
                                   std::string_view identifier) {
    // An unknown unit gives the empty text without asking the registry for the identifier.
    if (!registry.hasUnit(unit))
        return std::string();
    return registry.get(unit, identifier);
}

} // namespace fluvora
