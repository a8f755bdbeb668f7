// The five print handlers on a database fixture: the grid's four buttons print the document of the record
// in the current row with its name after each page number; the printing page's buttons store the working
// chimney first and print it with the quick-order number; failures are reported and show no preview.
#include "PreviewRig.h"
#include "tests/output/OutputFakes.h"
#include "tests/output_documents/DocumentsDb.h"

#include "common/core/ResourceStrings.h"
#include "common/qt/DateTexts.h"
#include "output/documents/PrintPartlist.h"
#include "output/documents/PrintPriceoffer.h"
#include "output/pages/TpPrinting.h"
#include "output/printouts/PrintEntryPoints.h"

#include <gtest/gtest.h>

#include <memory>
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
    void InsertDummyChimney() override {
        calls.push_back("Insert");
        if (onInsert)
            onInsert();
    }
    std::vector<std::string> calls;
    std::function<void()> onDelete, onInsert;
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
        db.app.program.QuickOfferId = 1;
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
        s.quickChimney = true;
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

} // namespace
} // namespace fluvora
