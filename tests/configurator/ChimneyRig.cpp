/*
 * Builds a test rig over a private copy of a fixture database. The constructor resets the shared
 * resource texts, sets the locale and storage-order mode, copies the fixture into a temporary
 * directory, and reads its info row and type names. It then shows a window with the navigation
 * tree and a stacked widget holding the grid, chimney and choice pages. The browser, editor and
 * chooser are created in that order, each taking the ones before it, and all share one guard that
 * records escaped exceptions. Static helpers drive widgets as a user would, and Scalar and Exec
 * query the database file directly.
 */
#include "ChimneyRig.h"

#include "support/SqlFile.h"

#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/db/StoredInfo.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace fluvora::test {

ChimneyRig::ChimneyRig(const std::string& fixture, NumberLocale locale, bool storageOrder)
    : file(dir.file("dravolit.sdb")) {
    RegisterCommonTexts(Resources());
    // Reset so that texts an earlier test changed, such as through Resources().set, start from
    // their defaults again.
    Resources().resetToDefaults();
    app.locale = std::move(locale);
    app.settings.StorageOrderMode = storageOrder;
    // copy_file with default options fails if the target exists, so each rig needs its own fresh
    // directory.
    std::filesystem::copy_file(BinaryDir() / "fixtures" / "db" / (fixture + ".sdb"), file);
    datasets.SetFileName(file.string());
    // The info row as a start reads it.
    app.info = ReadStoredInfo(datasets.dsWrk);
    LoadTypeNames();

    window = std::make_unique<QWidget>();
    window->resize(1024, 700);
    auto* layout = new QHBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    tree = new QTreeWidget(window.get());
    tree->setObjectName("tvNav");
    tree->setHeaderHidden(true);
    tree->setFixedWidth(200);
    nbUI = new QStackedWidget(window.get());
    grid = new TpGrid(nbUI);
    page = new TpOffersChimneys(nbUI);
    choose = new TpChoose(nbUI);
    for (QWidget* w : std::initializer_list<QWidget*>{grid, page, choose})
        nbUI->addWidget(w);
    layout->addWidget(tree);
    layout->addWidget(nbUI, 1);

    BrowserWidgets widgets;
    widgets.window = window.get();
    widgets.tvNav = tree;
    widgets.nbUI = nbUI;
    widgets.pGrid = grid;
    widgets.tvNawShow = [this](bool show) { tree->setVisible(show); };
    // Only std::exception-derived errors are caught; their texts collect in `escaped`, which tests
    // check to be empty after each action.
    widgets.runGuarded = [this](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& e) {
            escaped.push_back(e.what());
        }
    };
    // Copied before `widgets` is moved into the browser, so the editor and the chooser get the
    // same guard.
    const auto guarded = widgets.runGuarded;
    browser = std::make_unique<TBrowser>(Session(app, datasets, ui), std::move(widgets));
    ports.state = &state;
    browser->Connect(TBrowser::Ports{ports, ports, ports});
    editor = std::make_unique<TChimneyEditor>(*page, *browser, guarded);
    // Read at each call, so a test can change layoutWidth after construction.
    editor->SetLayoutWidth([this] { return layoutWidth; });
    browser->RegisterEditor(editor.get());
    chooser = std::make_unique<TChimneyChooser>(*choose, *editor, *browser, guarded);
    window->show();
}

// Reset in dependency order: the chooser holds the editor, the editor holds the browser and the
// page, and the window owns the widgets they all point to.
ChimneyRig::~ChimneyRig() {
    chooser.reset();
    editor.reset();
    browser.reset();
    window.reset();
}

std::string ChimneyRig::Scalar(const std::string& sql) const {
    return SqlScalar(file.string(), sql);
}

void ChimneyRig::Exec(const std::string& sql) const {
    SqlExec(file.string(), sql);
}

void ChimneyRig::LoadTypeNames() {
    app.ChimneyCodeNamePairs.clear();
    Dataset& ds = datasets.dsCom;
    DatasetCloser closer(ds);
    ds.SetSQL(
        "SELECT kod || '=' || nev as kemeny from kemenytipusok where kod <> nev union SELECT nev || '=' || "
        "kod as kemeny from kemenytipusok where kod <> nev ");
    ds.Open();
    for (; !ds.Eof(); ds.Next())
        app.ChimneyCodeNamePairs.addLine(ds.FieldByName("kemeny").AsText());
}

void ChimneyRig::Pick(QComboBox* list, const QString& text) {
    const int i = list->findText(text);
    ASSERT_GE(i, 0) << list->objectName().toStdString() << " has no item " << text.toStdString();
    list->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted by hand to reach the handlers.
    emit list->activated(i);
}

void ChimneyRig::Type(QComboBox* countList, const QString& text) {
    countList->lineEdit()->setText(text);
    // setText alone does not emit textEdited, which is the signal the editor reacts to.
    emit countList->lineEdit()->textEdited(text);
}

QStringList ChimneyRig::Items(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

QStringList ChimneyRig::Rows(const QTableWidget* grid) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* key = grid->item(r, 0);
        const QTableWidgetItem* count = grid->item(r, 1);
        // Rows without a key are skipped; a missing count cell gives "key=".
        if (key == nullptr || key->text().isEmpty())
            continue;
        out << key->text() + "=" + (count ? count->text() : QString());
    }
    return out;
}

void ChimneyRig::Click(ChooseButton b) {
    TPanelAsButton* button = choose->Button(b);
    // Buttons without a slot are disabled, so this assertion catches a click on a button that was
    // never laid out.
    ASSERT_TRUE(button->isEnabled()) << "button not laid out";
    emit button->clicked();
}

} // namespace fluvora::test
