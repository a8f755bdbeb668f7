#pragma once
// Small fillers of the record editors' lists.
#include <QString>

#include <string>
#include <string_view>

class QComboBox;

namespace fluvora {

class Dataset;

// One item per row of "SELECT azon, <name> FROM <table> ORDER BY LOWER(<name>)", text = the name, holder =
// azon. The list is cleared first; the dataset is closed afterwards, also on failure.
void FillLookupList(Dataset& ds, std::string_view table, std::string_view nameColumn, QComboBox* list);
// The same over "SELECT azon, <expr> as <alias> FROM <table> WHERE <alias> is not null ORDER BY
// LOWER(<alias>) ", text = the alias column.
void FillLookupListNotNull(Dataset& ds, std::string_view table, std::string_view expression,
                           std::string_view alias, QComboBox* list);
// The values of "SELECT DISTINCT <column> FROM <table> <where> ORDER BY <order>", without holders. The
// where clause is the caller's SQL: values in it must be quoted by the caller (QuoteWith). With
// leadingEmpty an empty item comes first unless the first value is already empty.
void FillDistinctList(Dataset& ds, std::string_view table, std::string_view column, std::string_view where,
                      bool leadingEmpty, QComboBox* list, std::string_view order);
void AddListItem(const QString& text, QComboBox* list);
// The list holds exactly count items afterwards: items 0..count-1 of the caption list (missing captions
// read as empty), replacing the texts it held and keeping their holders.
void SetCaptionItems(std::string_view captionList, int count, QComboBox* list);

} // namespace fluvora
