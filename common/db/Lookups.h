#pragma once
#include "common/db/Dataset.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvora {

// Single-value lookups: open "SELECT <field> FROM <table> <where>" (where is a whole clause such as
// "WHERE azon=12", or empty) and read `field` of the first row; '' or 0 when there is no row. The
// dataset is closed afterwards, also on failure.
std::string LookupText(Dataset& ds, std::string_view table, std::string_view field, std::string_view where);
double LookupFloat(Dataset& ds, std::string_view table, std::string_view field, std::string_view where);
std::int64_t LookupInteger(Dataset& ds, std::string_view table, std::string_view field,
                           std::string_view where);

// "SELECT <expression> as eredm FROM <table> <where>": the integer value of eredm of the first row, 0 when
// there is no row. The dataset is closed afterwards.
std::int64_t LookupAggregate(Dataset& ds, std::string_view table, std::string_view expression,
                             std::string_view where);

// Runs the query and appends "Name=Value" for every row (columns Name and Value read as text) to the list,
// which is not cleared first. The dataset is closed afterwards.
void QueryToNameValues(std::string_view sql, Dataset& ds, std::vector<std::string>& list);

} // namespace fluvora
