/*
 * Gives each test its own folder holding a copy of a fixture database and a settings file, runs
 * the real application around a test body, and reads or changes that database with SQL before or
 * after the run. The helpers drive the main window as a user would, with clicks, key strokes and
 * tree choices, then check the program state or the page shown. Tree navigation first shows the
 * tree and opens the offers node, because an offer's node only exists after that. Most helpers
 * return whether the expected page and mode were reached, so tests can assert on each step.
 */
#include "FlowRig.h"

#include "app/AppContext.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"
#include "support/SqlFile.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace fluvora::test {

namespace fs = std::filesystem;

FlowRig::FlowRig(const std::string& fixture, const std::string& settings, bool firstStart) {
    // The runtime folder is the rig's own folder, so sessions of different rigs do not meet.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.path().string()));
    Resources().resetToDefaults();
    // "firstrun-demo" takes the database shipped beside the binary; any other name is read from
    // fixtures/db/<name>.sdb.
    const fs::path source = fixture == "firstrun-demo" ? BinaryDir() / "dravolit.sdb"
                                                       : BinaryDir() / "fixtures" / "db" / (fixture + ".sdb");
    fs::copy_file(source, dir.file("dravolit.sdb"));
    dir.write("settings.cfg", "[Settings]\n" + settings);
    // The initial warning is cleared unless a first start is asked for; the demo database keeps
    // the value it ships with.
    if (!firstStart && fixture != "firstrun-demo")
        Exec("UPDATE info SET initialwarning='F'");
}

int FlowRig::Run(const std::function<void(TfMain&)>& body) {
    // The working folder is the rig's folder while the program runs, and the rig's ui supplies the
    // dialog answers.
    WorkingDirScope cwd(dir.path());
    AppContext context(ui);
    // The body runs inside the context's run and returns 0, so the status is the program's own;
    // the tests expect 0.
    const int status = context.Run({}, [&] {
        body(*context.MainWindow());
        return 0;
    });
    // Reset after the run as well, so the next rig starts from defaults.
    Resources().resetToDefaults();
    return status;
}

int FlowRig::RunTwoCopies(const std::function<void(TfMain&, TfMain&)>& body) {
    // The second copy is built inside the first one's body, so both windows live at once.
    return Run([&](TfMain& first) {
        // Another user's session: the second copy does not hand its start over to the first.
        const TempDir session;
        const QByteArray firstSession = qgetenv("XDG_RUNTIME_DIR");
        // A fresh runtime folder for the second copy, restored only after the braces have
        // destroyed it.
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(session.path().string()));
        {
            AppContext second(otherUi);
            second.Run({}, [&] {
                body(first, *second.MainWindow());
                return 0;
            });
        }
        qputenv("XDG_RUNTIME_DIR", firstSession);
    });
}

void FlowRig::StorePriceSettings(const InfoSettings& info) const {
    // The code is quoted; std::to_string writes the rate with six decimals, for example 1.5 as
    // "1.500000".
    Exec("UPDATE info SET penznem='" + info.CurrencyCode + "', tizedesjegyek=" +
         std::to_string(info.CurrencyDecimals) + ", valutaertek=" + std::to_string(info.CurrencyRate));
}

void FlowRig::CopyLogos() const {
    fs::create_directories(dir.file("Pics") / "hu");
    for (const char* name : {"LSLogo.png", "RSLogo.png"})
        fs::copy_file(BinaryDir() / "resources" / "pics" / "Pics" / "hu" / name,
                      dir.file("Pics") / "hu" / name);
}

void FlowRig::CopyLanguageFiles() const {
    fs::create_directory(dir.file("Languages"));
    for (const char* name : {"English.lng", "Magyar.lng"})
        fs::copy_file(SourceDir() / "data" / "Languages" / name, dir.file("Languages") / name);
}

std::string FlowRig::Scalar(const std::string& sql) const {
    // Works on the file directly, so it can be used before Run, between runs and after them.
    return SqlScalar(dir.file("dravolit.sdb").string(), sql);
}

void FlowRig::Exec(const std::string& sql) const {
    SqlExec(dir.file("dravolit.sdb").string(), sql);
}

void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    // Handlers queued by the click run before the caller's next check.
    QApplication::processEvents();
}

void TypeText(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    Click(edit);
    // The old text is selected and erased first, so typing "9" over "0" gives "9", not "09".
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QApplication::processEvents();
}

bool ClickGridRowOf(TfMain& w, std::int32_t id) {
    TpGrid* g = w.pGrid;
    // Grid rows count from 1 while model rows count from 0: row 1 is model row 0.
    for (int row = 1; row <= g->DataRows(); ++row) {
        if (g->RowId(row) != id)
            continue;
        QTableView* view = g->sgGrid;
        // Only the first visible column is clicked. It is scrolled into view first, so its
        // rectangle is on screen. The result is whether the grid's current row became that row.
        for (int column = 0; column < g->model->columnCount(); ++column) {
            if (view->isColumnHidden(column))
                continue;
            const QModelIndex index = g->model->index(row - 1, column);
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              view->visualRect(index).center());
            QApplication::processEvents();
            return g->Row() == row;
        }
    }
    // The id is not among the rows, or every column is hidden.
    return false;
}

namespace {

// The offer node chosen, its chimney's row clicked and Modify pressed.
bool EditChimneyOfNode(TfMain& w, QTreeWidgetItem* offer, std::int32_t chimneyId) {
    if (offer == nullptr)
        return false;
    w.tvNav->setCurrentItem(offer);
    // Choosing the node must open the offer's chimney grid; only then is the row clicked.
    if (w.State().program.CurrentTableKind != dtOffersChimneys || !ClickGridRowOf(w, chimneyId))
        return false;
    Click(w.pGrid->bGridEdit);
    return w.State().program.Mode(dtOffersChimneys) == pmEdit;
}

// The node of an offer, the offers node shown and opened first (its offers are read then).
QTreeWidgetItem* OfferNode(TfMain& w, std::int32_t offerId) {
    w.tvNawShow(true);
    QTreeWidgetItem* offers = w.Browser().tnOffers;
    offers->setExpanded(true);
    for (int i = 0; i < offers->childCount(); ++i) {
        // Children without an int holder are skipped.
        const auto held = IntHolderFrom(offers->child(i)->data(0, HolderRole));
        if (held && held->Value == offerId)
            return offers->child(i);
    }
    return nullptr;
}

} // namespace

bool EditChimneyOfLastOffer(TfMain& w, std::int32_t chimneyId) {
    w.tvNawShow(true);
    w.Browser().tnOffers->setExpanded(true); // the offers are read when their node opens
    // With no offers, child(-1) returns null, which EditChimneyOfNode rejects.
    return EditChimneyOfNode(w, w.Browser().tnOffers->child(w.Browser().tnOffers->childCount() - 1),
                             chimneyId);
}

bool EditChimneyOfOffer(TfMain& w, std::int32_t offerId, std::int32_t chimneyId) {
    return EditChimneyOfNode(w, OfferNode(w, offerId), chimneyId);
}

bool OpenGrid(TfMain& w, TDataTable kind) {
    w.tvNawShow(true);
    TBrowser& b = w.Browser();
    const ProgramState& s = w.State().program;
    if (kind == dtOffers) {
        w.tvNav->setCurrentItem(b.tnOffers);
    } else {
        // Each master-files child is chosen in turn until one opens the wanted table; the loop
        // stops at the first match.
        for (int i = 0; i < b.tnMasterFiles->childCount() && s.CurrentTableKind != kind; ++i)
            w.tvNav->setCurrentItem(b.tnMasterFiles->child(i));
    }
    // Success also needs the grid page to be in front.
    return s.CurrentTableKind == kind && w.nbUI->currentWidget() == w.pGrid;
}

bool EditRow(TfMain& w, TDataTable kind, std::int32_t id) {
    if (!OpenGrid(w, kind) || !ClickGridRowOf(w, id))
        return false;
    Click(w.pGrid->bGridEdit);
    return w.State().program.Mode(kind) == pmEdit;
}

bool ChooseOfferNode(TfMain& w, std::int32_t offerId) {
    QTreeWidgetItem* offer = OfferNode(w, offerId);
    if (offer == nullptr)
        return false;
    w.tvNav->setCurrentItem(offer);
    return w.State().program.CurrentTableKind == dtOffersChimneys && w.nbUI->currentWidget() == w.pGrid;
}

bool InsertChimneyInOffer(TfMain& w, std::int32_t offerId) {
    if (!ChooseOfferNode(w, offerId))
        return false;
    // The grid gets focus so the Insert key reaches it.
    w.pGrid->sgGrid->setFocus();
    QTest::keyClick(w.pGrid->sgGrid, Qt::Key_Insert);
    return w.State().program.Mode(dtOffersChimneys) == pmAdd;
}

bool ChooseFirstChimneyNode(TfMain& w, std::int32_t offerId) {
    QTreeWidgetItem* offer = OfferNode(w, offerId);
    if (offer == nullptr)
        return false;
    // Expanded so the offer's chimney nodes exist; an offer with none fails.
    offer->setExpanded(true);
    if (offer->childCount() == 0)
        return false;
    w.tvNav->setCurrentItem(offer->child(0));
    return w.State().program.CurrentTableKind == dtChimneysParts && w.nbUI->currentWidget() == w.pGrid;
}

void ChooseInGrid(TfMain& w, QWidget* chooseButton, std::int32_t id) {
    Click(chooseButton);
    // Each page switch, from the editor to the grid and back, is asserted.
    ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
    ASSERT_TRUE(ClickGridRowOf(w, id)) << id;
    Click(w.pGrid->bGridChoose);
    ASSERT_EQ(w.nbUI->currentWidget(), w.pOffersChimneys);
}

void ChooseHeldItem(QComboBox* list, std::int32_t id) {
    ChooseListItem(list, IndexOfIntHolderValue(list, id));
}

void ChooseListItem(QComboBox* list, int index) {
    ASSERT_NE(list, nullptr);
    // On a bad index, the message lists the list's items.
    ASSERT_GE(index, 0) << list->objectName().toStdString() << ": "
                        << ListItems(list).join(", ").toStdString();
    ASSERT_LT(index, list->count());
    list->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so it is emitted here to run the handlers
    // tied to a user's choice.
    emit list->activated(index);
}

QStringList ListItems(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

std::vector<std::string> PriceSummaryShown(const TpOffersChimneys& p) {
    std::vector<std::string> texts;
    // Ten texts in this order: unit price; chimney net, VAT, gross; pallet net, VAT, gross; full
    // net, VAT, gross. They are read through the "text" property, so labels and edits both work.
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             p.eOCUnitprice, p.pOCNettoSum, p.pOCVATSum, p.pOCBruttoSum, p.pOCPaletteNetto, p.pOCPaletteVAT,
             p.pOCPaletteBrutto, p.pOCFullNettoSum, p.pOCFullVATSum, p.pOCFullBruttoSum})
        texts.push_back(w->property("text").toString().toStdString());
    return texts;
}

std::vector<std::int32_t> GridKeys(TfMain& w) {
    std::vector<std::int32_t> keys;
    for (int row = 1; row <= w.pGrid->DataRows(); ++row)
        keys.push_back(w.pGrid->RowId(row));
    // Sorted, so comparisons ignore the grid's order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::int32_t> RowsOf(const FlowRig& rig, std::int32_t chimney) {
    std::vector<std::int32_t> keys;
    // Keys of the chimney's rows whose part is still in the catalogue, space-separated in key
    // order. A result with no numbers gives an empty vector.
    std::istringstream in(rig.Scalar(
        "SELECT group_concat(azon, ' ') FROM (SELECT azon FROM kemenyalkatreszei WHERE ajanlatkemenyeazon=" +
        std::to_string(chimney) + " AND alkatreszazon IN (SELECT azon FROM alkatreszek) ORDER BY azon)"));
    for (std::int32_t key = 0; in >> key;)
        keys.push_back(key);
    return keys;
}

void StartPartRow(TfMain& w, std::int32_t part, const QString& flue) {
    Click(w.pGrid->bGridAdd);
    ASSERT_EQ(w.nbUI->currentWidget(), w.pChimneysParts);
    // The part is chosen by its held id, not by its list position.
    ChooseHeldItem(w.pChimneysParts->cbCPName, part);
    TypeText(w.pChimneysParts->eCPFlueNumber, flue);
}

void AddRow(TfMain& w, std::int32_t part, int quantity) {
    TpChimneysParts& cp = *w.pChimneysParts;
    // Every row goes in flue 1; Return is pressed in the quantity field before OK must be enabled.
    StartPartRow(w, part, "1");
    TypeText(cp.eCPQuantity, QString::number(quantity));
    QTest::keyClick(cp.eCPQuantity, Qt::Key_Return);
    ASSERT_TRUE(cp.bCPOK->isEnabled());
    Click(cp.bCPOK);
    ASSERT_EQ(w.nbUI->currentWidget(), w.pGrid);
}

void ClickType(TfMain& w, const char* button) {
    // A button name not found gives null, which fails Click's assertion.
    Click(w.pChoose->findChild<QWidget*>(button));
}

void TypeHeight(TfMain& w, const QString& height) {
    // The height list's line edit, cleared and typed like any field.
    TypeText(w.pOffersChimneys->cbOCHeight->lineEdit(), height);
}

} // namespace fluvora::test
