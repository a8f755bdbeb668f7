#include "common/core/Quoting.h"

namespace fluvora {

std::string QuoteWith(std::string_view s, std::string_view q) {
    std::string out(q);
    if (q.empty()) {
        out.append(s);
        return out;
    }
    std::size_t start = 0;
    for (std::size_t p = s.find(q); p != std::string_view::npos; p = s.find(q, start)) {
        out.append(s.substr(start, p - start)).append(q).append(q);
        start = p + q.size();
    }
    out.append(s.substr(start)).append(q);
    return out;
}

std::string UnquoteWith(std::string_view s, std::string_view q) {
    if (q.empty() || s.size() < 2 * q.size() || s.substr(0, q.size()) != q ||
        s.substr(s.size() - q.size()) != q)
        return std::string(s);
    std::string_view inner = s.substr(q.size(), s.size() - 2 * q.size());
    std::string doubled = std::string(q) + std::string(q);
    std::string out;
    std::size_t start = 0;
    for (std::size_t p = inner.find(doubled); p != std::string_view::npos; p = inner.find(doubled, start)) {
        out.append(inner.substr(start, p - start)).append(q);
        start = p + doubled.size();
    }
    out.append(inner.substr(start));
    return out;
}

} // namespace fluvora
