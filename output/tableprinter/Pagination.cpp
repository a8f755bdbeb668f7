/*
 * Turns a table root into page roots: the height a page leaves for rows, the moving of rows onto
 * pages, and the text of the page-number line. PaginateTable takes rows from the front of the
 * table one at a time, so the table empties as pages fill, and on any exception it drops only the
 * pages that this call appended.
 */
#include "output/tableprinter/Pagination.h"

#include "output/tableprinter/PrinterErrors.h"

#include <charconv>
#include <string>

namespace fluvora {

int AvailablePageHeight(int workRectHeight, bool hasPageNumber, int pageNumberLineHeight, int bandSpace,
                        int footerLines, int footerLineHeight) {
    // The sum is computed in 64 bits, so a large footer product cannot overflow, and any result
    // below minus one billion is clamped to it.
    long long h = workRectHeight;
    if (hasPageNumber)
        h -= static_cast<long long>(pageNumberLineHeight) + bandSpace;
    h -= static_cast<long long>(footerLines) * footerLineHeight;
    return h < -1000000000LL ? -1000000000 : static_cast<int>(h);
}

namespace {
std::unique_ptr<TTableCell> NewPageRoot(const TTableCell& table) {
    auto page = CreateTableCell(table.BorderWidth(), table.DeclaredWidth());
    page->CopyInheritedProperties(table);
    return page;
}
} // namespace

void PaginateTable(TTableCell& table, int availableHeight, TextMeasurer& measurer,
                   std::vector<std::unique_ptr<TTableCell>>& pages) {
    const std::size_t firstPage = pages.size();
    try {
        pages.push_back(NewPageRoot(table));
        long long running = 0;
        const long long bw = table.BorderWidth();
        // The loop ends only because Adopt takes the row out of the table, so Child(0) is the next
        // row each time.
        while (table.ChildCount() > 0) {
            TTableCell& row = table.Child(0);
            const long long h = row.Height(measurer);
            if (h > availableHeight)
                throw ETPRowTooHigh();
            // Adjacent rows share a border, so each row adds its height less one border width.
            // With 1000 available, border 10 and rows of 400, the totals are 390 and 780, then
            // 1170 opens a new page that starts at 390.
            running += h - bw;
            if (running > availableHeight) {
                pages.push_back(NewPageRoot(table));
                running = h - bw;
            }
            pages.back()->Adopt(row);
        }
    } catch (...) {
        pages.resize(firstPage);
        throw;
    }
}

namespace {
std::string IntText(int v) {
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The marker's first character must match exactly and its second may be in either case. Replaced
// text is not searched again, so an inserted number never forms a new marker.
void ReplaceIgnoreCase(std::string& text, std::string_view marker, const std::string& by) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + marker.size() <= text.size() && text[i] == marker[0] &&
            (text[i + 1] == marker[1] || text[i + 1] == static_cast<char>(marker[1] - 'a' + 'A'))) {
            out += by;
            i += marker.size();
        } else {
            out += text[i++];
        }
    }
    text = std::move(out);
}
} // namespace

std::string PageNumberText(std::string_view format, int page, int pageCount, std::string_view additional) {
    std::string text(format);
    ReplaceIgnoreCase(text, "#p", IntText(page));
    ReplaceIgnoreCase(text, "#a", IntText(pageCount));
    if (!additional.empty()) {
        text += " <";
        text += additional;
        text += ">";
    }
    return text;
}

} // namespace fluvora
