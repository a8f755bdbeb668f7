// Every control of the chimney editor within reach, through the real main window: whichever way the editor
// is opened, at the designed size and at the widths the program sets, and whatever changed the page's width
// while another page showed, each shown control lies inside the visible page; a page narrower than the
// editor needs scrolls to every control.
#include "FlowRig.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

const char* const kStockOrder = "Country=HU\nLanguage=None\nStorageOrder=I\n";

// The part of the window the page book shows.
QRect VisibleBook(TfMain& w) {
    const QWidget* area = w.nbUI->parentWidget();
    return QRect(area->mapTo(&w, QPoint(0, 0)), area->size()) & w.rect();
}

// The editor's shown controls (by name) that do not lie wholly inside the visible page.
std::vector<std::string> ControlsOutside(TfMain& w) {
    QApplication::processEvents();
    const QRect visible = VisibleBook(w);
    std::vector<std::string> outside;
    for (const QWidget* c : w.pOffersChimneys->findChildren<QWidget*>()) {
        const QString name = c->objectName();
        if (!c->isVisible() || name.isEmpty() || name.startsWith("qt_"))
            continue;
        if (!visible.contains(QRect(c->mapTo(&w, QPoint(0, 0)), c->size())))
            outside.push_back(name.toStdString());
    }
    return outside;
}

enum class Way { TypeButton, InsertInOffer, EditFromGrid, QuickChimneyLeftByTheTreeMenu };

const char* WayName(Way way) {
    switch (way) {
    case Way::TypeButton:
        return "type button";
    case Way::InsertInOffer:
        return "Insert in an offer's grid";
    case Way::EditFromGrid:
        return "edit from the grid";
    case Way::QuickChimneyLeftByTheTreeMenu:
        return "a quick chimney saved from the tree menu item";
    }
    return "";
}

// The chimney editor opened that way and priced, so OK shows.
void OpenEditor(FlowRig& rig, TfMain& w, Way way) {
    TpOffersChimneys& p = *w.pOffersChimneys;
    const ProgramState& s = w.State().program;
    switch (way) {
    case Way::TypeButton:
        ClickType(w, "btnQRV");
        break;
    case Way::InsertInOffer:
        ASSERT_TRUE(InsertChimneyInOffer(w, 1));
        break;
    case Way::EditFromGrid:
        ASSERT_TRUE(EditChimneyOfOffer(w, 1, 1));
        break;
    case Way::QuickChimneyLeftByTheTreeMenu:
        // Saved with Yes to the tree menu item's question: the next quick chimney stays, the tree shows.
        ClickType(w, "btnQRV");
        ChooseInGrid(w, p.bOCCustomer, 2);
        ChooseInGrid(w, p.bOCOffer, 1);
        TypeHeight(w, "8");
        rig.ui.answers = {DialogAnswer::Yes, DialogAnswer::Yes};
        w.miOpenTree->trigger();
        ASSERT_TRUE(w.tvNav->isVisible());
        break;
    }
    ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
    ASSERT_TRUE(s.InAddOrEditMode(dtOffersChimneys));
    TypeHeight(w, "9");
    Click(p.bOCPrice);
    ASSERT_TRUE(p.bOCOK->isVisible());
}

TEST(EditorLayout, EveryControlInsideThePageForEveryWayInAndEveryWidthTheProgramSets) {
    // The designed width and the widths showing and hiding the tree give it.
    for (const int width : {1024, 1224, 1424})
        for (const Way way :
             {Way::TypeButton, Way::InsertInOffer, Way::EditFromGrid, Way::QuickChimneyLeftByTheTreeMenu}) {
            SCOPED_TRACE(std::string(WayName(way)) + " at " + std::to_string(width));
            FlowRig rig("installed_hu_userdata", kStockOrder);
            EXPECT_EQ(rig.Run([&](TfMain& w) {
                // The tree is shown first where the way goes through it (showing it sets a width itself).
                if (way == Way::InsertInOffer || way == Way::EditFromGrid)
                    w.tvNawShow(true);
                w.resize(width, 710);
                OpenEditor(rig, w, way);
                EXPECT_EQ(ControlsOutside(w), std::vector<std::string>());
                // The height list's column ends within the page.
                const TpOffersChimneys& p = *w.pOffersChimneys;
                EXPECT_GE(p.cbOCHeight->x() + p.cbOCHeight->width(), p.width() - p.width() / 6);
            }),
                      0);
        }
}

// The window resized while the part list or the customers' grid stands in front of the editor, or the
// tree shown beside it: back on the editor, its rows follow the page as it is now.
TEST(EditorLayout, FollowsThePageWhateverChangedItWhileAnotherPageShowed) {
    enum class Between { PartList, CustomerGrid, PrintingPage };
    for (const Between between : {Between::PartList, Between::CustomerGrid, Between::PrintingPage})
        for (const bool narrower : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(between)) + (narrower ? " narrower" : " wider"));
            FlowRig rig("installed_hu_userdata", kStockOrder);
            EXPECT_EQ(rig.Run([&](TfMain& w) {
                TpOffersChimneys& p = *w.pOffersChimneys;
                if (between == Between::PartList)
                    w.tvNawShow(true);
                w.resize(narrower ? 1424 : 1024, 710);
                OpenEditor(rig, w, between == Between::PartList ? Way::EditFromGrid : Way::TypeButton);
                switch (between) {
                case Between::PartList:
                    Click(p.bOCParts);
                    break;
                case Between::CustomerGrid:
                    Click(p.bOCCustomer);
                    break;
                case Between::PrintingPage:
                    Click(p.bOCLists);
                    break;
                }
                ASSERT_NE(w.nbUI->currentWidget(), w.pOffersChimneys);
                w.resize(narrower ? 1024 : 1424, 710);
                QApplication::processEvents();
                if (between == Between::PrintingPage)
                    Click(w.pPrinting->bPRCancel);
                else
                    Click(w.pGrid->bGridChoose);
                ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
                EXPECT_EQ(ControlsOutside(w), std::vector<std::string>());
                EXPECT_GE(p.cbOCHeight->x() + p.cbOCHeight->width(), p.width() - p.width() / 6);
            }),
                      0);
        }
}

// The tree dragged wide: the editor keeps the room it needs and the page scrolls to each of its controls.
TEST(EditorLayout, APageNarrowerThanTheEditorNeedsScrollsToEveryControl) {
    FlowRig rig("installed_hu_userdata", kStockOrder);
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        OpenEditor(rig, w, Way::EditFromGrid);
        w.sMain->setSizes({600, 424});
        QApplication::processEvents();
        ASSERT_LT(VisibleBook(w).width(), w.pOffersChimneys->minimumWidth());
        EXPECT_GE(w.pOffersChimneys->width(), w.pOffersChimneys->minimumWidth());
        EXPECT_TRUE(w.sbUI->horizontalScrollBar()->isVisible());
        std::vector<std::string> unreachable;
        for (QWidget* c : {static_cast<QWidget*>(w.pOffersChimneys->bOCOK),
                           static_cast<QWidget*>(w.pOffersChimneys->bOCCancel),
                           static_cast<QWidget*>(w.pOffersChimneys->cbOCHeight),
                           static_cast<QWidget*>(w.pOffersChimneys->eOCPaletteQuantity)}) {
            // Scrolled to as a user does, until the whole control shows.
            const QRect inBook(c->mapTo(w.nbUI, QPoint(0, 0)), c->size());
            w.sbUI->ensureVisible(inBook.center().x(), inBook.center().y(), inBook.width() / 2 + 1,
                                  inBook.height() / 2 + 1);
            QApplication::processEvents();
            if (!VisibleBook(w).contains(QRect(c->mapTo(&w, QPoint(0, 0)), c->size())))
                unreachable.push_back(c->objectName().toStdString());
        }
        EXPECT_EQ(unreachable, std::vector<std::string>());
    }),
              0);
}

} // namespace
} // namespace fluvora::test
