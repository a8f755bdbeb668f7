/*
 * Builds the calculator's catalogue from CSV tables that have already been parsed. Each table is
 * looked up by name and read row by row with CsvTable::text, which turns a NULL into "". The rows
 * become maps and sets keyed by codes or by tuples of codes. EmbeddedCatalogue does this once,
 * from the compiled-in files, and hands out the same object on every later call. HasChimney and
 * HasSize then scan the list of chimneys for sale.
 */
#include "calculator/Catalogue.h"

#include "calculator/EmbeddedCatalogue.h"

#include <charconv>
#include <stdexcept>

namespace fluvora::calc {
namespace {

// Only "F" and "f" read as false, so "T", "X" and an empty or NULL field all count as set.
bool Flag(const std::string& v) {
    return !(v == "F" || v == "f");
}

// The whole text must be one decimal int: "12" gives 12, but " 3", "+3", "3a" and "" all throw,
// and so does a value beyond int's range (result_out_of_range).
int Int(const std::string& v, const char* what) {
    int n = 0;
    const auto* end = v.data() + v.size();
    auto [p, ec] = std::from_chars(v.data(), end, n);
    if (ec != std::errc() || p != end) {
        throw std::runtime_error(std::string("not an integer in ") + what + ": " + v);
    }
    return n;
}

const CsvTable& Table(const std::map<std::string, CsvTable>& tables, const std::string& name) {
    auto it = tables.find(name);
    if (it == tables.end()) {
        throw std::runtime_error("catalogue table missing: " + name);
    }
    return it->second;
}

} // namespace

Catalogue Catalogue::FromTables(const std::map<std::string, CsvTable>& tables) {
    Catalogue c;
    const auto& types = Table(tables, "kemenytipusok_all");
    for (std::size_t r = 0; r < types.rows.size(); ++r) {
        // Rows sharing a KOD merge into one entry: the flags of the last row win, and countries
        // accumulate, so rows "HU" and "AT" give {AT, HU}.
        auto& t = c.types[types.text(r, "KOD")];
        t.code = types.text(r, "KOD");
        t.connections = Flag(types.text(r, "BEKOTES"));
        t.lasConnections = Flag(types.text(r, "LASBEKOTES"));
        t.adapter90 = Flag(types.text(r, "FUSTCSO"));
        t.adapter45 = Flag(types.text(r, "FUSTCSO45"));
        t.cockle = Flag(types.text(r, "FUSTCSOCSK"));
        t.countries.insert(types.text(r, "ORSZAGKOD"));
    }
    const auto& chimneys = Table(tables, "kemenyek_all");
    for (std::size_t r = 0; r < chimneys.rows.size(); ++r) {
        // A row is skipped only when ERVENYES is F or f; an empty value keeps it.
        if (!Flag(chimneys.text(r, "ERVENYES"))) {
            continue;
        }
        Chimney ch{chimneys.text(r, "KEMENYTIPUSKOD1"), chimneys.text(r, "MERET1"),
                   chimneys.text(r, "KEMENYTIPUSKOD2"), chimneys.text(r, "MERET2"),
                   chimneys.text(r, "SZELLOZO")};
        // Anything but S or s, including "N" or empty, becomes "", so HasChimney must be asked
        // with exactly "S" or "".
        ch.ventilation = (ch.ventilation == "S" || ch.ventilation == "s") ? "S" : "";
        c.chimneys.push_back(std::move(ch));
    }
    const auto& connections = Table(tables, "bekotesek");
    for (std::size_t r = 0; r < connections.rows.size(); ++r) {
        // Counts for one (type, size, kind) gather in a set, so a repeated SZAM adds nothing.
        c.connectionCounts[{connections.text(r, "KEMENYTIPUSKOD"), connections.text(r, "MERET"),
                            connections.text(r, "BEKOTESTIPUS")}]
            .insert(Int(connections.text(r, "SZAM"), "bekotesek.SZAM"));
    }
    const auto& rain = Table(tables, "esovedok");
    for (std::size_t r = 0; r < rain.rows.size(); ++r) {
        c.rainProtectors.insert(
            {rain.text(r, "ESOVEDO"), rain.text(r, "KEMENYTIPUSKOD"), rain.text(r, "MERET")});
    }
    const auto& partTypes = Table(tables, "alkatresztipusok");
    for (std::size_t r = 0; r < partTypes.rows.size(); ++r) {
        // Here and in the two loops below, a later row with the same key overwrites an earlier
        // one.
        c.priceRequired[partTypes.text(r, "KOD")] = Flag(partTypes.text(r, "ARAKELL"));
    }
    const auto& keys = Table(tables, "alkatreszkulcsok");
    for (std::size_t r = 0; r < keys.rows.size(); ++r) {
        c.partKeys[{keys.text(r, "KEMENYTIPUSKOD"), keys.text(r, "ALKATRESZTIPUSKOD"),
                    keys.text(r, "MERETEK")}] = keys.text(r, "MERETKOD");
    }
    const auto& parts = Table(tables, "alkatreszek_all");
    for (std::size_t r = 0; r < parts.rows.size(); ++r) {
        c.articles[{parts.text(r, "ORSZAGKOD"), parts.text(r, "ALKATRESZTIPUSKOD"),
                    parts.text(r, "MERETKOD")}] = parts.text(r, "CIKKSZAM");
    }
    return c;
}

bool Catalogue::HasChimney(const Chimney& x) const {
    for (const auto& c : chimneys) {
        if (c.type1 == x.type1 && c.size1 == x.size1 && c.type2 == x.type2 && c.size2 == x.size2 &&
            c.ventilation == x.ventilation) {
            return true;
        }
    }
    return false;
}

bool Catalogue::HasSize(const std::string& type, const std::string& size) const {
    for (const auto& c : chimneys) {
        // A size matches in either position of a two-type chimney.
        if ((c.type1 == type && c.size1 == size) || (c.type2 == type && c.size2 == size)) {
            return true;
        }
    }
    return false;
}

const std::vector<std::string>& EmbeddedTableNames() {
    static const std::vector<std::string> names{"kemenytipusok_all", "kemenyek_all",     "bekotesek",
                                                "esovedok",          "alkatresztipusok", "alkatreszkulcsok",
                                                "alkatreszek_all"};
    return names;
}

const Catalogue& EmbeddedCatalogue() {
    // If parsing throws, the exception reaches the caller and the static is left uninitialized, so
    // the next call tries again.
    static const Catalogue catalogue = [] {
        std::map<std::string, CsvTable> tables;
        // emplace keeps the first file of a given name, so a second file with that name is
        // ignored.
        for (const auto& file : EmbeddedFiles()) {
            tables.emplace(file.name, ParseCsv(file.text, file.name));
        }
        return Catalogue::FromTables(tables);
    }();
    return catalogue;
}

} // namespace fluvora::calc
