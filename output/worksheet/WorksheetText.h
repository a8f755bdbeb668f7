#pragma once
// Cell texts of the worksheet: the program's UTF-8 text in the Windows-1250 code page that the file's
// CODEPAGE record names, one byte per character.
#include <cstddef>
#include <string>
#include <string_view>

namespace fluvora {

struct WorksheetTextResult {
    std::size_t characters = 0; // bytes appended, one per character
    std::size_t replaced = 0;   // characters written as '?'
    bool cut = false;           // the text had more than maxCharacters characters
};

// Appends the text in Windows-1250, at most maxCharacters characters of it. The Romanian letters with a
// comma below (ș ț Ș Ț), which the code page lacks, become their forms with a cedilla (ş ţ Ş Ţ); any other
// character outside the code page, and every byte that is no well-formed UTF-8, becomes '?'.
WorksheetTextResult AppendWorksheetText(std::string& out, std::string_view utf8, std::size_t maxCharacters);

} // namespace fluvora
