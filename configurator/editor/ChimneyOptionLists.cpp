// The chimney editor's option lists: each refilled from the catalogue by the state of the other controls.
#include "configurator/editor/ChimneyEditor.h"

#include "common/core/CodeLists.h"
#include "common/core/NumberText.h"
#include "common/core/ResourceStrings.h"
#include "common/core/TextTrim.h"
#include "common/db/Datasets.h"
#include "common/db/SqlCaptionColumns.h"
#include "common/qt/ControlHelpers.h"
#include "common/qt/GridHelpers.h"
#include "common/qt/Holders.h"
#include "common/qt/ListFillers.h"
#include "configurator/options/ConnectionRules.h"
#include "configurator/options/EntryRules.h"
#include "configurator/options/FlueOptionRules.h"
#include "configurator/options/OptionStatements.h"
#include "configurator/options/PalletNorm.h"
#include "configurator/pricing/ChimneyStatements.h"

#include <QSignalBlocker>

#include <vector>

namespace fluvora {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The column's texts of every row of a statement.
std::vector<std::string> Column(Dataset& ds, const std::string& sql, const char* column) {
    DatasetCloser closer(ds);
    ds.SetSQL(sql);
    ds.Open();
    std::vector<std::string> values;
    for (; !ds.Eof(); ds.Next())
        values.push_back(ds.FieldByName(column).AsText());
    return values;
}

} // namespace

// Refills the flue's type list from the catalogue, filtered by the first flue's type and size and
// the ventilation box. The codes are read into a vector first, so the dataset is closed before the
// list changes. Signals are blocked, so the refill sets off no change handler.
void TChimneyEditor::FillFlueTypes(int n) {
    Session& ctx = Ctx();
    QComboBox* list = Flue(n).cbType;
    std::vector<std::string> codes =
        Column(ctx.datasets.dsWrk, FlueTypesSql(n, TypeCode(1), SizeText(1), page_.cbOCAerator->isChecked()),
               n == 1 ? "kemenytipuskod1" : "kemenytipuskod2");
    // The second flue's list must start with one blank item, so that "no second flue" can be
    // chosen. It is added when nothing came back, or when the first code is not already blank, so
    // it never appears twice.
    if (n == 2 && (codes.empty() || !codes.front().empty()))
        codes.insert(codes.begin(), std::string());
    const QSignalBlocker blocker(list);
    list->clear();
    for (const std::string& code : codes)
        list->addItem(Q(ChimneyTypeName(ctx.app.ChimneyCodeNamePairs, code)));
}

// Sizes are put in order through InsertSizeInOrder as they are read, not in the statement's row
// order.
void TChimneyEditor::FillFlueSizes(int n) {
    QComboBox* list = Flue(n).cbSize;
    std::vector<std::string> sizes;
    for (const std::string& size : Column(
             Ctx().datasets.dsWrk,
             FlueSizesSql(n, TypeCode(1), SizeText(1), TypeCode(2), page_.cbOCAerator->isChecked()), "meret"))
        InsertSizeInOrder(sizes, size);
    const QSignalBlocker blocker(list);
    list->clear();
    for (const std::string& size : sizes)
        list->addItem(Q(size));
}

// Shows the text even when it is not among the items: findText gives -1, which clears the
// selection, and setEditText still writes the text.
void TChimneyEditor::SetCountText(QComboBox* list, const QString& text) {
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(list->findText(text));
    list->setEditText(text);
}

// Every one of the five connection lists is first emptied and shown as "0". Only the kinds that
// the type and size offer are refilled, so a kind that is not offered keeps its empty "0" list.
// LoadFlue relies on that count.
void TChimneyEditor::FillFlueConnections(int n) {
    Session& ctx = Ctx();
    const std::array<QComboBox*, 5> lists = Flue(n).Connection();
    for (QComboBox* list : lists) {
        const QSignalBlocker blocker(list);
        list->clear();
        list->setEditText("0");
    }
    const std::string type = TypeCode(n);
    const std::string size = SizeText(n);
    for (const std::string& code :
         Column(ctx.datasets.dsWrk2, ConnectionKindsSql(type, size), "BEKOTESTIPUS")) {
        const std::optional<ConnectionKind> kind = ConnectionKindFromCode(code);
        // A code that ConnectionKindFromCode does not know is skipped, so it never picks a list by
        // a bad index.
        if (!kind)
            continue;
        QComboBox* list = lists[static_cast<std::size_t>(*kind)];
        Dataset& ds = ctx.datasets.dsWrk;
        std::vector<ConnectionCountRow> rows;
        {
            DatasetCloser closer(ds);
            ds.SetSQL(ConnectionCountsSql(type, size, code));
            ds.Open();
            for (; !ds.Eof(); ds.Next())
                rows.push_back({ds.FieldByName("szam").AsText(),
                                FlagIsTrue(ds.FieldByName("alapertelmezett").TextView())});
        }
        const QSignalBlocker blocker(list);
        list->clear();
        for (const ConnectionCountRow& row : rows)
            list->addItem(Q(row.count));
        // The default row's count is set without signals, so filling the list does not count as a
        // change by the user.
        SetCountText(list, Q(DefaultConnectionText(rows)));
    }
}

// Loads the default keys and counts for the flue's type and size, replacing whatever the grid
// held.
void TChimneyEditor::FillUptakeRubberGrid(int n) {
    QTableWidget* grid = Flue(n).sgUptakeWithRubber;
    DelimitedToGrid(Q(UptakeRubberDefaults(TypeCode(n), SizeText(n))), ',', grid, Ctx().ui);
    // The keys are fixed; only the counts are typed.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (QTableWidgetItem* key = grid->item(row, 0))
            key->setFlags(key->flags() & ~Qt::ItemIsEditable);
}

// Remembers the chosen key before the refill, so the same protector can be chosen again if the new
// type and size still offer it.
void TChimneyEditor::FillRainProtectors(int n) {
    Session& ctx = Ctx();
    QComboBox* list = Flue(n).lcbRainProtector;
    const bool selected = list->currentIndex() >= 0;
    const QString remembered = SelectedComboKey(list);
    const std::string type = TypeCode(n);
    const std::string size = SizeText(n);
    // A second flue counts as present only when its type code is not blank. RainProtectorOffered
    // then filters each code by type, size and this flag.
    const bool twoFlues = !TrimView(TypeCode(2)).empty();
    Dataset& ds = ctx.datasets.dsWrk;
    std::vector<std::pair<std::string, std::string>> offered;
    {
        DatasetCloser closer(ds);
        ds.SetSQL(RainProtectorsSql(
            type, size, SqlCodeCaptionColumnAs(ResStr("common", "scaprainprotectortypenames"), "esovedo")));
        ds.Open();
        for (; !ds.Eof(); ds.Next()) {
            const std::string code = ds.FieldByName("kod").AsText();
            if (RainProtectorOffered(code, type, size, twoFlues))
                offered.emplace_back(code, ds.FieldByName("nev").AsText());
        }
    }
    const QSignalBlocker blocker(list);
    list->clear();
    // The leading blank item carries the key " ", the same key SelectedComboKey returns when
    // nothing is chosen.
    list->addItem(QString(), StringHolderData(" "));
    for (const auto& [code, caption] : offered)
        list->addItem(Q(caption), StringHolderData(Q(code)));
    // When nothing was chosen, or the remembered key is no longer offered, the blank first item is
    // chosen.
    const int again = selected ? IndexOfStringHolderValue(list, remembered) : -1;
    list->setCurrentIndex(again >= 0 ? again : 0);
}

// The list is rebuilt only when the number of items the types allow differs from the current
// count. That way an unchanged count keeps the user's cover. After a rebuild the choice goes back
// to cFaced.
void TChimneyEditor::UpdateCoverItems() {
    QComboBox* cover = page_.cbOCBetonCover;
    const int count = CoverItemCount(TypeCode(1), TypeCode(2));
    if (cover->count() != count) {
        const QSignalBlocker blocker(cover);
        cover->clear();
        const std::vector<std::string> captions = ReadCaptionList(ResStr("common", "scaplascoveritems"));
        // When there are fewer captions than items, the extra items get empty text rather than
        // failing.
        for (int i = 0; i < count; ++i)
            cover->addItem(static_cast<std::size_t>(i) < captions.size()
                               ? Q(captions[static_cast<std::size_t>(i)])
                               : QString());
        cover->setCurrentIndex(cFaced);
    }
    UpdateMoulderRingState();
}

void TChimneyEditor::FollowLanguage(const NumberLocale& before) {
    // Texts only: the numbers read as before, the cover list keeps its items (two or three, as the types
    // give them) and its choice, the rain protectors their keys and their choice.
    TpOffersChimneys& p = page_;
    RelocalizeNumberFields({p.cbOCHeight, p.eOCQuantity, p.eOCPaletteQuantity, p.eOCPaletteUnitPrice,
                            p.eOCPackingUnitprice, p.eOCDiscount, p.eOCUnitprice},
                           before, Ctx().locale);
    for (QLabel* panel : p.SummaryPanels())
        RelocalizeNumberFields({panel}, before, Ctx().locale);
    LocalizeHeightList();
    QComboBox* cover = page_.cbOCBetonCover;
    SetCaptionItems(ResStr("common", "scaplascoveritems"), cover->count(), cover);
    const std::string protectors = ResStr("common", "scaprainprotectortypenames");
    for (int n = 1; n <= 2; ++n) {
        QComboBox* list = Flue(n).lcbRainProtector;
        const QSignalBlocker blocker(list);
        // The blank item with key " " is skipped and keeps its empty text.
        for (int i = 0; i < list->count(); ++i)
            if (const QString key = GetStringHolderValue(list, i); !key.trimmed().isEmpty())
                list->setItemText(i, Q(CaptionOfCode(protectors, key.toStdString())));
    }
}

// Checking and enabling go together: where the cover and types allow the ring it is switched on,
// and elsewhere it is cleared and locked. Any earlier tick is overridden either way.
void TChimneyEditor::UpdateMoulderRingState() {
    const bool on = MoulderRingOn(page_.cbOCBetonCover->currentIndex(), TypeCode(1), TypeCode(2));
    page_.cbOCMoulderRing->setChecked(on);
    page_.cbOCMoulderRing->setEnabled(on);
}

int TChimneyEditor::CurrentPalletCount() {
    Session& ctx = Ctx();
    const PalletNormInput input =
        MakePalletNormInput(TypeCode(1), SizeText(1), TypeCode(2), page_.cbOCAerator->isChecked(),
                            page_.cbOCHeight->currentText().toStdString(), ctx.locale);
    Dataset& ds = ctx.datasets.dsWrk2;
    DatasetCloser closer(ds);
    ds.SetSQL(PalletNormSql(input));
    ds.Open();
    // When no pallet norm row matches, the count is 0.
    return ds.Eof() ? 0 : static_cast<int>(ds.FieldByName("RAKLAP_DB").AsInteger());
}

// One flag fixes the box to what the types require, with "S" meaning checked. Several flags leave
// the choice to the user and keep the current tick. No flags leave the box exactly as it was.
void TChimneyEditor::UpdateVentilationBox(const QString& type1Name, const QString& type2Name) {
    Session& ctx = Ctx();
    const ChimneyCodeNamePairs& pairs = ctx.app.ChimneyCodeNamePairs;
    const std::vector<std::string> flags =
        Column(ctx.datasets.dsWrk,
               VentilationFlagsSql(ChimneyTypeCode(pairs, type1Name.toStdString()),
                                   ChimneyTypeCode(pairs, type2Name.toStdString())),
               "SZELLOZO");
    if (flags.size() == 1) {
        page_.cbOCAerator->setChecked(flags.front() == "S");
        page_.cbOCAerator->setEnabled(false);
    } else if (flags.size() > 1) {
        page_.cbOCAerator->setEnabled(true);
    }
}

// The key is stored so that FollowDiscountKey and SelectStoredDiscountName work with the same
// names that were listed.
void TChimneyEditor::FillDiscountNames(const std::string& key) {
    discountKey_ = key;
    const std::vector<std::string> names = Column(Ctx().datasets.dsWrk, DiscountNamesSql(key), "NEV");
    QComboBox* list = page_.cbOCDiscount;
    const QSignalBlocker blocker(list);
    list->clear();
    for (const std::string& name : names)
        list->addItem(Q(name));
    list->setCurrentIndex(-1); // no discount is chosen by the fill
}

void TChimneyEditor::SelectStoredDiscountName(double percent) {
    // The chimney keeps only the percent; the first listed name of that percent is the one it came from.
    const std::vector<std::string> names =
        Column(Ctx().datasets.dsWrk, DiscountNamesOfPercentSql(discountKey_, percent), "NEV");
    QComboBox* list = page_.cbOCDiscount;
    const QSignalBlocker blocker(list);
    // When the first name of that percent is not in the list, findText gives -1 and nothing is
    // chosen.
    list->setCurrentIndex(names.empty() ? -1 : list->findText(Q(names.front())));
}

std::string TChimneyEditor::CurrentDiscountKey() const {
    return DiscountKeyOf(TypeCode(1), TypeCode(2));
}

void TChimneyEditor::FollowDiscountKey() {
    // Refilled only when the key changed, so a name chosen for the same key stays chosen; the percent in
    // eOCDiscount stays either way (the chimney keeps only the percent).
    if (const std::string key = CurrentDiscountKey(); key != discountKey_)
        FillDiscountNames(key);
}

// If following the key refilled the list, nothing is chosen anymore, so the function returns and
// eOCDiscount keeps its percent.
void TChimneyEditor::cbOCDiscountChange() {
    // A name listed for a key the chimney no longer has is not taken: the list follows the key first.
    FollowDiscountKey();
    QComboBox* list = page_.cbOCDiscount;
    if (list->currentIndex() < 0)
        return;
    Session& ctx = Ctx();
    const std::vector<std::string> percent = Column(
        ctx.datasets.dsWrk, DiscountPercentSql(discountKey_, list->currentText().toStdString()), "szazalek");
    page_.eOCDiscount->setText(
        Q(StoredNumberText(percent.empty() ? std::string() : percent.front(), ctx.locale)));
}

std::int32_t TChimneyEditor::ChimneyCombinationId(const TChimney& chimney) {
    return ::fluvora::ChimneyCombinationId(Ctx().datasets.dsWrk, chimney);
}

// For example, with "." as the decimal sign, "2,5" becomes "2.5". An item already written with the
// current sign is left untouched.
void TChimneyEditor::LocalizeHeightList() {
    // The items are whole metres and thirds written with ',' or, once localized, another decimal sign.
    const QString decimal = Q(Ctx().locale.decimal);
    QComboBox* list = page_.cbOCHeight;
    const QSignalBlocker blocker(list);
    const QString typed = list->currentText(); // a changed current item would show its own text instead
    for (int i = 0; i < list->count(); ++i) {
        QString item = list->itemText(i);
        for (const QChar sign : {QChar(','), QChar('.')})
            item.replace(sign, decimal);
        if (item != list->itemText(i))
            list->setItemText(i, item);
    }
    // The typed height is written back only if rewriting the items changed what the edit shows.
    if (list->currentText() != typed)
        list->setEditText(typed);
}

// A key that is not found falls back to the first item, or to -1 when the list is empty.
void TChimneyEditor::SelectComboByKey(QComboBox* list, const QString& key) {
    if (list == nullptr)
        return;
    const int i = IndexOfStringHolderValue(list, key);
    list->setCurrentIndex(i >= 0 ? i : (list->count() > 0 ? 0 : -1));
}

// Returns " " both for a missing list and for no choice, matching the key of the blank rain
// protector item.
QString TChimneyEditor::SelectedComboKey(const QComboBox* list) {
    if (list == nullptr || list->currentIndex() < 0)
        return " ";
    return GetStringHolderValue(list, list->currentIndex());
}

} // namespace fluvora
