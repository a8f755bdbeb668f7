/*
 * Builds a test browser over a private copy of a database fixture. The constructor copies the
 * named fixture into a temporary directory, points the datasets at the copy, and lays out a shown
 * window with a tree, a stacked notebook holding the grid page, a logo widget and three actions.
 * These widgets and two callbacks go to a TBrowserAssembly, whose browser is then connected to the
 * fake ports. The helpers run SQL against the copied file, or find, select and expand tree nodes
 * as a user would.
 */
#include "BrowserRig.h"

#include "support/SqlFile.h"

#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "common/qt/Holders.h"

#include <QHBoxLayout>
#include <sqlite3.h>

#include <stdexcept>

namespace fluvora::test {

void RegisterTexts() {
    RegisterCommonTexts(Resources());
}

// Members are built in declaration order, and dir comes before file in the class, so the temporary
// directory exists before the database path inside it is formed.
BrowserRig::BrowserRig(const std::string& fixture) : file(dir.file("dravolit.sdb")) {
    RegisterTexts();
    // The resources are shared by all rigs, so captions changed by an earlier test through
    // Resources().set are put back to their defaults here.
    Resources().resetToDefaults();
    app.locale = NumberLocale::hungarian();
    app.info.CurrencyDecimals = 2;
    // The copy goes to a fresh temporary file, so tests may change or break the database without
    // touching the fixture; copy_file without options fails if the target already exists.
    std::filesystem::copy_file(BinaryDir() / "fixtures" / "db" / (fixture + ".sdb"), file);
    datasets.SetFileName(file.string());

    window = std::make_unique<QWidget>();
    window->resize(1000, 600);
    auto* layout = new QHBoxLayout(window.get());
    tree = new QTreeWidget(window.get());
    tree->setObjectName("tvNav");
    tree->setHeaderHidden(true);
    nbUI = new QStackedWidget(window.get());
    grid = new TpGrid(nbUI);
    nbUI->addWidget(grid);
    logo = new QWidget(window.get());
    layout->addWidget(tree);
    layout->addWidget(nbUI, 1);
    layout->addWidget(logo);
    miImportUserData = new QAction(window.get());
    miImportUserDataFromV1XX = new QAction(window.get());
    miPriceSettings = new QAction(window.get());

    BrowserWidgets widgets;
    widgets.window = window.get();
    widgets.tvNav = tree;
    widgets.nbUI = nbUI;
    widgets.pGrid = grid;
    widgets.pNewAppLogo = logo;
    widgets.miImportUserData = miImportUserData;
    widgets.miImportUserDataFromV1XX = miImportUserDataFromV1XX;
    widgets.miPriceSettings = miPriceSettings;
    // Each show or hide request is counted in treeShows before it reaches the tree, so tests can
    // check how often the browser asked.
    widgets.tvNawShow = [this](bool show) {
        ++treeShows;
        tree->setVisible(show);
    };
    // Exceptions a handler lets out are kept as messages in escaped instead of propagating, so a
    // test sees a failed cascade's error text while the browser keeps running.
    widgets.runGuarded = [this](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& e) {
            escaped.push_back(e.what());
        }
    };
    assembly =
        std::make_unique<TBrowserAssembly>(Session(app, datasets, ui), std::move(widgets), nullptr, nullptr);
    browser = &assembly->Browser();
    // One FakePorts object serves all three port roles and reads the rig's program state.
    ports.state = &state;
    browser->Connect(TBrowser::Ports{ports, ports, ports});
    window->show();
}

std::string BrowserRig::Scalar(const std::string& sql) const {
    return SqlScalar(file.string(), sql);
}

void BrowserRig::Exec(const std::string& sql) const {
    SqlExec(file.string(), sql);
}

QStringList BrowserRig::Children(QTreeWidgetItem* parent) {
    QStringList out;
    // A null parent gives an empty list.
    for (int i = 0; parent != nullptr && i < parent->childCount(); ++i)
        out << parent->child(i)->text(0);
    return out;
}

// Returns the first child of the master-files root whose stored holder value equals kind, or
// nullptr if the root is absent or no child matches.
QTreeWidgetItem* BrowserRig::MasterFileNode(TDataTable kind) const {
    QTreeWidgetItem* root = browser->tnMasterFiles;
    for (int i = 0; root != nullptr && i < root->childCount(); ++i)
        if (IntHolderFrom(root->child(i)->data(0, HolderRole)).value_or(TIntHolder{}).Value == kind)
            return root->child(i);
    return nullptr;
}

// The tree's signals are left on here, so the browser reacts to the change as it does to a click.
void BrowserRig::Select(QTreeWidgetItem* node) {
    tree->setCurrentItem(node);
}

void BrowserRig::ExpandOffers() {
    tree->expandItem(browser->tnOffers);
    for (int i = 0; i < browser->tnOffers->childCount(); ++i)
        tree->expandItem(browser->tnOffers->child(i));
}

} // namespace fluvora::test
