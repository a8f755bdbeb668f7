#pragma once
// SQL column fragments that turn a code column into its caption from a code=caption list, shared by the
// grid statements and the chimney editor's lists. Every caption and code is quoted; a list without items
// still gives valid SQL (the column then reads NULL).
#include <string>
#include <string_view>

namespace fluvora {

// Code-to-caption over every item with '=' of a code=caption list, on column kod / the given column;
// alias nev.
std::string SqlCodeCaptionColumn(std::string_view codeCaptionList);
std::string SqlCodeCaptionColumnAs(std::string_view codeCaptionList, std::string_view column);

// A part's name, " - " and its localised part-type name, for a statement over alkatreszek.
std::string SqlPartNameColumn();

} // namespace fluvora
