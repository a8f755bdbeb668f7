#include "browser/import/UserDataMapping.h"

#include "common/core/Format.h"
#include "common/core/Quoting.h"
#include "common/core/ResourceStrings.h"
#include "common/db/DatabaseError.h"
#include "common/db/FieldConversion.h"

#include <algorithm>
#include <cmath>

namespace fluvora {

namespace {

using T = SqlValueType;
using N = ColumnNeed;

constexpr MappedColumn kCustomerColumns[] = {
    {"azon", T::Key},       {"nev", T::Text},   {"fax", T::Text},
    {"telefon", T::Text},   {"email", T::Text}, {"iranyitoszam", T::Text},
    {"telepules", T::Text}, {"utca", T::Text},  {"megjegyzes", T::Text},
};

constexpr MappedColumn kVendorColumns[] = {
    {"azon", T::Key},        {"nev", T::Text},   {"nev2", T::Text},   {"cim", T::Text},
    {"telefonfax", T::Text}, {"email", T::Text}, {"honlap", T::Text},
};
constexpr MappedColumn kVendorAppended[] = {
    {"AJANLAT_ERV", T::Text, N::WhenPresent},
};

constexpr MappedColumn kOfferColumns[] = {
    {"azon", T::Key},
    {"nev", T::Text},
    {"eladoazon", T::Key},
    {"vevoazon", T::Key},
    {"kelt", T::Text},
    {"ervenyes", T::Text},
    {"utemezes", T::Text},
    {"kuldi", T::Text},
    {"fizetes", T::Text},
    {"qwzatmero", T::Integer},
    {"iranyitoszam", T::Text},
    {"telepules", T::Text},
    {"utca", T::Text},
    {"megjegyzesek", T::Text},
    // Offers of a version-1 database have no currency: they were priced in forints.
    {"penznem", T::Text, N::FromVersion2, "'HUF'"},
    {"tizedesjegyek", T::Integer, N::FromVersion2, "0"},
    {"valutaertek", T::Real},
};

constexpr MappedColumn kOfferChimneyColumns[] = {
    {"azon", T::Key},
    {"nev", T::Text},
    {"ajanlatazon", T::Key},
    {"magassag", T::Real},
    {"engedmeny", T::Real},
    {"mennyiseg", T::Integer},
    {"egysegar", T::Real},
    {"nettoertek", T::Real},
    {"hatasos", T::Real},
    {"teljesitmeny", T::Text},
    {"tengerszint", T::Text},
    {"palettaazon", T::Key},
    {"palettamennyiseg", T::Integer},
    {"fuvartipus", T::Integer},
    {"CSOMAGOLAS_AR", T::Real},
    {"fuvarfordulok", T::Integer},
    {"kemenyazon", T::Key},
    {"tisztitoajto1", T::Text},
    {"tisztitoajto2", T::Text},
    {"fustcso1", T::Integer},
    {"fustcso2", T::Integer},
    {"bekotesek1", T::Integer},
    {"bekotesek2", T::Integer},
    {"fustcsogumi1", T::Text},
    {"fustcsogumi2", T::Text},
    {"betonfedlap", T::Integer},
    {"konzollap", T::Text},
    {"hatasos2", T::Real},
    {"teljesitmeny2", T::Text},
    {"palettaegysegar", T::Real},
    {"fustcso190", T::Integer},
    {"fustcso145", T::Integer},
    {"fustcso1csk", T::Integer},
    {"nvqbekotesek1", T::Integer},
    {"fustcso290", T::Integer},
    {"fustcso245", T::Integer},
    {"fustcso2csk", T::Integer},
    {"nvqbekotesek2", T::Integer},
    {"esovedo1", T::Text},
    {"esovedo2", T::Text},
    // Older sources have no brace set: their chimneys were made without one.
    {"merevitoszett", T::Text, N::WhenPresent, "'F'"},
};
constexpr MappedColumn kOfferChimneyAppended[] = {
    {"TISZTITOAJTOTIPUS1", T::Text, N::WhenPresent},
    {"TISZTITOAJTOTIPUS2", T::Text, N::WhenPresent},
    {"ZSALUZOGYURU", T::Text, N::WhenPresent},
};

constexpr MappedColumn kChimneyPartColumns[] = {
    {"azon", T::Key},          {"kod", T::Text},
    {"ajanlatazon", T::Key},   {"ajanlatkemenyeazon", T::Key},
    {"alkatreszazon", T::Key}, {"mennyiseg", T::Integer},
    {"egysegar", T::Real},     {"nettoertek", T::Real},
    {"kurto", T::Integer},     {"modositva", T::Text},
};

const TableMapping kTables[] = {
    {"vevok",
     "INSERT INTO vevok (azon, nev, fax, telefon, email, iranyitoszam, telepules, utca, megjegyzes) VALUES "
     "(%d, %s, %s, %s, %s, %s, %s, %s, %s)",
     kCustomerColumns,
     {}},
    {"eladok",
     "INSERT INTO eladok (azon, nev, nev2, cim, telefonfax, email, honlap, alapert ) VALUES (%d, %s, %s, %s, "
     "%s, %s, %s, 'F' )",
     kVendorColumns, kVendorAppended},
    {"ajanlatok",
     "INSERT INTO ajanlatok (azon, nev, eladoazon, vevoazon, kelt, ervenyes, utemezes, kuldi, fizetes, "
     "qwzatmero, iranyitoszam, telepules, utca, megjegyzesek, penznem, tizedesjegyek, valutaertek) VALUES "
     "(%d, %s, %d, %d, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s, %s, %d, %g)",
     kOfferColumns,
     {}},
    {"ajanlatkemenyei",
     "INSERT INTO ajanlatkemenyei (azon, nev, ajanlatazon, magassag, engedmeny, mennyiseg, egysegar, "
     "nettoertek, hatasos, teljesitmeny, tengerszint, palettaazon, palettamennyiseg, fuvartipus, "
     "CSOMAGOLAS_AR, fuvarfordulok, kemenyazon, tisztitoajto1, tisztitoajto2, fustcso1, fustcso2, "
     "bekotesek1, bekotesek2, fustcsogumi1, fustcsogumi2, betonfedlap, konzollap, hatasos2, teljesitmeny2, "
     "palettaegysegar, fustcso190, fustcso145, fustcso1csk, nvqbekotesek1, fustcso290, fustcso245, "
     "fustcso2csk, nvqbekotesek2, esovedo1, esovedo2, merevitoszett ) VALUES (%d, %s, %d, %g, %g, %d, %g, "
     "%g, %g, %s, %s, %d, %d, %d, %g, %d, %d, %s, %s, %d, %d, %d, %d, %s, %s ,%d, %s, %g, %s, %g, %d, %d, "
     "%d, %d, %d, %d, %d, %d, %s, %s, %s)",
     kOfferChimneyColumns, kOfferChimneyAppended},
    // The part code and the changed-by-hand flag are texts like every other (the statement of the first
    // version pasted them between quotes as they stood).
    {"kemenyalkatreszei",
     "INSERT INTO kemenyalkatreszei (azon, kod, ajanlatazon, ajanlatkemenyeazon, alkatreszazon, mennyiseg, "
     "egysegar, nettoertek, kurto, modositva) VALUES (%d, %s, %d, %d, %d, %d, %g, %g, %d, %s)",
     kChimneyPartColumns,
     {}},
};

char PlaceholderOf(SqlValueType type) {
    switch (type) {
    case SqlValueType::Integer:
    case SqlValueType::Key:
        return 'd';
    case SqlValueType::Real:
        return 'g';
    default:
        return 's';
    }
}

// Whether the column is read from this source (it may still be missing there).
bool Reads(const MappedColumn& c, std::int64_t sourceVersion) {
    return c.need != ColumnNeed::FromVersion2 || sourceVersion >= 2;
}

std::string QuotedIdentifier(std::string_view name) {
    return QuoteWith(name, "\"");
}

// Raises "integer overflow": stops the statement it is evaluated in.
constexpr const char* kStopCopy = "abs(-9223372036854775807 - 1)";

// A source column's value as Bind binds it, for the values the engine converts the same way: a number
// column takes an integer or a real number as it stands (a real one as the double it is, an integer in a
// real column as its double) and NULL as 0; any other value stops the copy. A text column takes the
// engine's text of any value (a number's is the one sqlite3_column_text gives), NULL as ''; a text holding
// a NUL character stops the copy, since the engine has no way to leave the character out.
std::string CopiedValueSql(const std::string& column, SqlValueType type) {
    switch (type) {
    case SqlValueType::Integer:
    case SqlValueType::Key:
        return "CASE typeof(" + column + ") WHEN 'integer' THEN " + column + " WHEN 'null' THEN 0 ELSE " +
               kStopCopy + " END";
    case SqlValueType::Real:
        return "CASE typeof(" + column + ") WHEN 'real' THEN " + column + " WHEN 'integer' THEN CAST(" +
               column + " AS REAL) WHEN 'null' THEN 0.0 ELSE " + kStopCopy + " END";
    default:
        return "CASE WHEN instr(CAST(" + column + " AS TEXT), char(0)) > 0 THEN " + kStopCopy +
               " ELSE coalesce(CAST(" + column + " AS TEXT), '') END";
    }
}

// A key or reference as the source holds it, when it is a whole number; FieldConversionError otherwise.
std::int64_t WholeNumberOf(const RowCursor& row, std::size_t column) {
    switch (row.Type(column)) {
    case ValueType::Integer:
        return row.AsInteger(column);
    case ValueType::Null:
        return 0;
    case ValueType::Float: {
        const double real = row.AsFloat(column);
        if (std::isfinite(real) && real == std::floor(real) && std::fabs(real) < 9.2e18)
            return static_cast<std::int64_t>(real);
        break;
    }
    case ValueType::Text: {
        // Read both ways: a text with a fraction reads as another whole number than as a real one.
        const std::int64_t whole = FieldTextAsInteger(row.Text(column));
        if (static_cast<double>(whole) == FieldTextAsFloat(row.Text(column)))
            return whole;
        break;
    }
    case ValueType::Blob:
        break;
    }
    throw FieldConversionError("not a whole number");
}

// A source value as a message names it: a blob in the engine's notation (its bytes may be anything).
std::string ValueText(const RowCursor& row, std::size_t column) {
    if (row.Type(column) != ValueType::Blob)
        return std::string(row.Text(column));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "x'";
    for (const char c : row.Text(column)) {
        const auto byte = static_cast<unsigned char>(c);
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out + "'";
}

std::string TrimRightBlanks(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace

std::span<const TableMapping> UserDataTables() {
    return kTables;
}

std::optional<std::string> TableCopyStatement::MissingColumn(const TableMapping& mapping,
                                                             const RowCursor& source,
                                                             std::int64_t sourceVersion) {
    for (const MappedColumn& c : mapping.columns)
        if (c.need != ColumnNeed::WhenPresent && Reads(c, sourceVersion) && !source.FindColumn(c.name))
            return std::string(c.name);
    return std::nullopt;
}

TableCopyStatement::TableCopyStatement(const TableMapping& mapping, const RowCursor& source,
                                       std::int64_t sourceVersion)
    : table_(mapping.table) {
    if (const std::optional<std::string> missing = MissingColumn(mapping, source, sourceVersion))
        throw std::invalid_argument(std::string(mapping.table) + " has no column " + *missing);
    // The statement's text up to its values' closing parenthesis, and from there on.
    std::string head;
    const std::string_view text = mapping.statement;
    std::size_t start = 0;
    for (const MappedColumn& c : mapping.columns) {
        const std::size_t pct = text.find('%', start);
        if (pct == std::string_view::npos || pct + 1 >= text.size() || text[pct + 1] != PlaceholderOf(c.type))
            throw std::logic_error(std::string(mapping.table) + ": placeholder for " + c.name);
        head += text.substr(start, pct - start);
        const std::optional<std::size_t> column =
            Reads(c, sourceVersion) ? source.FindColumn(c.name) : std::nullopt;
        if (column) {
            values_.push_back(Value{static_cast<int>(values_.size()) + 1, *column, c.type, c.name});
            head += '?';
            head += std::to_string(values_.size());
        } else {
            head += c.fixedSql ? c.fixedSql : "";
        }
        start = pct + 2;
    }
    std::string tail(text.substr(start));
    const std::size_t columnsClose = head.find(") VALUES");
    if (tail.find('%') != std::string::npos || tail.rfind(')') == std::string::npos ||
        columnsClose == std::string::npos)
        throw std::logic_error(std::string(mapping.table) + ": statement and columns disagree");

    std::string names;
    std::string more;
    for (const MappedColumn& c : mapping.appended) {
        const std::optional<std::size_t> column = source.FindColumn(c.name);
        if (!column)
            continue; // the table's default
        values_.push_back(Value{static_cast<int>(values_.size()) + 1, *column, c.type, c.name});
        names.append(", ").append(c.name);
        more.append(", ?").append(std::to_string(values_.size()));
    }
    if (!names.empty()) {
        const std::size_t valuesClose = tail.rfind(')');
        head = TrimRightBlanks(head.substr(0, columnsClose)).append(names).append(head, columnsClose);
        tail = TrimRightBlanks(tail.substr(0, valuesClose)).append(more).append(tail, valuesClose);
    }
    sql_ = std::move(head);
    sql_ += tail;

    for (std::size_t c = 0; c < source.ColumnCount(); ++c) {
        sourceColumns_.push_back(source.ColumnName(c));
        if (std::none_of(values_.begin(), values_.end(), [c](const Value& v) { return v.column == c; }))
            unread_.push_back(c);
    }
}

std::string TableCopyStatement::EngineSql(std::string_view schema) const {
    // The bound statement's text up to its values' list, then each ?N replaced by its value's expression.
    const std::size_t valuesAt = sql_.find(" VALUES (");
    const std::size_t valuesEnd = sql_.rfind(')');
    if (valuesAt == std::string::npos || valuesEnd == std::string::npos || valuesEnd < valuesAt)
        throw std::logic_error(std::string(table_) + ": no values list");
    std::string out = sql_.substr(0, valuesAt);
    out += " SELECT ";
    const std::string_view list = std::string_view(sql_).substr(valuesAt + 9, valuesEnd - (valuesAt + 9));
    for (std::size_t i = 0; i < list.size();) {
        if (list[i] != '?') {
            out += list[i++];
            continue;
        }
        std::size_t end = i + 1;
        int parameter = 0;
        while (end < list.size() && list[end] >= '0' && list[end] <= '9')
            parameter = parameter * 10 + (list[end++] - '0');
        if (parameter < 1 || static_cast<std::size_t>(parameter) > values_.size())
            throw std::logic_error(std::string(table_) + ": a parameter without value");
        const Value& v = values_[static_cast<std::size_t>(parameter) - 1];
        out += CopiedValueSql(QuotedIdentifier(sourceColumns_[v.column]), v.type);
        i = end;
    }
    out.append(" FROM ").append(schema).append(".").append(QuotedIdentifier(table_));
    for (std::size_t k = 0; k < unread_.size(); ++k) {
        const std::string column = QuotedIdentifier(sourceColumns_[unread_[k]]);
        out.append(k == 0 ? " WHERE " : " AND ")
            .append("(length(CAST(")
            .append(column)
            .append(" AS BLOB)) >= 0 OR ")
            .append(column)
            .append(" IS NULL)");
    }
    return out;
}

void TableCopyStatement::Bind(const RowCursor& row, PreparedStatement& insert) const {
    for (const Value& v : values_) {
        try {
            switch (v.type) {
            case SqlValueType::Integer:
                insert.Bind(v.parameter, row.AsInteger(v.column));
                break;
            case SqlValueType::Key:
                insert.Bind(v.parameter, WholeNumberOf(row, v.column));
                break;
            case SqlValueType::Real:
                insert.Bind(v.parameter, row.AsFloat(v.column));
                break;
            case SqlValueType::Text: {
                // Read as text, as the dataset reads it: NULL is the empty text. A NUL character is left
                // out, as the editors leave it out of what they save; the text goes on after it.
                const std::string_view text = row.Text(v.column);
                if (text.find('\0') != std::string_view::npos)
                    insert.Bind(v.parameter, std::string_view(WithoutNul(text)));
                else
                    insert.Bind(v.parameter, text.data() != nullptr ? text : std::string_view(""));
                break;
            }
            }
        } catch (const FieldConversionError&) {
            const char* text = v.type == SqlValueType::Real ? "serrimportnotnumber" : "serrimportnotinteger";
            throw SourceValueError(
                Format(ResStr("common", text), {table_, v.name, ValueText(row, v.column)}, NumberLocale{}));
        }
    }
}

} // namespace fluvora
