/*
 * Copies a fixture database file into a fresh temporary folder, points the datasets at that copy
 * and sets the program state the document writers read. Every insert or query helper runs its SQL
 * straight against the copied file through SqlExec and SqlScalar, not through the datasets. Insert
 * builds one INSERT from column and literal pairs; InsertChimney and InsertPart lay default
 * columns under the caller's and hand them to it, and InsertOfferOfChimneys combines all three.
 * The rest are scoped helpers for resource texts and the logo folder, and searches over document
 * lines.
 */
#include "DocumentsDb.h"

#include "common/core/CommonTexts.h"
#include "common/core/ResourceStrings.h"
#include "output/tableprinter/PrinterErrors.h"
#include "support/ShippedLanguage.h"
#include "support/SqlFile.h"

#include <map>

namespace fluvora::test {

// Doubles every single quote and wraps the result in quotes, so O'X becomes 'O''X' and an empty
// text becomes ''.
std::string Lit(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += c;
    }
    return out + "'";
}

// file_ is built from dir_, which works because dir_ is declared before file_ and so exists first.
// The fixture is read from fixtures/db/<fixture>.sdb under the binary folder.
DocumentsDb::DocumentsDb(const std::string& fixture) : file_(dir_.file("dravolit.sdb")) {
    std::filesystem::copy_file(BinaryDir() / "fixtures" / "db" / (fixture + ".sdb"), file_);
    datasets_.SetFileName(file_.string());
    // English separators keep the formatted numbers in the expected texts independent of the
    // machine's locale.
    app.locale = NumberLocale::english();
    app.info.VatPercent = 27;
    app.ChimneyCodeNamePairs.addType("RN", "RNOXD");
    app.ChimneyCodeNamePairs.addType("QD", "DUXBO");
}

// Exec and Scalar can be const because they open the file by its path and leave the datasets
// untouched.
void DocumentsDb::Exec(const std::string& sql) const {
    SqlExec(file_.string(), sql);
}

std::string DocumentsDb::Scalar(const std::string& sql) const {
    return SqlScalar(file_.string(), sql);
}

// Column names and literals are pasted in as given, in the order of the pairs, so every literal
// must already be valid SQL: text through Lit, numbers as digits, or NULL.
void DocumentsDb::Insert(const std::string& table, const Values& values) const {
    std::string columns;
    std::string literals;
    for (const auto& [column, literal] : values) {
        columns += (columns.empty() ? "" : ", ") + column;
        literals += (literals.empty() ? "" : ", ") + literal;
    }
    Exec("INSERT INTO " + table + " (" + columns + ") VALUES (" + literals + ")");
}

// Defaults for every column the tests rely on; a key in values replaces its default, and a key not
// listed here adds a column.
void DocumentsDb::InsertChimney(int id, int offerId, const Values& values) const {
    std::map<std::string, std::string> row = {{"azon", std::to_string(id)},
                                              {"nev", Lit("chimney " + std::to_string(id))},
                                              {"ajanlatazon", std::to_string(offerId)},
                                              {"magassag", "8.33"},
                                              {"engedmeny", "0"},
                                              {"mennyiseg", "1"},
                                              {"egysegar", "0"},
                                              {"nettoertek", "0"},
                                              {"palettaazon", "1"},
                                              {"palettamennyiseg", "1"},
                                              {"palettaegysegar", "4500"}, // pallet 1's price, as filed
                                              {"csomagolas_ar", "0"},
                                              {"kemenyazon", "2"},
                                              {"tisztitoajto1", "'F'"},
                                              {"tisztitoajto2", "'F'"},
                                              {"fustcso190", "0"},
                                              {"fustcso145", "0"},
                                              {"fustcso1csk", "0"},
                                              {"bekotesek1", "0"},
                                              {"nvqbekotesek1", "0"},
                                              {"fustcso290", "0"},
                                              {"fustcso245", "0"},
                                              {"fustcso2csk", "0"},
                                              {"bekotesek2", "0"},
                                              {"nvqbekotesek2", "0"},
                                              {"betonfedlap", "0"},
                                              {"esovedo1", "' '"},
                                              {"esovedo2", "' '"},
                                              {"merevitoszett", "'F'"},
                                              {"tisztitoajtotipus1", "'G'"},
                                              {"tisztitoajtotipus2", "'G'"},
                                              {"zsaluzogyuru", "'F'"}};
    // The map orders the columns by name, which is harmless because each column stays paired with
    // its own literal.
    for (const auto& [column, literal] : values)
        row[column] = literal;
    Insert("ajanlatkemenyei", Values(row.begin(), row.end()));
}

// The row's net value is unitPrice times quantity, written out by std::to_string with six
// decimals, e.g. 24 × 6500 gives 156000.000000. Quantity is an int, so negative hand-made
// corrections like -24 go in unchanged, and ajanlatazon is always 0.
void DocumentsDb::InsertPart(int chimneyId, const std::string& code, int partId, int quantity,
                             double unitPrice, int flue, bool handEdited) const {
    Insert("kemenyalkatreszei", {{"kod", Lit(code)},
                                 {"ajanlatazon", "0"},
                                 {"ajanlatkemenyeazon", std::to_string(chimneyId)},
                                 {"alkatreszazon", std::to_string(partId)},
                                 {"mennyiseg", std::to_string(quantity)},
                                 {"egysegar", std::to_string(unitPrice)},
                                 {"nettoertek", std::to_string(unitPrice * quantity)},
                                 {"kurto", std::to_string(flue)},
                                 {"modositva", handEdited ? "'T'" : "'F'"}});
}

void DocumentsDb::InsertOfferOfChimneys(int offerId, int count, bool options) const {
    // The customer always gets id 3, and the offer row below refers to it through vevoazon.
    Insert("vevok", {{"azon", "3"},
                     {"nev", Lit("Kovács és Társa Építőipari Bt.")},
                     {"telefon", Lit("+36 1 234 5678")},
                     {"email", Lit("iroda@kovacsestarsa.hu")},
                     {"iranyitoszam", Lit("1117")},
                     {"telepules", Lit("Budapest")},
                     {"utca", Lit("Október huszonharmadika u. 8.")},
                     {"megjegyzes", Lit("Kedvezményes partner")}});
    Insert("ajanlatok", {{"azon", std::to_string(offerId)},
                         {"nev", Lit("Társasház Budapest")},
                         {"eladoazon", "1"},
                         {"vevoazon", "3"},
                         {"kelt", Lit("2024.03.12.")},
                         {"ervenyes", Lit("")},
                         {"megjegyzesek", Lit("Szállítás áprilisban, daruval.")},
                         {"penznem", Lit("HUF")},
                         {"tizedesjegyek", "0"}});
    // Chimney ids are offerId × 1000 + n, so offer 7 with three chimneys gives 7001, 7002 and
    // 7003.
    for (int n = 1; n <= count; ++n) {
        const int id = offerId * 1000 + n;
        if (!options) {
            InsertChimney(id, offerId, {{"egysegar", "1000"}, {"nettoertek", "1000"}});
            continue;
        }
        // Values cycle with n: every third chimney is 7.67 m high, the quantity runs 2, 3, 4, 1,
        // and the net value is the unit price times that quantity, e.g. n = 2 gives 252000 × 3 =
        // 756000.
        InsertChimney(id, offerId,
                      {{"kemenyazon", "31"},
                       {"magassag", n % 3 == 0 ? "7.67" : "8.33"},
                       {"engedmeny", "12.5"},
                       {"mennyiseg", std::to_string(1 + n % 4)},
                       {"egysegar", std::to_string(250000 + 1000 * n)},
                       {"nettoertek", std::to_string((250000 + 1000 * n) * (1 + n % 4))},
                       {"palettaazon", "1"},
                       {"palettamennyiseg", "2"},
                       {"csomagolas_ar", "1200"},
                       {"tisztitoajto1", "'T'"},
                       {"esovedo1", "'EVUSZ'"},
                       {"fustcso190", "1"},
                       {"betonfedlap", "1"},
                       {"merevitoszett", "'T'"}});
        // The same three part rows for each chimney: 24 trunk elements, one adapter on flue 1 and
        // one door on flue 1.
        InsertPart(id, "BKU", 21, 24, 6500);
        InsertPart(id, "FCD", 180, 1, 11200, 1);
        InsertPart(id, "KD", 146, 1, 16800, 1);
    }
}

// Both text sets are registered before the reset, so the reset puts every one of them at its
// built-in default.
DefaultTexts::DefaultTexts() {
    RegisterCommonTexts(Resources());
    RegisterTablePrinterResources();
    Resources().resetToDefaults();
}

// Resetting again on destruction drops any text a test set or loaded, so the next test starts from
// the defaults.
DefaultTexts::~DefaultTexts() {
    Resources().resetToDefaults();
}

void LoadLanguageFile(const std::string& name) {
    LoadShippedLanguage(name);
}

// scope_ is declared after dir_, so the folder exists before it becomes the working folder. The
// two drawn logos are copied into Pics/hu under it.
LogoFolder::LogoFolder() : scope_(dir_.path()) {
    const auto from = BinaryDir() / "resources" / "pics" / "Pics" / "hu";
    std::filesystem::create_directories(dir_.path() / "Pics" / "hu");
    for (const char* name : {"LSLogo.png", "RSLogo.png"})
        std::filesystem::copy_file(from / name, dir_.path() / "Pics" / "hu" / name);
}

// A negative start is treated as 0, and a start past the last line returns -1.
int FindLine(const DocumentLines& lines, const std::string& part, int from) {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)].find(part) != std::string::npos)
            return i;
    return -1;
}

// Counts lines, not occurrences: a line holding part twice still adds 1.
int CountLines(const DocumentLines& lines, const std::string& part) {
    int n = 0;
    for (const std::string& line : lines)
        n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

} // namespace fluvora::test
