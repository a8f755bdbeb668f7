/*
 * Holds name=value lines and resolves "<name>" references between them. An index from each
 * upper-cased name to its first line is built lazily; every change to the lines marks it stale,
 * and the next lookup rebuilds it. Resolving walks a value, copies plain text and expands each
 * reference recursively into one output string. A trail of the names being expanded stops cycles,
 * and limits on depth and output size bound the work. ResolveAll rewrites lines in place without
 * touching their names or positions, so the index stays valid.
 */
#include "common/lang/LinkStringList.h"

#include <algorithm>

namespace fluvora {

// Only the bytes a to z change, so the bytes of UTF-8 characters pass untouched and names ignore
// only ASCII case.
std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Splits at the first "=", so for "a=b=c" the name is "a".
std::string_view LineName(std::string_view line) {
    std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
}

// For "a=b=c" the value is "b=c".
std::string_view LineValue(std::string_view line) {
    std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

void TLinkStringList::Add(std::string line) {
    lines_.push_back(std::move(line));
    indexed_ = false;
}

void TLinkStringList::AddStrings(const std::vector<std::string>& lines) {
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    indexed_ = false;
}

void TLinkStringList::Clear() {
    lines_.clear();
    indexed_ = false;
}

// A moved-from vector is valid but unspecified, hence the explicit clear before the list is
// reused.
std::vector<std::string> TLinkStringList::TakeLines() {
    std::vector<std::string> out = std::move(lines_);
    lines_.clear();
    indexed_ = false;
    return out;
}

// The index and its flag are mutable, so const lookups can build the cache.
void TLinkStringList::IndexNames() const {
    if (indexed_)
        return;
    index_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].find('=') == std::string::npos)
            continue;
        index_.emplace(UpperAscii(LineName(lines_[i])), i); // keeps the first line of a name
    }
    indexed_ = true;
}

long TLinkStringList::IndexOfName(std::string_view name) const {
    IndexNames();
    auto it = index_.find(UpperAscii(name));
    return it == index_.end() ? -1 : static_cast<long>(it->second);
}

std::string TLinkStringList::Value(std::string_view name) const {
    long i = IndexOfName(name);
    // A missing line and a line with an empty value both give "".
    return i < 0 ? std::string() : std::string(LineValue(lines_[static_cast<std::size_t>(i)]));
}

namespace {
// "<NAME>": how a name stands in the trail of names being resolved. Built in place: GCC 12 at -O3 warns
// falsely about "<" + string.
std::string Marker(std::string_view name) {
    // Upper case, so "<app>" and "<APP>" are the same entry in the trail.
    std::string marker = UpperAscii(name);
    marker.insert(0, 1, '<');
    marker.push_back('>');
    return marker;
}
} // namespace

std::string TLinkStringList::Resolve(std::string_view name) {
    std::string out;
    ResolveInto(name, out, 0);
    return out;
}

void TLinkStringList::ResolveInto(std::string_view name, std::string& out, int depth) {
    const std::string marker = Marker(name);
    trail_ += marker;
    // The marker leaves the trail on every path, also when an allocation fails half way.
    struct TrailPop {
        std::string& trail;
        const std::string& marker;
        ~TrailPop() {
            std::size_t at = trail.find(marker);
            if (at != std::string::npos)
                trail.erase(at, marker.size());
        }
    } pop{trail_, marker};

    const std::string value = Value(name);
    std::string_view rest = value;
    while (!rest.empty()) {
        std::size_t lt = rest.find('<');
        // Once the output passes kMaxResolvedSize, the rest of the value is copied without
        // expanding anything. The output can therefore exceed the limit by that unexpanded text.
        if (lt == std::string_view::npos || out.size() > kMaxResolvedSize) {
            out.append(rest);
            break;
        }
        out.append(rest.substr(0, lt));
        rest.remove_prefix(lt + 1);
        std::size_t gt = rest.find('>');
        // Unclosed "<": the value "a<b" gives "a<b".
        if (gt == std::string_view::npos) {
            out.append("<").append(rest);
            break;
        }
        std::string_view ref = rest.substr(0, gt);
        const bool cyclic = trail_.find(Marker(ref)) != std::string::npos;
        // The reference is written back as typed. With a=<b> and b=<a>, resolving a enters b with
        // trail "<A><B>", finds "a" already on it, and writes "<a>". Nesting stops at depth
        // kMaxDepth - 1.
        if (cyclic || depth + 1 >= kMaxDepth || IndexOfName(ref) < 0)
            out.append("<").append(ref).append(">");
        else
            ResolveInto(ref, out, depth + 1);
        rest.remove_prefix(gt + 1);
    }
}

// Lines are rewritten first to last, so a later line that refers to an earlier one gets that
// line's already resolved value.
void TLinkStringList::ResolveAll() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].find('=') == std::string::npos)
            continue; // a line without a name has nothing to resolve
        std::string name(LineName(lines_[i]));
        std::string resolved = Resolve(name);
        // The name is kept as written, with its original case.
        lines_[i] = name + "=" + resolved; // a later line of the same name takes the first one's value
    }
}

} // namespace fluvora
