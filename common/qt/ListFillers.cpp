/*
 * Fills combo boxes from SQL result sets or caption lists. Each filler blocks the list's signals
 * for its run, so clearing and refilling never reports a selection change. The dataset-based ones
 * close the dataset through DatasetCloser when they return or throw.
 */
#include "common/qt/ListFillers.h"
#include "common/core/CodeLists.h"
#include "common/core/Format.h"
#include "common/core/RecordKeys.h"
#include "common/db/Dataset.h"
#include "common/qt/Holders.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace fluvora {

namespace {

void FillWithHolders(Dataset& ds, const std::string& sql, std::string_view textColumn, QComboBox* list) {
    const QSignalBlocker block(list);
    list->clear();
    DatasetCloser closer(ds);
    ds.SetSQL(sql);
    ds.Open();
    // The fields are looked up once and read again on each row as Next moves the dataset.
    const Field key = ds.FieldByName("azon");
    const Field text = ds.FieldByName(textColumn);
    for (; !ds.Eof(); ds.Next()) {
        // A key the program cannot hold names no record it can choose: no item.
        if (const std::optional<std::int32_t> held = HeldKey(key.AsInteger()))
            list->addItem(
                QString::fromUtf8(text.TextView().data(), static_cast<qsizetype>(text.TextView().size())),
                IntHolderData(*held));
    }
}

} // namespace

void FillLookupList(Dataset& ds, std::string_view table, std::string_view nameColumn, QComboBox* list) {
    FillWithHolders(ds,
                    FormatSQL("SELECT azon, %s FROM %s ORDER BY LOWER(%s)", {nameColumn, table, nameColumn}),
                    nameColumn, list);
}

void FillLookupListNotNull(Dataset& ds, std::string_view table, std::string_view expression,
                           std::string_view alias, QComboBox* list) {
    // The alias, not the expression, is what the WHERE and ORDER BY clauses use.
    FillWithHolders(ds,
                    FormatSQL("SELECT azon, %s as %s FROM %s WHERE %s is not null ORDER BY LOWER(%s) ",
                              {expression, alias, table, alias, alias}),
                    alias, list);
}

void FillDistinctList(Dataset& ds, std::string_view table, std::string_view column, std::string_view where,
                      bool leadingEmpty, QComboBox* list, std::string_view order) {
    const QSignalBlocker block(list);
    list->clear();
    DatasetCloser closer(ds);
    ds.SetSQL(FormatSQL("SELECT DISTINCT %s FROM %s %s ORDER BY %s", {column, table, where, order}));
    ds.Open();
    const Field value = ds.Fields(0);
    // Only the first row is tested: with values "" and "a" no empty item is added, while "a" and
    // "b" give "", "a", "b"; an empty result adds nothing.
    if (leadingEmpty && !ds.Eof() && !value.TextView().empty())
        list->addItem(QString());
    for (; !ds.Eof(); ds.Next())
        list->addItem(QString::fromStdString(value.AsText()));
}

void AddListItem(const QString& text, QComboBox* list) {
    list->addItem(text);
}

void SetCaptionItems(std::string_view captionList, int count, QComboBox* list) {
    const QSignalBlocker block(list);
    const std::vector<std::string> items = ReadCaptionList(captionList);
    // A negative count passes both loops and the text loop with no change; otherwise surplus items
    // go from the end, so the first items keep their data.
    while (list->count() > count && count >= 0)
        list->removeItem(list->count() - 1);
    while (list->count() < count)
        list->addItem(QString());
    // With five items, count 3 and two captions, items 3 and 4 go and item 2 gets the empty text.
    for (int i = 0; i < count; ++i)
        list->setItemText(i, static_cast<std::size_t>(i) < items.size()
                                 ? QString::fromStdString(items[static_cast<std::size_t>(i)])
                                 : QString());
}

} // namespace fluvora
