#pragma once
// The chimney editor and the choice page over a copy of a generated database fixture, with the browser's
// real mode machinery around them (tree, notebook, grid page) in a shown window, dialogs answered by a
// script, and the error policy recording what escaped a handler.
#include "browser/Browser.h"
#include "common/db/Datasets.h"
#include "common/qt/FakeUiServices.h"
#include "configurator/editor/ChimneyEditor.h"
#include "configurator/quick/ChimneyChooser.h"
#include "support/FakePorts.h"
#include "support/TempDir.h"

#include <QStackedWidget>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fluvora::test {

// Scripted dialogs; `during` runs while a message is open (as a dialog that takes the focus would).
class RigUi : public FakeUiServices {
public:
    std::function<void()> during;
    DialogAnswer message(MessageKind kind, const QString& text, DialogButtons buttons) override {
        if (during)
            during();
        return FakeUiServices::message(kind, text, buttons);
    }
};

class ChimneyRig {
public:
    explicit ChimneyRig(const std::string& fixture = "installed_hu_userdata",
                        NumberLocale locale = NumberLocale::hungarian(), bool storageOrder = false);
    ~ChimneyRig();

    std::string Scalar(const std::string& sql) const;
    void Exec(const std::string& sql) const;
    // The type code/name pairs as the start-up loads them (after a change of kemenytipusok).
    void LoadTypeNames();

    // What a user does.
    static void Pick(QComboBox* list, const QString& text);
    static void Type(QComboBox* countList, const QString& text);
    static QStringList Items(const QComboBox* list);
    // Rows of a rubber grid as "key=count".
    static QStringList Rows(const QTableWidget* grid);
    // Starts a quick chimney with a choice-page button.
    void Click(ChooseButton b);

    TpOffersChimneys& P() { return *page; }
    TProgramMode Mode() const { return state.Mode(dtOffersChimneys); }

    TempDir dir;
    std::filesystem::path file;
    Datasets datasets;
    RigUi ui;
    AppState app;
    ProgramState& state = app.program;
    std::vector<std::string> escaped;
    int layoutWidth = 824;

    std::unique_ptr<QWidget> window;
    QTreeWidget* tree = nullptr;
    QStackedWidget* nbUI = nullptr;
    TpGrid* grid = nullptr;
    TpOffersChimneys* page = nullptr;
    TpChoose* choose = nullptr;
    // The quick-offer flow, the pricing side and the printouts as the browser sees them.
    FakePorts ports;
    std::unique_ptr<TBrowser> browser;
    std::unique_ptr<TChimneyEditor> editor;
    std::unique_ptr<TChimneyChooser> chooser;
};

} // namespace fluvora::test
