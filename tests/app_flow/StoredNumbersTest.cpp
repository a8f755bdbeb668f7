// Stored numbers through the real main window, in both languages: the chimney editor's fields show a stored
// real as its shortest text with the locale's decimal separator, the grids as its shortest text, never as
// the database writes it ("7.0"); and passing through every number field of an edited chimney without
// typing changes nothing: the summary, OK, Parts and Lists stay as they were, before and after a Price.
#include "FlowRig.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

struct Language {
    const char* name;
    QString decimal; // the separator its conventions bring
};
const Language kLanguages[] = {{"English", "."}, {"Magyar", ","}};

// A stock-order rig in the language, its number conventions coming with it (no locale chosen).
std::string SettingsIn(const Language& language) {
    return std::string("Country=HU\nStorageOrder=I\nLanguage=") + language.name + "\n";
}

// The text with '.' as the locale's decimal separator.
QString InLocale(const char* text, const Language& language) {
    return QString(text).replace('.', language.decimal);
}

// The grid's cell of the row holding `id`, in the column headed by item `column` of the kind's statement.
QString GridCellOf(TfMain& w, std::int32_t id, int column) {
    for (int row = 1; row <= w.pGrid->DataRows(); ++row)
        if (w.pGrid->RowId(row) == id)
            return w.pGrid->model->CellText(row - 1, column);
    return "<no row>";
}

TEST(StoredNumbers, TheEditorAndTheGridsShowTheShortestText) {
    struct Case {
        const char* height; // stored
        const char* heightShown;
    } heights[] = {{"7.0", "7"}, {"7.33", "7.33"}, {"10.0", "10"}};
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        FlowRig rig("installed_hu_userdata", SettingsIn(language));
        rig.CopyLanguageFiles();
        rig.Exec("UPDATE ajanlatkemenyei SET engedmeny=12.5, egysegar=215786.0, nettoertek=215786.0, "
                 "palettaegysegar=4500.0 WHERE azon=1");
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            ASSERT_EQ(w.State().locale.decimal, language.decimal.toStdString());
            for (const Case& c : heights) {
                SCOPED_TRACE(c.height);
                rig.Exec(std::string("UPDATE ajanlatkemenyei SET magassag=") + c.height + " WHERE azon=1");
                ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
                EXPECT_EQ(p.cbOCHeight->currentText(), InLocale(c.heightShown, language));
                EXPECT_EQ(p.eOCDiscount->text(), InLocale("12.5", language));
                EXPECT_EQ(p.eOCPaletteUnitPrice->text(), "4500");
                EXPECT_EQ(p.eOCPackingUnitprice->text(), "1200");
                Click(p.bOCCancel);
                ASSERT_EQ(w.State().program.Mode(dtOffersChimneys), pmBrowse);
                // The offer's chimneys read again: height, discount, unit price, net value, pallet price.
                ASSERT_TRUE(OpenGrid(w, dtOffers));
                ASSERT_TRUE(ChooseOfferNode(w, 1));
                EXPECT_EQ(GridCellOf(w, 1, 2), c.heightShown);
                EXPECT_EQ(GridCellOf(w, 1, 3), "12.5");
                EXPECT_EQ(GridCellOf(w, 1, 5), "215786");
                EXPECT_EQ(GridCellOf(w, 1, 6), "215786");
                EXPECT_EQ(GridCellOf(w, 1, 9), "4500");
            }
            ASSERT_TRUE(OpenGrid(w, dtPalettes));
            EXPECT_EQ(GridCellOf(w, 1, 1), "4500"); // price, packing price, weight
            EXPECT_EQ(GridCellOf(w, 1, 2), "1200");
            EXPECT_EQ(GridCellOf(w, 1, 3), "25");
        }),
                  0);
    }
}

// What the chimney editor shows and offers: the summary and the saving buttons.
struct EditorState {
    std::vector<std::string> summary;
    bool modified = false;
    bool rowShown = false;
    bool ok = false;
    bool price = false;
    bool parts = false;
    bool lists = false;
    std::vector<QString> fields;
    friend bool operator==(const EditorState&, const EditorState&) = default;
    friend std::ostream& operator<<(std::ostream& out, const EditorState& s) {
        for (const std::string& t : s.summary)
            out << t << " ";
        out << "| modified " << s.modified << ", row " << s.rowShown << ", OK " << s.ok << ", Price "
            << s.price << ", Parts " << s.parts << ", Lists " << s.lists << " |";
        for (const QString& f : s.fields)
            out << " " << f.toStdString();
        return out;
    }
};

EditorState StateOf(TfMain& w) {
    const TpOffersChimneys& p = *w.pOffersChimneys;
    return {PriceSummaryShown(p),
            w.State().program.TableModified[ProgramState::Index(dtOffersChimneys)],
            !p.pOCSavingButtons->isHidden(),
            p.bOCOK->isEnabled(),
            p.bOCPrice->isEnabled(),
            p.bOCParts->isEnabled(),
            p.bOCLists->isEnabled(),
            {p.cbOCHeight->currentText(), p.eOCQuantity->text(), p.eOCDiscount->text(),
             p.eOCPaletteQuantity->text()}};
}

// Each number field entered with a click and left with Tab, nothing typed.
void PassThroughNumberFields(TfMain& w) {
    TpOffersChimneys& p = *w.pOffersChimneys;
    for (QWidget* field : std::initializer_list<QWidget*>{p.cbOCHeight->lineEdit(), p.eOCQuantity,
                                                          p.eOCDiscount, p.eOCPaletteQuantity}) {
        Click(field);
        ASSERT_TRUE(field->hasFocus()) << field->objectName().toStdString();
        QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }
}

TEST(StoredNumbers, PassingThroughTheNumberFieldsChangesNothing) {
    // Stored as the database writes reals, and a pallet count the user chose over the norm's.
    const char* const stored[] = {"magassag=8.0, engedmeny=10.0", "magassag=7.33, engedmeny=12.5"};
    for (const Language& language : kLanguages)
        for (const char* values : stored) {
            SCOPED_TRACE(std::string(language.name) + ": " + values);
            FlowRig rig("installed_hu_userdata", SettingsIn(language));
            rig.CopyLanguageFiles();
            rig.Exec(std::string("UPDATE ajanlatkemenyei SET palettamennyiseg=3, ") + values +
                     " WHERE azon=1");
            EXPECT_EQ(rig.Run([&](TfMain& w) {
                TpOffersChimneys& p = *w.pOffersChimneys;
                ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
                ASSERT_EQ(p.eOCPaletteQuantity->text(), "3");
                const EditorState opened = StateOf(w);
                ASSERT_NE(opened.summary[1], "0");
                PassThroughNumberFields(w);
                EXPECT_EQ(StateOf(w), opened);

                // Priced after a change: OK, Parts and Lists stay when the fields are passed again.
                TypeText(p.eOCQuantity, "2");
                Click(p.bOCPrice);
                const EditorState priced = StateOf(w);
                ASSERT_TRUE(priced.rowShown && priced.ok && priced.parts && priced.lists);
                PassThroughNumberFields(w);
                EXPECT_EQ(StateOf(w), priced);
            }),
                      0);
        }
}

} // namespace
} // namespace fluvora::test
