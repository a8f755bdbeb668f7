// A user's first day, end to end: the real main window on a prepared demo folder (the first-run database,
// the calculator library), driven only by mouse clicks and key strokes on controls found by their names,
// through one quick offer from the type button to OK; then the database it left is read back.
#include "FlowRig.h"

#include "common/core/ResourceStrings.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace fluvora::test {
namespace {

template <typename W>
W* Named(TfMain& w, const char* name) {
    W* control = w.findChild<W*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// A visible control of the window, clicked.
void ClickNamed(TfMain& w, const char* name) {
    QWidget* control = Named<QWidget>(w, name);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isVisible()) << name;
    ASSERT_TRUE(control->isEnabled()) << name;
    Click(control);
}

void TypeInto(QWidget* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    Click(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) // key strokes carrying their text, accented letters too
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QApplication::processEvents();
}

TEST(FirstDay, OneQuickOfferFromTheTypeButtonToOk) {
    FlowRig rig("firstrun-demo", "Country=HU\nLanguage=None\n");
    EXPECT_EQ(rig.Run([&](TfMain& w) {
        // The first start opens the saved data on the vendor list.
        auto* tree = Named<QTreeWidget>(w, "tvNav");
        ASSERT_TRUE(tree->isVisible());
        ASSERT_EQ(w.nbUI->currentWidget(), Named<QWidget>(w, "pGrid"));
        // To the choice page through the tree's Quick Offers node.
        const QString quick = QString::fromStdString(ResStr("common", "scapquick"));
        const QList<QTreeWidgetItem*> nodes = tree->findItems(quick, Qt::MatchExactly);
        ASSERT_EQ(nodes.size(), 1);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(nodes[0]).center());
        QApplication::processEvents();
        ASSERT_EQ(w.nbUI->currentWidget(), Named<QWidget>(w, "pChoose"));

        ClickNamed(w, "btnQRV");
        ASSERT_EQ(w.nbUI->currentWidget(), Named<QWidget>(w, "pOffersChimneys"));
        TypeInto(Named<QComboBox>(w, "cbOCHeight")->lineEdit(), "8");
        TypeInto(Named<QLineEdit>(w, "eOCQuantity"), "2");
        ClickNamed(w, "bOCPrice");
        EXPECT_NE(Named<QLabel>(w, "pOCFullBruttoSum")->text(), "0");

        // The customer is added from the customer list and comes back chosen.
        ClickNamed(w, "bOCCustomer");
        ClickNamed(w, "bGridAdd");
        ASSERT_EQ(w.nbUI->currentWidget(), Named<QWidget>(w, "pCustomers"));
        TypeInto(Named<QLineEdit>(w, "eCName"), "Első Vevő Kft.");
        ClickNamed(w, "bCOK");
        ASSERT_EQ(w.nbUI->currentWidget(), Named<QWidget>(w, "pOffersChimneys"));
        ClickNamed(w, "bOCOK");
        // Filed: a fresh chimney waits in the editor.
        EXPECT_EQ(Named<QComboBox>(w, "cbOCHeight")->currentText(), "0");
        EXPECT_FALSE(Named<QWidget>(w, "bOCOK")->isEnabled());
    }),
              0);
    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(" / ").toStdString();
    EXPECT_EQ(rig.Scalar("SELECT initialwarning FROM info"), "F");
    EXPECT_EQ(rig.Scalar("SELECT count(*) || '|' || nev FROM vevok"), "1|Első Vevő Kft.");
    const std::string customer = rig.Scalar("SELECT azon FROM vevok");
    EXPECT_EQ(rig.Scalar("SELECT count(*) || '|' || vevoazon || '|' || eladoazon FROM ajanlatok"),
              "1|" + customer + "|" + rig.Scalar("SELECT azon FROM eladok WHERE alapert='T'"));
    const std::string offer = rig.Scalar("SELECT azon FROM ajanlatok");
    EXPECT_EQ(rig.Scalar("SELECT count(*) || '|' || ajanlatazon || '|' || mennyiseg || '|' || magassag FROM "
                         "ajanlatkemenyei"),
              "1|" + offer + "|2|8.0");
    const std::string chimney = rig.Scalar("SELECT azon FROM ajanlatkemenyei");
    // Every part the calculator named is in the catalogue, priced, and the chimney's net is its quantity
    // times its unit price.
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE alkatreszazon = -1"), "0");
    EXPECT_NE(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" + chimney +
                         " AND ajanlatazon=" + offer + " AND egysegar > 0"),
              "0");
    EXPECT_EQ(rig.Scalar("SELECT nettoertek = 2 * egysegar AND egysegar > 0 FROM ajanlatkemenyei"), "1");
    EXPECT_EQ(rig.Scalar("SELECT count(*) FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=-1"), "0");
}

} // namespace
} // namespace fluvora::test
