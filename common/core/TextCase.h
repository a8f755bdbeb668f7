#pragma once
#include <string>
#include <string_view>

namespace fluvora {

// Lower and upper case of UTF-8 text for the program's languages: ASCII, Latin-1 letters, Latin
// Extended-A (Hungarian, Croatian, Serbian Latin...) and the Romanian comma-below letters. Every mapping
// keeps the byte length, so 1-based positions found in a case-folded text hold in the original.
std::string LowerText(std::string_view s);
std::string UpperText(std::string_view s);
char32_t LowerChar(char32_t c);
char32_t UpperChar(char32_t c);

bool IsAsciiLetter(char c);
bool IsAsciiAlphaNum(char c);
// A letter in the case sense: its upper-case form differs from its lower-case form.
bool IsLetterChar(char32_t c);
bool IsAlphaNumChar(char32_t c);

// First letter of every word upper-cased, the rest kept. A word starts after any character that is not a
// word character; an apostrophe between two letters does not start a word ("o'neil" -> "O'neil").
// The variants differ in what counts as a word character:
std::string ProperCaseAscii(std::string_view s);         // ASCII letters
std::string ProperCaseAsciiAlphaNum(std::string_view s); // ASCII letters and digits
std::string ProperCase(std::string_view s);              // letters of the languages above
std::string ProperCaseAlphaNum(std::string_view s);      // those letters and digits

} // namespace fluvora
