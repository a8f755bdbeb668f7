#pragma once
// The real main window started on a working folder (settings.cfg and a copy of a generated database),
// dialogs answered by FakeUiServices, and small helpers that act as a user does: clicks, typing, grid rows.
#include "app/MainWindow.h"
#include "common/qt/FakeUiServices.h"
#include "support/TempDir.h"

#include <QLineEdit>

#include <functional>
#include <string>
#include <vector>

namespace fluvora::test {

class FlowRig {
public:
    // fixture: a database of build/fixtures/db (or "firstrun-demo" for build/dravolit.sdb); settings: the
    // lines of the [Settings] section. The start is not a first start unless firstStart.
    explicit FlowRig(const std::string& fixture = "installed_hu",
                     const std::string& settings = "Country=HU\nLanguage=None\n", bool firstStart = false);

    // Runs the program once; body runs while the window is shown. Returns the exit status.
    int Run(const std::function<void(TfMain&)>& body);
    // Runs two copies of the program from the one working folder on the one database file, as two users of
    // an office start it from a shared folder: the second starts while the first is shown, its dialogs are
    // answered by `otherUi`; body runs while both are shown. Returns the first copy's exit status.
    int RunTwoCopies(const std::function<void(TfMain& first, TfMain& second)>& body);

    // The price settings of `info` (currency, decimals, rate) stored in the info row, as a price-settings
    // dialog stores them (the catalogue's prices stay).
    void StorePriceSettings(const InfoSettings& info) const;
    // The documents' logos in the working folder, as the installed program has them.
    void CopyLogos() const;
    // The English and Magyar language files in the working folder, where the settings dialog lists them.
    void CopyLanguageFiles() const;

    std::string Scalar(const std::string& sql) const;
    void Exec(const std::string& sql) const;
    QStringList Messages() const { return ui.messageTexts(); }
    // The messages shown, in order, as one line for a failure's report.
    std::string MessagesLine() const { return Messages().join(" / ").toStdString(); }

    TempDir dir;
    FakeUiServices ui;
    FakeUiServices otherUi; // the second copy's, in RunTwoCopies
};

// What a user does.
void Click(QWidget* w);
void TypeText(QLineEdit* edit, const QString& text);
// The grid's row holding the key, made current by a click on one of its cells; false when there is none.
bool ClickGridRowOf(TfMain& w, std::int32_t id);
// The grid of a master-file kind or of the offers, chosen in the tree as a user does; false where it is not
// shown.
bool OpenGrid(TfMain& w, TDataTable kind);
// The record's row of that grid clicked and Modify pressed; false where the editor is not in edit mode.
bool EditRow(TfMain& w, TDataTable kind, std::int32_t id);
// The chimney of the last offer of the tree opened for editing, as a user does it: the offers node opened,
// the offer chosen, the chimney's row clicked, Modify pressed; false where any step did not take.
bool EditChimneyOfLastOffer(TfMain& w, std::int32_t chimneyId);
// The same for the chimney of the offer holding `offerId`.
bool EditChimneyOfOffer(TfMain& w, std::int32_t offerId, std::int32_t chimneyId);
// The offer's node chosen in the tree (the offers node opened first), so the grid lists its chimneys; false
// when the tree holds no such offer.
bool ChooseOfferNode(TfMain& w, std::int32_t offerId);
// A new chimney of the offer: its node chosen in the tree, Insert pressed in its chimneys' grid; false where
// the editor did not open in add mode.
bool InsertChimneyInOffer(TfMain& w, std::int32_t offerId);
// The first chimney node of the offer chosen in the tree, so the grid lists that chimney's part rows.
bool ChooseFirstChimneyNode(TfMain& w, std::int32_t offerId);
// A choose button of the chimney editor pressed, the record's row clicked and Choose pressed; the editor is
// shown again.
void ChooseInGrid(TfMain& w, QWidget* chooseButton, std::int32_t id);
// A list's item chosen as a user does it (made current, then the list's activation).
void ChooseListItem(QComboBox* list, int index);
// The same for the item that holds the record key `id`.
void ChooseHeldItem(QComboBox* list, std::int32_t id);
// The texts of a list's items.
QStringList ListItems(const QComboBox* list);
// The chimney editor's price summary as it stands: eOCUnitprice and the nine summary panels.
std::vector<std::string> PriceSummaryShown(const TpOffersChimneys& p);
// The keys the part grid (or any grid) lists, ascending.
std::vector<std::int32_t> GridKeys(TfMain& w);
// The chimney's part rows that name a catalogue part (the grid shows those), ascending.
std::vector<std::int32_t> RowsOf(const FlowRig& rig, std::int32_t chimney);
// On the part grid: Add pressed, and on the part page the catalogue part `part` chosen and the flue typed.
void StartPartRow(TfMain& w, std::int32_t part, const QString& flue);
// On the part grid: a hand-edited row added on the part page (the catalogue part `part`, flue 1, the
// quantity), OK; the grid is shown again.
void AddRow(TfMain& w, std::int32_t part, int quantity);
// Starts a quick chimney with a type button.
void ClickType(TfMain& w, const char* button);
// The height typed into the editor's height list.
void TypeHeight(TfMain& w, const QString& height);

} // namespace fluvora::test
