#pragma once
#include "pdf/PdfXref.h"

#include <string>
#include <string_view>

namespace fluvora::pdf {

// A font of a document: its dictionary and the widths the canvas measures text with.
class TPdfFont : public TPdfDictionaryWrapper {
public:
    explicit TPdfFont(std::string alias) : FontAlias(std::move(alias)) {}
    // Width of the character at the 1-based position, in thousandths of the font size.
    virtual int GetCharWidth(std::string_view text, std::size_t position) const;

    std::string FontAlias;
};

} // namespace fluvora::pdf
