#pragma once
// The blocks that the price offer and the part list share line for line: the table start and end, the
// spacer row and the logo header with the maker's pictures and texts.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

using DocumentLines = std::vector<std::string>;

// The "common" texts a document prints, each looked up once per document.
class DocumentLabels {
public:
    const std::string& operator()(std::string_view id);

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// The declaration and the document element's start tag, the first two lines of every document.
void DocumentStart(DocumentLines& lines);
// The document element's end tag.
void DocumentEnd(DocumentLines& lines);

// The four lines that open a `table`: no borders, Arial Narrow 10 pt, centred, 1 mm line space and padding.
void TableStartLines(DocumentLines& lines);
void TableEndLine(DocumentLines& lines);
// An empty white row 2.5 mm high.
void SpacerRowLine(DocumentLines& lines);

// The logo header: the left logo (common.spicleftlogo), the title between four spacing cells, the right
// logo (common.spicrightlogo), then the maker's sites and endorsement texts over a bottom border.
// rightLogoGap is the blank text between the right logo's PictureDPI and pictureMode attributes (the two
// documents differ there).
void LogoHeaderLines(DocumentLines& lines, std::string_view title, std::string_view rightLogoGap);

} // namespace fluvora
