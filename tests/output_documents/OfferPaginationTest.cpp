// Where the price offer's pages break, laid out by the real table printer at 600 dpi on A4 with the
// margins of the demo database, as the preview lays it out.
#include "DocumentsDb.h"
#include "LaidOutDocument.h"

#include "output/documents/PriceOfferDocument.h"
#include "output/documents/PrintPriceoffer.h"
#include "output/tableprinter/QtCanvas.h"
#include "output/tableprinter/TablePrinter.h"
#include "tests/output/OutputFakes.h"

#include <gtest/gtest.h>

#include <regex>

namespace fluvora {
namespace {

void CollectTexts(const TTableCell& cell, std::vector<std::string>& out) {
    if (!cell.Text().empty())
        out.push_back(cell.Text());
    for (int i = 0; i < cell.ChildCount(); ++i)
        CollectTexts(cell.Child(i), out);
}

// The block a top-level row of a page belongs to, by the texts it shows; "" for rows that are neither a
// block's first row nor recognisable on their own (spacers, the further rows of the customer block).
std::string BlockOf(const TTableCell& row) {
    std::vector<std::string> texts;
    CollectTexts(row, texts);
    static const std::regex title(R"(^(\d+)\. )");
    for (const std::string& t : texts) {
        std::smatch m;
        if (std::regex_search(t, m, title))
            return "chimney " + m[1].str();
        if (t == "OFFER")
            return "logo";
        if (t == "Name Of Customer:")
            return "customer";
        if (t == "Product")
            return "columns";
        if (t == "Chimneys Sum-Total")
            return "sums";
        if (t == "Sum-Total")
            return "total";
        if (t == "Notes:")
            return "notes";
    }
    return "";
}

// The first and the last recognisable block of every page.
std::vector<std::pair<std::string, std::string>> PageBlocks(TTablePrinter& printer) {
    std::vector<std::pair<std::string, std::string>> pages;
    const int count = printer.PageCount();
    for (int p = 0; p < count; ++p) {
        const TTableCell& page = printer.Page(p);
        std::vector<std::string> blocks;
        for (int r = 0; r < page.ChildCount(); ++r)
            if (std::string b = BlockOf(page.Child(r)); !b.empty())
                blocks.push_back(b);
        pages.emplace_back(blocks.empty() ? "" : blocks.front(), blocks.empty() ? "" : blocks.back());
    }
    return pages;
}

TEST(OfferPagination, ForcedPageBreaksThroughTheTablePrinter) {
    test::DefaultTexts texts;
    test::LogoFolder logos;
    using Pages = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        int chimneys;
        Pages pages;
    };
    const std::vector<Case> cases = {
        {1, {{"logo", "notes"}}},
        {3, {{"logo", "total"}, {"notes", "notes"}}},
        {4, {{"logo", "total"}, {"notes", "notes"}}},
        {5, {{"logo", "chimney 5"}, {"sums", "notes"}}},
        {12, {{"logo", "chimney 5"}, {"columns", "sums"}, {"total", "notes"}}},
        {13, {{"logo", "chimney 5"}, {"columns", "chimney 13"}, {"sums", "notes"}}},
    };
    for (const Case& c : cases) {
        test::DocumentsDb db;
        // Bare chimneys keep their blocks short, so every break below is one the writer forces: without
        // it the next block would still fit on the page.
        db.InsertOfferOfChimneys(1, c.chimneys, false);
        DocumentLines lines;
        ASSERT_TRUE(PrintPriceoffer(db.Sources(), 1, true, lines));
        test::LaidOutDocument laidOut(lines);
        TTablePrinter& printer = laidOut.printer;
        EXPECT_EQ(PageBlocks(printer), c.pages) << c.chimneys << " chimneys";
    }
}

TEST(OfferPagination, PagesCloseAfterChimneyFiveThenEveryEighth) {
    std::vector<int> after, beforeTotal, beforeNotes;
    for (int n = 1; n <= 30; ++n) {
        if (OfferPageClosesAfterChimney(n))
            after.push_back(n);
        if (OfferPageClosesBeforeGrandTotal(n))
            beforeTotal.push_back(n);
        if (OfferPageClosesBeforeNotes(n))
            beforeNotes.push_back(n);
    }
    EXPECT_EQ(after, (std::vector<int>{5, 13, 21, 29}));
    EXPECT_EQ(beforeTotal, (std::vector<int>{12, 20, 28}));
    EXPECT_EQ(beforeNotes, (std::vector<int>{3, 4, 11, 19, 27}));
}

} // namespace
} // namespace fluvora
