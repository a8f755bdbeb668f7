// A language chosen in the settings while an editor is open changes its texts only, through the real main
// window: every list keeps what was chosen in it, OK files that, and the captions the program set (the
// editor's title, the part grid's Return) read in the new language at once.
#include "FlowRig.h"

#include "app/dialogs/TfSettings.h"
#include "common/core/CodeLists.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace fluvora::test {
namespace {

// Settings, Language tab: the language chosen, OK.
void SwitchLanguage(TfMain& w, const QString& language) {
    w.SetModalRunner([&](QDialog& dialog) {
        auto& settings = dynamic_cast<TfSettings&>(dialog);
        const auto found = settings.lbLangs->findItems(language, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1);
        if (!found.isEmpty())
            settings.lbLangs->setCurrentItem(found.front());
        settings.bOK->click();
        return dialog.result();
    });
    w.miSettings->trigger();
    ASSERT_EQ(w.State().settings.CurrentLanguage, language.toStdString());
}

QString Common(const char* id) {
    return QString::fromStdString(ResStr("common", id));
}

// The digits of a shown amount (the fixture's prices have no decimals).
std::string Digits(const QString& amount) {
    std::string digits;
    for (const QChar c : amount)
        if (c.isDigit())
            digits.push_back(static_cast<char>(c.unicode()));
    return digits;
}

TEST(LanguageSwitch, TheChimneyEditorKeepsItsChoicesAndItsCaptionsFollow) {
    // Where nobody chose a locale the number conventions come with the language: the English and the
    // Hungarian ones differ in both separators.
    const struct {
        const char* from;
        const char* to;
    } switches[] = {{"English", "Magyar"}, {"Magyar", "English"}};
    for (const auto& language : switches)
        for (const bool onPartList : {false, true}) {
            SCOPED_TRACE(std::string(language.from) + " to " + language.to +
                         (onPartList ? ", on the part list in front of the editor" : ", on the editor"));
            FlowRig rig("installed_hu_userdata",
                        std::string("Country=HU\nStorageOrder=I\nLanguage=") + language.from + "\n");
            rig.CopyLanguageFiles();
            std::string shownNet;
            EXPECT_EQ(rig.Run([&](TfMain& w) {
                TpOffersChimneys& p = *w.pOffersChimneys;
                const ProgramState& s = w.State().program;
                ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
                // Not what the chimney holds nor what a list falls back to: brickset, the spark protector,
                // a discount with decimals.
                ASSERT_EQ(p.cbOCBetonCover->count(), 3);
                ChooseListItem(p.cbOCBetonCover, 2);
                QComboBox* rain = p.flue1.lcbRainProtector;
                ChooseListItem(rain, IndexOfStringHolderValue(rain, "EVUSZ"));
                const QString coverBefore = p.cbOCBetonCover->currentText();
                const QString rainBefore = rain->currentText();
                TypeText(p.eOCDiscount, "12" + QString::fromStdString(w.State().locale.decimal) + "5");
                TypeHeight(w, "9");
                Click(p.bOCPrice);
                shownNet = Digits(p.pOCNettoSum->text());
                ASSERT_NE(shownNet, "0");
                if (onPartList) {
                    Click(p.bOCParts);
                    ASSERT_EQ(s.CurrentTableKind, dtChimneysParts);
                    EXPECT_EQ(w.pGrid->bGridChoose->text(), Common("scapreturn"));
                }
                const QString returnBefore = Common("scapreturn");

                SwitchLanguage(w, language.to);
                ASSERT_NE(Common("scapreturn"), returnBefore);
                if (onPartList) {
                    EXPECT_EQ(w.pGrid->bGridChoose->text(), Common("scapreturn"));
                    // The rows read in the new language: a generated row still cannot be changed.
                    std::int32_t generated = 0;
                    for (int row = 1; row <= w.pGrid->DataRows() && generated == 0; ++row)
                        if (rig.Scalar("SELECT modositva FROM kemenyalkatreszei WHERE azon=" +
                                       std::to_string(w.pGrid->RowId(row))) == "F")
                            generated = w.pGrid->RowId(row);
                    ASSERT_TRUE(ClickGridRowOf(w, generated));
                    EXPECT_FALSE(w.pGrid->bGridEdit->isEnabled());
                    Click(w.pGrid->bGridChoose);
                    ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
                }
                EXPECT_EQ(p.pOCCaption->text(), Common("scapeditofferschimney"));
                EXPECT_EQ(p.cbOCBetonCover->currentIndex(), 2);
                EXPECT_EQ(p.cbOCBetonCover->currentText().toStdString(),
                          CaptionAt(ResStr("common", "scaplascoveritems"), 2));
                EXPECT_NE(p.cbOCBetonCover->currentText(), coverBefore);
                EXPECT_EQ(TChimneyEditor::SelectedComboKey(rain), "EVUSZ");
                EXPECT_EQ(rain->currentText().toStdString(),
                          CaptionOfCode(ResStr("common", "scaprainprotectortypenames"), "EVUSZ"));
                EXPECT_NE(rain->currentText(), rainBefore);
                EXPECT_EQ(p.cbOCHeight->currentText(), "9");
                EXPECT_EQ(p.eOCDiscount->text(),
                          "12" + QString::fromStdString(w.State().locale.decimal) + "5");
                EXPECT_EQ(Digits(p.pOCNettoSum->text()), shownNet);

                ASSERT_TRUE(p.bOCOK->isEnabled());
                rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
                Click(p.bOCOK);
                EXPECT_EQ(s.Mode(dtOffersChimneys), pmBrowse) << rig.Messages().join(" / ").toStdString();
            }),
                      0);
            EXPECT_EQ(rig.Scalar("SELECT betonfedlap || '/' || esovedo1 || '/' || zsaluzogyuru || '/' || "
                                 "magassag || '/' || engedmeny FROM ajanlatkemenyei WHERE azon=1"),
                      "2/EVUSZ/F/9.0/12.5");
            EXPECT_EQ(rig.Scalar("SELECT nettoertek FROM ajanlatkemenyei WHERE azon=1"), shownNet + ".0");
        }
}

// The discount editor's double item is the key DUPLA in any language: chosen before the switch, it is what
// OK files, and the page's caption follows.
TEST(LanguageSwitch, TheDiscountEditorsDoubleItemStaysTheDoubleChimneysKey) {
    FlowRig rig;
    rig.CopyLanguageFiles();
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        ASSERT_TRUE(OpenGrid(w, dtDiscounts));
        Click(w.pGrid->bGridAdd);
        TpDiscounts& d = *w.pDiscounts;
        ASSERT_EQ(w.nbUI->currentWidget(), &d);
        ChooseListItem(d.cbDChimneyCode, d.cbDChimneyCode->findText(Common("scapdoublename")));
        TypeText(d.eDDiscountName, "Tavaszi akcio");
        TypeText(d.eDPercent, "7");

        SwitchLanguage(w, "Magyar");
        EXPECT_EQ(d.pDCaption->text(), Common("scapadddiscount"));
        EXPECT_EQ(d.cbDChimneyCode->currentText(), "DUPLA");
        Click(d.bPOK1);
    }),
              0);
    EXPECT_EQ(rig.Scalar("SELECT kemenykod || '/' || szazalek FROM engedmenyek WHERE nev='Tavaszi akcio'"),
              "DUPLA/7.0");
}

} // namespace
} // namespace fluvora::test
