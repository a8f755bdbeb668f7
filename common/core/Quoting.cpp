/*
 * Wraps text in a delimiter, doubling each delimiter inside it, and reverses that wrapping. NUL
 * characters are dropped from every piece of source text that goes into a quoted result.
 */
#include "common/core/Quoting.h"

namespace fluvora {

namespace {
// Appends the text without its NUL characters: a NUL ends an SQL text for the engine, which would cut the
// statement short inside the quotes.
void AppendWithoutNul(std::string& out, std::string_view s) {
    // Each pass appends the text before the next NUL and drops the text up to and including it.
    // The tail after the last NUL is appended below.
    for (std::size_t nul; (nul = s.find('\0')) != std::string_view::npos; s.remove_prefix(nul + 1))
        out.append(s.substr(0, nul));
    out.append(s);
}
} // namespace

std::string WithoutNul(std::string_view s) {
    std::string out;
    AppendWithoutNul(out, s);
    return out;
}

std::string QuoteWith(std::string_view s, std::string_view q) {
    std::string out(q);
    // An empty delimiter would be found at position 0 on every search. Such text is only stripped
    // of NULs and is not wrapped.
    if (q.empty()) {
        AppendWithoutNul(out, s);
        return out;
    }
    std::size_t start = 0;
    // Worked: it's with ' becomes 'it''s'. Searching resumes after the match, so no delimiter is
    // doubled twice.
    for (std::size_t p = s.find(q); p != std::string_view::npos; p = s.find(q, start)) {
        AppendWithoutNul(out, s.substr(start, p - start));
        out.append(q).append(q);
        start = p + q.size();
    }
    AppendWithoutNul(out, s.substr(start));
    out.append(q);
    return out;
}

std::string UnquoteWith(std::string_view s, std::string_view q) {
    // A single ' fails the length test and comes back as it stands. It is not read as an empty
    // quoted text.
    if (q.empty() || s.size() < 2 * q.size() || s.substr(0, q.size()) != q ||
        s.substr(s.size() - q.size()) != q)
        return std::string(s);
    std::string_view inner = s.substr(q.size(), s.size() - 2 * q.size());
    std::string doubled = std::string(q) + std::string(q);
    std::string out;
    std::size_t start = 0;
    // Each doubled delimiter inside becomes one. A lone delimiter is kept as it stands.
    for (std::size_t p = inner.find(doubled); p != std::string_view::npos; p = inner.find(doubled, start)) {
        out.append(inner.substr(start, p - start)).append(q);
        start = p + doubled.size();
    }
    out.append(inner.substr(start));
    return out;
}

} // namespace fluvora
