#pragma once
#include <string>
#include <string_view>

namespace fluvora {

// q + s with every q doubled + q. With "'" this is the quoting of every text value put into SQL. NUL
// characters (a text pasted from elsewhere may hold one) are left out: the engine would end the statement
// at the first.
std::string QuoteWith(std::string_view s, std::string_view q);
// The text without its NUL characters, as QuoteWith leaves them out.
std::string WithoutNul(std::string_view s);
// Reverses QuoteWith when s has at least two characters and starts and ends with q; else s unchanged.
std::string UnquoteWith(std::string_view s, std::string_view q);

} // namespace fluvora
