// The five print handlers on a database fixture: the grid's four buttons print the document of the record
// in the current row with its name after each page number; the printing page's buttons store the working
// chimney first and print it with the quick-order number; failures are reported and show no preview.
#include "PreviewRig.h"
#include "tests/output/OutputFakes.h"
#include "tests/output_documents/DocumentsDb.h"

#include "app/dialogs/SettingsValues.h"
#include "common/core/Format.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/core/Rounding.h"
#include "common/qt/DateTexts.h"
#include "output/documents/PrintPartlist.h"
#include "output/documents/PrintPriceoffer.h"
#include "output/pages/TpPrinting.h"
#include "output/printouts/PrintEntryPoints.h"
#include "output/tablecell/WordWrap.h"
#include "output/tableprinter/QtCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>

namespace fluvora {
namespace {

// The quick-offer flow's side: records the calls and stores a working chimney as the flow would.
class RecordingWorkingChimney : public WorkingChimneyPort {
public:
    void DeleteDummyChimney() override {
        calls.push_back("Delete");
        if (onDelete)
            onDelete();
    }
    std::optional<PrintedWorkingChimney> InsertDummyChimney() override {
        calls.push_back("Insert");
        if (onInsert)
            onInsert();
        if (!stores)
            return std::nullopt;
        return printed;
    }
    std::vector<std::string> calls;
    std::function<void()> onDelete, onInsert;
    // False: the flow refused to store the chimney (a record it takes from the editor is gone).
    bool stores = true;
    // The offer of the chimney on screen, as the flow gives it.
    PrintedWorkingChimney printed{1, 0};
};

// What the preview held when it was shown.
struct Shown {
    std::vector<std::string> tableDef;
    std::vector<std::string> footer;
    std::string additional;
    int pages = 0;
    QSize picture;
    MarginSet dialogMargins;
    bool isCurrent = false;
    std::string firstPageNumber;
};

// The first line where two documents differ ("" when they are equal), for readable failures.
std::string FirstDifference(const DocumentLines& a, const DocumentLines& b) {
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)";
        const std::string y = i < b.size() ? b[i] : "(none)";
        if (x != y)
            return "line " + std::to_string(i + 1) + ":\n  " + x + "\n  " + y;
    }
    return "";
}

struct EntryRig {
    test::DefaultTexts texts;
    std::unique_ptr<test::LogoFolder> logos = std::make_unique<test::LogoFolder>();
    test::DocumentsDb db;
    FakeUiServices ui;
    test::ScriptedPrinting printing;
    test::TempDir printouts;
    TpPrinting page{nullptr};
    RecordingWorkingChimney working;
    std::unique_ptr<TPrintEntryPoints> entry;
    std::vector<Shown> shown;

    // What the writers get from the entry points: today from the desktop's clock.
    DocumentSources Sources() { return db.Sources(ShortDateText(ui.now().date()).toStdString()); }

    EntryRig() {
        // The margins as stored; the program's memory of them may be older (another copy changed them).
        db.Exec("UPDATE info SET BAL_MARGO=20, FELSO_MARGO=15, JOBB_MARGO=15, ALSO_MARGO=12.5");
        db.app.info.MarginLeft = db.app.info.MarginTop = db.app.info.MarginRight = db.app.info.MarginBottom =
            30;
        db.app.program.QuickOrderIdText = "0";
        PrintEntryWiring wiring{
            Session(db.app, db.ds(), ui), [this]() -> PrintingServices& { return printing; },
            [this] { return test::A4Printer(printouts.file("print.pdf").string()); }, nullptr, nullptr,
            // The policy's reporting part: a failure is shown with its message.
            [this](const std::function<void()>& work) {
                try {
                    work();
                } catch (const std::exception& e) {
                    ui.showError(QString::fromUtf8(e.what()));
                }
            },
            nullptr};
        entry = std::make_unique<TPrintEntryPoints>(std::move(wiring), working, page);
        printing.onModal = [this](QDialog& dialog) {
            auto& form = dynamic_cast<TfPrintPv&>(dialog);
            Shown s;
            s.tableDef = form.tpDoc.TableDef();
            s.footer = form.tpDoc.PageFooterText();
            s.additional = form.tpDoc.PageNoAdditionalText();
            s.pages = form.tpDoc.PageCount();
            s.picture = form.PreviewPicture().size();
            s.dialogMargins = form.psdPrint;
            s.isCurrent = entry->fPrintPv == &form;
            test::RecordingCanvas canvas;
            form.tpDoc.DrawPage(canvas, 1, 96);
            if (!canvas.texts.empty())
                s.firstPageNumber = canvas.texts.back().text; // the page number is painted last
            shown.push_back(s);
        };
    }
};

TEST(PrintEntryPoints, GridButtonsPrintTheRecordOfTheCurrentRow) {
    EntryRig rig;
    rig.db.InsertOfferOfChimneys(1, 3);
    const struct {
        GridPrint which;
        std::int32_t id;
        bool offer;
        bool flag;
        const char* name;
    } cases[] = {
        {GridPrint::Priceoffer, 1, true, true, "Társasház Budapest"},
        {GridPrint::PriceofferWithoutDiscount, 1, true, false, "Társasház Budapest"},
        {GridPrint::Partlist, 1002, false, true, "chimney 1002"},
        {GridPrint::PartlistWithoutPrices, 1002, false, false, "chimney 1002"},
    };
    std::vector<DocumentLines> documents;
    for (const auto& c : cases) {
        DocumentLines expected;
        ASSERT_TRUE(c.offer ? PrintPriceoffer(rig.Sources(), c.id, c.flag, expected)
                            : PrintPartlist(rig.Sources(), c.id, c.flag, expected));
        rig.shown.clear();
        rig.entry->PrintFromGrid(c.which, c.id);
        ASSERT_EQ(rig.shown.size(), 1u) << c.name;
        const Shown& s = rig.shown[0];
        // The writer's document with the button's flag; the documents of the four buttons all differ.
        EXPECT_EQ(FirstDifference(s.tableDef, expected), "") << static_cast<int>(c.which);
        for (const DocumentLines& before : documents)
            EXPECT_NE(s.tableDef, before) << static_cast<int>(c.which);
        documents.push_back(s.tableDef);
        EXPECT_EQ(s.additional, c.name);
        EXPECT_TRUE(s.footer.empty());
        EXPECT_TRUE(s.isCurrent);
        EXPECT_EQ(s.picture, QSize(794, 1123)) << "InitForm ran before the preview was shown";
        EXPECT_EQ(s.dialogMargins, (MarginSet{200, 150, 150, 125}));
        EXPECT_EQ(s.firstPageNumber, "1/" + std::to_string(s.pages) + " <" + c.name + ">");
        EXPECT_EQ(rig.entry->fPrintPv, nullptr) << "freed when the handler left";
    }
    EXPECT_TRUE(rig.ui.messages.empty()) << rig.ui.messageTexts().join("; ").toStdString();
    EXPECT_TRUE(rig.working.calls.empty());
}

TEST(PrintEntryPoints, FooterLinesComeFromTheLanguage) {
    EntryRig rig;
    rig.db.InsertOfferOfChimneys(1, 1);
    ASSERT_TRUE(Resources().set("common.stxtprintfooter", "KAVEN Kft.\r\nwww.kaven.example"));
    rig.entry->bGridPrintPriceofferClick(1);
    ASSERT_EQ(rig.shown.size(), 1u);
    EXPECT_EQ(rig.shown[0].footer, (std::vector<std::string>{"KAVEN Kft.", "www.kaven.example"}));
}

TEST(PrintEntryPoints, ARecordWithoutRowGivesNoName) {
    EntryRig rig;
    rig.db.InsertOfferOfChimneys(1, 1);
    // The chimney's row holds no name.
    rig.db.Exec("UPDATE ajanlatkemenyei SET nev=NULL WHERE azon=1001");
    rig.entry->bGridPrintPartlistClick(1001);
    ASSERT_EQ(rig.shown.size(), 1u);
    EXPECT_EQ(rig.shown[0].additional, "");
    EXPECT_EQ(rig.shown[0].firstPageNumber, "1/1");
}

TEST(PrintEntryPoints, ARejectedDocumentShowsItsMessageAndNoPreview) {
    EntryRig rig;
    rig.db.InsertOfferOfChimneys(1, 1);
    // A working folder without the documents' logo pictures.
    rig.logos.reset();
    test::TempDir empty;
    test::WorkingDirScope cwd(empty.path());
    rig.entry->bGridPrintPriceofferClick(1);
    EXPECT_EQ(rig.ui.messageTexts(), QStringList({"Invalid table definition."}));
    EXPECT_EQ(rig.printing.modalRuns, 0);
    EXPECT_EQ(rig.entry->fPrintPv, nullptr);
}

// The printing page of the second copy on the file (working chimney -2): a quick offer of two saved
// chimneys, and the editor's chimney that InsertDummyChimney stores as the working chimney row -2, which no
// offer holds. The first copy prints a quick chimney of its own into the same offer meanwhile.
struct QuickRig : EntryRig {
    QuickRig() {
        db.InsertOfferOfChimneys(1, 2);
        db.app.program.WorkingChimneyId = -2;
        db.InsertChimney(-2, -2, {{"nev", test::Lit("left over")}});
        db.InsertChimney(-1, -1, {{"nev", test::Lit("other copy's")}});
        db.InsertPart(-1, "BKU", 21, 7, 6500);
        working.onDelete = [this] {
            db.Exec("DELETE FROM ajanlatkemenyei WHERE (Azon=-2) OR (ajanlatazon=-2) ");
        };
        working.onInsert = [this] {
            db.InsertChimney(-2, -2,
                             {{"nev", test::Lit("QRV14S - editor")},
                              {"magassag", "9.67"},
                              {"mennyiseg", "3"},
                              {"egysegar", "262000"},
                              {"nettoertek", "786000"}});
        };
        db.InsertPart(-2, "BKU", 21, 29, 6500);
    }
    DocumentSources Sources() {
        DocumentSources s = EntryRig::Sources();
        s.workingChimney = working.printed;
        return s;
    }
};

TEST(PrintEntryPoints, PrintingPageButtonsPrintTheWorkingChimney) {
    const struct {
        PrintingPageButton button;
        bool offer;
        bool flag;
    } cases[] = {
        {PrintingPageButton::Offer, true, true},
        {PrintingPageButton::OfferWithoutDiscount, true, false},
        {PrintingPageButton::Partlist, false, false},
        {PrintingPageButton::PartlistWithPrices, false, true},
    };
    for (const auto& c : cases) {
        QuickRig rig;
        emit rig.page.Button(c.button)->clicked();
        EXPECT_EQ(rig.working.calls, (std::vector<std::string>{"Delete", "Insert"}));
        ASSERT_EQ(rig.shown.size(), 1u) << rig.ui.messageTexts().join("; ").toStdString();
        DocumentLines expected;
        ASSERT_TRUE(c.offer ? PrintPriceoffer(rig.Sources(), 1, c.flag, expected)
                            : PrintPartlist(rig.Sources(), -2, c.flag, expected));
        const Shown& s = rig.shown[0];
        EXPECT_EQ(FirstDifference(s.tableDef, expected), "") << static_cast<int>(c.button);
        // What the editor held at the press, not the row left over from before.
        EXPECT_NE(test::FindLine(s.tableDef, "9.67"), -1);
        EXPECT_EQ(test::FindLine(s.tableDef, "left over"), -1);
        // Nothing of the other copy's quick chimney.
        EXPECT_EQ(test::FindLine(s.tableDef, "other copy's"), -1);
        EXPECT_EQ(s.additional, "Quick Chimney: 0 ");
        EXPECT_TRUE(s.isCurrent);
        EXPECT_EQ(rig.entry->fPrintPv, nullptr);
        // The working chimney row stays after printing.
        EXPECT_EQ(rig.db.Scalar("SELECT nev FROM ajanlatkemenyei WHERE azon=-2"), "QRV14S - editor");
    }
}

// The chimney on screen is the edited form of the offer's saved chimney 1001: the offer lists it in that
// chimney's place, beside the offer's other chimney, whatever quick offer an earlier quick chimney chose.
TEST(PrintEntryPoints, TheEditedChimneyOnScreenStandsInForItsSavedRow) {
    QuickRig rig;
    rig.db.app.program.QuickOfferId = 7;
    rig.working.printed = {1, 1001};
    rig.entry->bPRPrintClick(rig.page.bPROffer);
    ASSERT_EQ(rig.shown.size(), 1u) << rig.ui.messageTexts().join("; ").toStdString();
    // The chimneys by their heights: the editor's 9.67 m, and 8.33 m of each saved one.
    const auto count = [&](const std::string& text) {
        int n = 0;
        for (int at = test::FindLine(rig.shown[0].tableDef, text); at != -1;
             at = test::FindLine(rig.shown[0].tableDef, text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("9.67"), 1);
    EXPECT_EQ(count("8.33"), 1) << "chimney 1002 alone";
}

TEST(PrintEntryPoints, QuickChimneyPageNumberOfPage1Of2) {
    QuickRig rig;
    rig.db.app.program.QuickOrderIdText = "0";
    rig.entry->bPRPrintClick(rig.page.bPROffer);
    ASSERT_EQ(rig.shown.size(), 1u);
    ASSERT_EQ(rig.shown[0].pages, 2);
    EXPECT_EQ(rig.shown[0].firstPageNumber, "1/2 <Quick Chimney: 0 >");
}

TEST(PrintEntryPoints, AnotherSenderPrintsNothing) {
    QuickRig rig;
    QObject stranger;
    rig.entry->bPRPrintClick(&stranger);
    rig.entry->bPRPrintClick(nullptr);
    rig.entry->bPRPrintClick(rig.page.bPRCancel);
    EXPECT_TRUE(rig.working.calls.empty());
    EXPECT_EQ(rig.printing.modalRuns, 0);
    EXPECT_TRUE(rig.ui.messages.empty());
}

TEST(PrintEntryPoints, AWorkingChimneyThatCannotBeStoredStopsThePrint) {
    QuickRig rig;
    rig.working.onInsert = [] { throw std::runtime_error("The working chimney could not be stored."); };
    rig.entry->bPRPrintClick(rig.page.bPRPartlist);
    EXPECT_EQ(rig.working.calls, (std::vector<std::string>{"Delete", "Insert"}));
    EXPECT_EQ(rig.ui.messageTexts(), QStringList({"The working chimney could not be stored."}));
    EXPECT_EQ(rig.printing.modalRuns, 0);
    EXPECT_EQ(rig.entry->fPrintPv, nullptr);
}

// The flow refused to store the chimney and has said why: no document is written, no preview shown.
TEST(PrintEntryPoints, AWorkingChimneyTheFlowRefusesToStorePrintsNothing) {
    for (const PrintingPageButton button : {PrintingPageButton::Offer, PrintingPageButton::Partlist}) {
        QuickRig rig;
        rig.working.stores = false;
        emit rig.page.Button(button)->clicked();
        EXPECT_EQ(rig.working.calls, (std::vector<std::string>{"Delete", "Insert"}));
        EXPECT_EQ(rig.printing.modalRuns, 0);
        EXPECT_TRUE(rig.shown.empty());
        EXPECT_TRUE(rig.ui.messages.empty()) << "the flow tells its own refusal";
        EXPECT_EQ(rig.entry->fPrintPv, nullptr);
    }
}

// The labels the documents print: the "common" print texts as the language gives them, with the value
// column's title and the VAT label as the documents complete them. The maker's two header texts are prose
// that may take several lines, and the texts with a placeholder are completed with free text.
std::set<std::string> DocumentLabels(const std::string& currency, double vat, const NumberLocale& locale) {
    std::set<std::string> labels;
    for (const std::string& name : Resources().names()) {
        if (name.rfind("common.stxtprint", 0) != 0 || name == "common.stxtprintenterprisesites" ||
            name == "common.stxtprintchimneysweepmaster")
            continue;
        const std::string text = Resources().get(name);
        if (text.find('%') == std::string::npos)
            labels.insert(text);
    }
    labels.insert(ResStr("common", "stxtprintvalue") + " (" + currency + ")");
    labels.insert(Format(ResStr("common", "stxtprintvat"), {vat}, locale));
    return labels;
}

// An amount, a count, a measure or a date: digits with separators, perhaps a hand-edited share in
// brackets, and a unit the documents print after it.
bool IsAmount(std::string text, const std::set<std::string>& units) {
    for (const std::string& unit : units)
        for (std::size_t at; !unit.empty() && (at = text.find(" " + unit)) != std::string::npos;)
            text.erase(at, unit.size() + 1);
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (text.compare(i, 2, "\u00A0") == 0) {
            ++i;
        } else if (std::string_view(" .,()%x").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return digit;
}

// Every amount and label of a laid-out page that takes more lines than its text has of its own; checked
// counts the amounts and labels seen.
void BrokenAmountsAndLabels(const TTableCell& cell, TextMeasurer& measurer,
                            const std::set<std::string>& labels, const std::set<std::string>& units,
                            std::vector<std::string>& broken, int& checked) {
    const std::string& text = cell.Text();
    if (!text.empty() && (labels.count(text) != 0 || IsAmount(text, units))) {
        ++checked;
        const std::vector<std::string>& lines = cell.WrapText(measurer);
        if (lines.size() != KeptTextLines(text).size())
            broken.push_back(text + " (" + std::to_string(lines.size()) + " lines)");
    }
    for (int i = 0; i < cell.ChildCount(); ++i)
        BrokenAmountsAndLabels(cell.Child(i), measurer, labels, units, broken, checked);
}

// Values stored beyond their bounds by older data (a chimney of 2 147 483 647 pieces, a pallet price of
// 1e300, a part's price of 1e9, or amounts that would add up beyond the largest) print no document:
// the message names the chimney, the value and where to correct it, and no preview opens.
TEST(PrintEntryPoints, AStoredValueBeyondItsBoundPrintsNothingAndSaysWhereToCorrectIt) {
    const struct {
        const char* what;
        const char* sql;
        GridPrint which;
        std::int32_t id;
        const char* message;
    } cases[] = {
        {"a quantity", "UPDATE ajanlatkemenyei SET mennyiseg=2147483647 WHERE azon=1001",
         GridPrint::Priceoffer, 1,
         "The chimney \"chimney 1001\" holds the value \"2147483647\" of the quantity, beyond 10000, the "
         "largest the program takes. Correct it in the chimney editor; nothing was printed."},
        {"a pallet price", "UPDATE ajanlatkemenyei SET palettaegysegar=1e300 WHERE azon=1002",
         GridPrint::Priceoffer, 1,
         "The chimney \"chimney 1002\" holds the value \"1E300\" of the pallet price, beyond 10,000,000, the "
         "largest the program takes. Correct it in the pallet editor (then choose the pallet again); nothing "
         "was printed."},
        {"a part's price", "UPDATE kemenyalkatreszei SET egysegar=1e9 WHERE ajanlatkemenyeazon=1001",
         GridPrint::Partlist, 1001,
         "The chimney \"chimney 1001\" holds the value \"1,000,000,000\" of the unit price, beyond "
         "10,000,000, the largest the program takes. Correct it in the chimney's part list (Parts) for a row "
         "changed by hand; a row the Price button made takes the catalogue's price (price settings; Settings "
         "menu) when the chimney is priced again; nothing was printed."},
        {"a sum", "UPDATE ajanlatkemenyei SET egysegar=5000000000, nettoertek=5000000000 WHERE ajanlatazon=1",
         GridPrint::Priceoffer, 1,
         "An amount would come to 10,000,000,000, beyond 9,999,999,999, the largest the program computes and "
         "prints. "
         "Lower the quantities of chimneys, pallets or parts, or put the chimneys into more than one offer; "
         "nothing was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryRig rig;
        rig.db.InsertOfferOfChimneys(1, 2);
        rig.db.InsertPart(1001, "BKU", 21, 7, 6500);
        rig.db.Exec(c.sql);
        rig.entry->PrintFromGrid(c.which, c.id);
        EXPECT_EQ(rig.printing.modalRuns, 0);
        EXPECT_EQ(rig.ui.messageTexts().join("; ").toStdString(), c.message);
    }
}

// A money amount as the documents print it at `decimals` in the locale's form: groups of three digits
// apart by the thousands separator, and that many decimals.
bool IsMoney(const std::string& text, int decimals, const NumberLocale& locale) {
    std::string digits;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits += text[i++];
        } else if (text.compare(i, locale.thousands.size(), locale.thousands) == 0) {
            i += locale.thousands.size();
        } else if (text.compare(i, locale.decimal.size(), locale.decimal) == 0 && decimals > 0) {
            i += locale.decimal.size();
        } else {
            return false;
        }
    }
    return !digits.empty() &&
           text == FormatDecimals(std::stod(digits) / std::pow(10.0, decimals), decimals, locale);
}

// The amounts of a laid-out page drawn smaller than `readable` points, and the most digits an amount had.
void UnreadableAmounts(const TTableCell& cell, TextMeasurer& measurer, int decimals,
                       const NumberLocale& locale, double readable, std::vector<std::string>& small,
                       int& mostDigits) {
    const std::string& text = cell.Text();
    if (IsMoney(text, decimals, locale)) {
        const double points = cell.Font().size * cell.TextFit(measurer);
        if (points < readable)
            small.push_back(text + " (" + std::to_string(points) + " pt)");
        mostDigits =
            std::max<int>(mostDigits, static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
                              return c >= '0' && c <= '9';
                          })));
    }
    for (int i = 0; i < cell.ChildCount(); ++i)
        UnreadableAmounts(cell.Child(i), measurer, decimals, locale, readable, small, mostDigits);
}

// The largest margins the settings dialog takes leave 110 mm of an A4 sheet's width, 12 mm of it for an
// amount column. Every amount stays within 9 999 999 999 of its smallest unit (99 999 999.99 at two
// decimals), made of values within their bounds: 10 000 chimneys, 100 pallets each, prices up to
// 10 000 000. Such an amount, ten digits with its separators, keeps its line and stays readable, drawn at
// 5 pt or more where its 9 pt do not fit. Every document of the grid and of the printing page, in English
// and in Magyar, at 0 and 2 decimals, with the largest counts and with the largest prices, keeps every
// amount and every label on one line, and every amount readable.
TEST(PrintEntryPoints, EveryDocumentKeepsItsLargestAmountsWholeAndReadableAtTheLargestMargins) {
    struct Largest {
        const char* what;
        int decimals;
        std::string chimney; // the chimney's row: the largest counts, or the largest prices
        std::string part;    // its one part row: quantity, unit price
        int mostDigits;      // of the widest amount printed
    };
    // The largest counts: 10 000 chimneys of 100 pallets, each at its price; the offer's amount payable
    // (VAT 99.99 %) comes to 99 995 000.00, and 9 999 500 000 at no decimals. The largest prices: one
    // chimney of 10 000 000 at a pallet of 10 000 000 and packing of 10 000 000.
    const Largest cases[] = {
        {"largest counts", 2,
         "mennyiseg=10000, palettamennyiseg=100, engedmeny=0, egysegar=2500, nettoertek=25000000, "
         "palettaegysegar=12.5, csomagolas_ar=12.5",
         "1, 2500", 10},
        {"largest counts", 0,
         "mennyiseg=10000, palettamennyiseg=100, engedmeny=0, egysegar=250000, nettoertek=2500000000, "
         "palettaegysegar=1250, csomagolas_ar=1250",
         "1, 250000", 10},
        {"largest prices", 2,
         "mennyiseg=1, palettamennyiseg=1, engedmeny=100, egysegar=10000000, nettoertek=10000000, "
         "palettaegysegar=10000000, csomagolas_ar=10000000",
         "10000, 10000000", 10},
        {"largest prices", 0,
         "mennyiseg=1, palettamennyiseg=1, engedmeny=100, egysegar=10000000, nettoertek=10000000, "
         "palettaegysegar=10000000, csomagolas_ar=10000000",
         "10000, 10000000", 8},
    };
    constexpr double kReadable = 5; // points
    for (const bool magyar : {false, true}) {
        for (const Largest& c : cases) {
            SCOPED_TRACE(testing::Message() << (magyar ? "Magyar, " : "English, ") << c.what << ", "
                                            << c.decimals << " decimals");
            QuickRig rig;
            if (magyar) {
                test::LoadLanguageFile("Magyar");
                rig.db.app.locale = NumberLocale::hungarian();
            }
            const std::string margin = std::to_string(kMaxPrintMargin);
            rig.db.Exec("UPDATE info SET afa=99.99, BAL_MARGO=" + margin + ", FELSO_MARGO=" + margin +
                        ", JOBB_MARGO=" + margin + ", ALSO_MARGO=" + margin);
            // The grid's offer holds one chimney, the quick offer the working chimney alone: each prints
            // the amounts of one chimney at its largest.
            rig.db.Exec("DELETE FROM ajanlatkemenyei WHERE azon=1002; DELETE FROM kemenyalkatreszei; "
                        "INSERT INTO ajanlatok (azon, nev) VALUES (2, 'quick')");
            rig.working.printed.offerId = 2;
            rig.db.Exec("UPDATE ajanlatok SET penznem='EUR', tizedesjegyek=" + std::to_string(c.decimals));
            const std::string row = "magassag=30, " + c.chimney;
            const std::string part =
                "INSERT INTO kemenyalkatreszei (kod, ajanlatazon, ajanlatkemenyeazon, "
                "alkatreszazon, mennyiseg, egysegar, kurto, modositva) VALUES ('BKU', 1, ";
            rig.db.Exec("UPDATE ajanlatkemenyei SET " + row);
            rig.db.Exec(part + "1001, 21, " + c.part + ", 1, 'F')");
            rig.working.onInsert = [&] {
                rig.db.Exec("DELETE FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-2");
                rig.db.InsertChimney(-2, -2);
                rig.db.Exec("UPDATE ajanlatkemenyei SET " + row + " WHERE azon=-2");
                rig.db.Exec(part + "-2, 21, " + c.part + ", 1, 'F')");
            };
            const std::set<std::string> labels = DocumentLabels("EUR", 99.99, rig.db.app.locale);
            const std::set<std::string> units{
                ResStr("common", "stxtprintpcs"), ResStr("common", "stxtprintweightunit"),
                ResStr("common", "stxtprintlm"), ResStr("common", "stxtprintcm")};
            std::vector<std::string> printed;
            rig.printing.onModal = [&](QDialog& dialog) {
                auto& form = dynamic_cast<TfPrintPv&>(dialog);
                ASSERT_EQ(form.tpDoc.WorkRect().width(),
                          MMToPixels(600, 210) - 2 * MMToPixels(600, kMaxPrintMargin));
                QtTextMeasurer measurer;
                std::vector<std::string> broken;
                std::vector<std::string> small;
                int checked = 0;
                int mostDigits = 0;
                for (int page = 0; page < form.tpDoc.PageCount(); ++page) {
                    BrokenAmountsAndLabels(form.tpDoc.Page(page), measurer, labels, units, broken, checked);
                    UnreadableAmounts(form.tpDoc.Page(page), measurer, c.decimals, rig.db.app.locale,
                                      kReadable, small, mostDigits);
                }
                const std::string document = std::to_string(printed.size() + 1) + ". document";
                printed.push_back(document);
                EXPECT_EQ(broken, std::vector<std::string>()) << document;
                EXPECT_EQ(small, std::vector<std::string>()) << document;
                EXPECT_GT(checked, 20) << document;
                // The part lists without prices print no amount.
                if (mostDigits > 0) {
                    EXPECT_EQ(mostDigits, c.mostDigits) << document;
                }
            };
            for (GridPrint which : {GridPrint::Priceoffer, GridPrint::PriceofferWithoutDiscount})
                rig.entry->PrintFromGrid(which, 1);
            for (GridPrint which : {GridPrint::Partlist, GridPrint::PartlistWithoutPrices})
                rig.entry->PrintFromGrid(which, 1001);
            for (PrintingPageButton button :
                 {PrintingPageButton::Offer, PrintingPageButton::OfferWithoutDiscount,
                  PrintingPageButton::Partlist, PrintingPageButton::PartlistWithPrices})
                emit rig.page.Button(button)->clicked();
            EXPECT_EQ(printed.size(), 8u) << rig.ui.messageTexts().join("; ").toStdString();
        }
    }
}

} // namespace
} // namespace fluvora
