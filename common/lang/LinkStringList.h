#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fluvora {

// A list of name=value lines whose values may refer to other lines by name in angle brackets:
// "<app> 3.2" takes the value of the line "app". Names are compared without regard to ASCII case and the
// first line of a name wins. Language files are read through it.
class TLinkStringList {
public:
    void Add(std::string line);
    void AddStrings(const std::vector<std::string>& lines);
    void Clear();

    std::size_t Count() const { return lines_.size(); }
    const std::string& operator[](std::size_t i) const { return lines_[i]; }
    const std::vector<std::string>& Lines() const { return lines_; }
    // Hands the lines over (the list is left empty).
    std::vector<std::string> TakeLines();

    // Index of the first line named `name`, or -1.
    long IndexOfName(std::string_view name) const;
    // Value of the first line named `name` ("" when there is none).
    std::string Value(std::string_view name) const;

    // The value of the line `name` with every reference replaced by the referred line's resolved value.
    // A reference to a missing line, or back to a line being resolved, stays as written; an unclosed "<"
    // keeps the rest of the text literally.
    std::string Resolve(std::string_view name);
    // Rewrites every line, first to last, as name=resolved value; later lines see earlier rewrites.
    void ResolveAll();

    // Limits that keep a hostile file from exhausting the stack or the memory: deeper references and
    // text beyond the size limit stay unexpanded.
    static constexpr int kMaxDepth = 32;
    static constexpr std::size_t kMaxResolvedSize = std::size_t{1} << 16;

private:
    void ResolveInto(std::string_view name, std::string& out, int depth);
    void IndexNames() const;

    std::vector<std::string> lines_;
    std::string trail_; // "<NAME>" markers of the names being resolved right now
    mutable std::unordered_map<std::string, std::size_t> index_;
    mutable bool indexed_ = false;
};

// Upper-case form of ASCII letters (other bytes unchanged).
std::string UpperAscii(std::string_view s);
// The name part of a name=value line ("" when the line holds no "=").
std::string_view LineName(std::string_view line);
// The value part of a name=value line ("" when the line holds no "=").
std::string_view LineValue(std::string_view line);

} // namespace fluvora
