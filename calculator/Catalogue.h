#pragma once
#include "calculator/Csv.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace fluvora::calc {

// What the calculator knows of the catalogue. It is read from the same CSV files that the database
// builder loads into dravolit.sdb (data/catalogue), embedded at build time, so the two cannot disagree.
struct Catalogue {
    struct ChimneyType {
        std::string code;
        bool connections = false;    // BEK
        bool lasConnections = false; // BLAS
        bool adapter90 = false;      // CS90
        bool adapter45 = false;      // CS45
        bool cockle = false;         // CSK
        std::set<std::string> countries;
    };
    struct Chimney {
        std::string type1, size1, type2, size2, ventilation; // ventilation "S" or ""
    };

    std::map<std::string, ChimneyType> types;
    std::vector<Chimney> chimneys; // on sale (ERVENYES not 'F')
    // (type, size, connection kind) -> the counts offered
    std::map<std::tuple<std::string, std::string, std::string>, std::set<int>> connectionCounts;
    // (rain protector code, type, size)
    std::set<std::tuple<std::string, std::string, std::string>> rainProtectors;
    // part type code -> price required
    std::map<std::string, bool> priceRequired;
    // (chimney type key, part type, sizes text) -> size code
    std::map<std::tuple<std::string, std::string, std::string>, std::string> partKeys;
    // (country, part type, size code) -> article number
    std::map<std::tuple<std::string, std::string, std::string>, std::string> articles;

    // The named tables: kemenytipusok_all, kemenyek_all, bekotesek, esovedok, alkatresztipusok,
    // alkatreszkulcsok, alkatreszek_all. Throws std::runtime_error on a missing table or column.
    static Catalogue FromTables(const std::map<std::string, CsvTable>& tables);

    bool HasChimney(const Chimney& c) const;
    bool HasSize(const std::string& type, const std::string& size) const;
};

// The catalogue embedded in this library, parsed on first use and never changed afterwards.
const Catalogue& EmbeddedCatalogue();

// Names of the catalogue files the calculator embeds (without folder and extension).
const std::vector<std::string>& EmbeddedTableNames();

} // namespace fluvora::calc
