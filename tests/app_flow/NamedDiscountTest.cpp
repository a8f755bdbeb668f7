// The chimney editor's named discounts belong to the chimney's key as it now stands, through the real main
// window: its first type's code, or DUPLA while it has a second flue. The list follows every change of that
// key, a name is looked up under it, a percent already in the field stays when the list changes, and OK
// files the percent the field shows.
#include "FlowRig.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

// The item of that text chosen in a list.
void Choose(QComboBox* list, const QString& text) {
    ChooseListItem(list, list->findText(text));
}

std::string Percent(const TpOffersChimneys& p) {
    return p.eOCDiscount->text().toStdString();
}

const QStringList kQrvNames{"Projektkedvezmény", "Viszonteladói kedvezmény"};
const QStringList kQvNames{"Törzsvásárlói kedvezmény", "Viszonteladói kedvezmény"};
const QStringList kDoubleNames{"Dupla kémény kedvezmény", "Nagykereskedői kedvezmény"};

TEST(NamedDiscount, TheListAndThePercentAreTheCurrentKeys) {
    const struct {
        bool edit; // chimney 1 (QRV, 10 %) edited, else a new chimney of offer 1
        const char* opened;
    } cases[] = {{false, "0"}, {true, "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit ? "edited chimney" : "new chimney of the offer");
        FlowRig rig("installed_hu_userdata");
        std::string filed;
        EXPECT_EQ(rig.Run([&](TfMain& w) {
            TpOffersChimneys& p = *w.pOffersChimneys;
            const ProgramState& s = w.State().program;
            if (c.edit) {
                ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
            } else {
                ASSERT_TRUE(InsertChimneyInOffer(w, 1));
            }
            EXPECT_EQ(ListItems(p.cbOCDiscount), kQrvNames);
            EXPECT_EQ(Percent(p), c.opened);

            // Another first type: its names, and the same name gives its own percent.
            Choose(p.cbOCFirstFlueType, "QV");
            EXPECT_EQ(ListItems(p.cbOCDiscount), kQvNames);
            EXPECT_EQ(Percent(p), c.opened);
            Choose(p.cbOCDiscount, "Viszonteladói kedvezmény");
            EXPECT_EQ(Percent(p), "10");

            // A second flue makes it a double chimney; the percent chosen before stays until another name.
            Choose(p.cbOCFirstFlueSize, "14");
            Click(p.cbOCAerator);
            ASSERT_TRUE(p.cbOCAerator->isChecked());
            EXPECT_EQ(ListItems(p.cbOCDiscount), kQvNames);
            Choose(p.flue2.cbType, "QRV");
            EXPECT_EQ(ListItems(p.cbOCDiscount), kDoubleNames);
            EXPECT_EQ(p.cbOCDiscount->currentIndex(), -1);
            EXPECT_EQ(Percent(p), "10");
            Choose(p.cbOCDiscount, "Nagykereskedői kedvezmény");
            EXPECT_EQ(Percent(p), "14");

            // Without the second flue again: the first type's names, the percent kept.
            Choose(p.flue2.cbType, "");
            EXPECT_EQ(ListItems(p.cbOCDiscount), kQvNames);
            EXPECT_EQ(Percent(p), "14");

            TypeHeight(w, "8");
            Click(p.bOCPrice);
            ASSERT_TRUE(p.bOCOK->isEnabled());
            rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
            Click(p.bOCOK);
            ASSERT_EQ(s.Mode(dtOffersChimneys), pmBrowse) << rig.Messages().join(" / ").toStdString();
            filed =
                rig.Scalar("SELECT engedmeny || '/' || k.kemenytipuskod1 FROM ajanlatkemenyei a, v_kemenyek "
                           "k WHERE a.kemenyazon=k.azon AND a.azon=" +
                           std::string(c.edit ? "1" : "(SELECT max(azon) FROM ajanlatkemenyei)"));
        }),
                  0);
        EXPECT_EQ(filed, "14.0/QV");
    }
}

} // namespace
} // namespace fluvora::test
