#pragma once
// A browser over a copy of a generated database fixture, with the main window's controls it works on
// (tree, notebook, grid page, logo strip, the three menu items) in a shown window, dialogs answered by a
// script, and the error policy recording what escaped a handler.
#include "browser/BrowserAssembly.h"
#include "common/db/Datasets.h"
#include "common/qt/FakeUiServices.h"
#include "support/FakePorts.h"
#include "support/TempDir.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fluvora::test {

class BrowserRig {
public:
    explicit BrowserRig(const std::string& fixture = "installed_hu_userdata");

    std::string Scalar(const std::string& sql) const;
    void Exec(const std::string& sql) const;

    // The tree's node captions below a parent, in order.
    static QStringList Children(QTreeWidgetItem* parent);
    QTreeWidgetItem* MasterFileNode(TDataTable kind) const;
    // Selects a node as the user does.
    void Select(QTreeWidgetItem* node);
    // Expands the offers root and every offer as the user does, which reads their nodes.
    void ExpandOffers();
    // The grid's current row id and cell text.
    std::int32_t CurrentId() const { return grid->RowId(grid->Row()); }
    QString Cell(int row, int column) const { return grid->CellText(row, column); }

    TempDir dir;
    std::filesystem::path file;
    Datasets datasets;
    FakeUiServices ui;
    AppState app;
    ProgramState& state = app.program;
    NumberLocale& locale = app.locale;
    bool& storageOrder = app.settings.StorageOrderMode;
    bool& maintenance = app.MaintenanceMode;
    int& currencyDecimals = app.info.CurrencyDecimals;

    std::unique_ptr<QWidget> window;
    QTreeWidget* tree = nullptr;
    QStackedWidget* nbUI = nullptr;
    TpGrid* grid = nullptr;
    QWidget* logo = nullptr;
    QAction* miImportUserData = nullptr;
    QAction* miImportUserDataFromV1XX = nullptr;
    QAction* miPriceSettings = nullptr;
    std::vector<std::string> escaped; // messages of exceptions that reached the error policy
    int treeShows = 0;
    FakePorts ports;
    std::unique_ptr<TBrowserAssembly> assembly;
    TBrowser* browser = nullptr;
};

void RegisterTexts();

} // namespace fluvora::test
