#pragma once
// A copy of a generated database fixture with the seven datasets pointed at it, the program state the
// writers read, and small helpers to put offers, chimneys and part rows into it.
#include "common/db/Datasets.h"
#include "common/state/AppState.h"
#include "output/documents/DocumentBlocks.h"
#include "output/documents/DocumentSources.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fluvora::test {

// Column name and SQL literal ("'text'", "12.5", "NULL").
using Values = std::vector<std::pair<std::string, std::string>>;

// A text as an SQL literal.
std::string Lit(const std::string& text);

class DocumentsDb {
public:
    explicit DocumentsDb(const std::string& fixture = "installed_hu");

    Datasets& ds() { return datasets_; }
    const std::filesystem::path& file() const { return file_; }
    // English separators, VAT 27 %, the type names that differ from their codes (RN, QD).
    AppState app;
    DocumentSources Sources(const std::string& today = "2024.03.15.") { return {datasets_, app, today}; }

    void Exec(const std::string& sql) const;
    std::string Scalar(const std::string& sql) const;
    void Insert(const std::string& table, const Values& values) const;
    // An ajanlatkemenyei row: a single-flue QRV 14 of 8.33 m with one pallet and no options, with the
    // given columns replacing the defaults.
    void InsertChimney(int id, int offerId, const Values& values = {}) const;
    // A kemenyalkatreszei row (generated, 'F') of the chimney.
    void InsertPart(int chimneyId, const std::string& code, int partId, int quantity, double unitPrice,
                    int flue = 0, bool handEdited = false) const;

    // A customer (id 3), an offer (offerId, vendor 1, HUF without decimals) and `count` chimneys of it as a
    // salesperson configures them: QRV 14 ventilated with cleaner door, rain protector, a 90° adapter, faced
    // cover and brace set, the parts of a trunk, an adapter and a door, one pallet and packing each. Without
    // options the chimneys are bare (one line per cell), so their blocks are as short as they come.
    void InsertOfferOfChimneys(int offerId, int count, bool options = true) const;

private:
    TempDir dir_;
    std::filesystem::path file_;
    Datasets datasets_;
};

// The built-in texts registered and at their defaults while the object lives, also afterwards.
class DefaultTexts {
public:
    DefaultTexts();
    ~DefaultTexts();
    DefaultTexts(const DefaultTexts&) = delete;
    DefaultTexts& operator=(const DefaultTexts&) = delete;
};

// The resource texts of a shipped language file (data/Languages/<name>.lng) in place of the built-in ones,
// as loading that language does; DefaultTexts puts the built-in ones back.
void LoadLanguageFile(const std::string& name);

// A fresh working folder holding the drawn logos as Pics/hu/LSLogo.png and RSLogo.png, where the
// documents' default logo paths find them.
class LogoFolder {
public:
    LogoFolder();
    const std::filesystem::path& path() const { return dir_.path(); }

    // A customer (id 3), an offer (offerId, vendor 1, HUF without decimals) and `count` chimneys of it as a
    // salesperson configures them: QRV 14 ventilated with cleaner door, rain protector, a 90° adapter, faced
    // cover and brace set, the parts of a trunk, an adapter and a door, one pallet and packing each. Without
    // options the chimneys are bare (one line per cell), so their blocks are as short as they come.
    void InsertOfferOfChimneys(int offerId, int count, bool options = true) const;

private:
    TempDir dir_;
    WorkingDirScope scope_;
};

// Index of the first line that contains `part`, -1 when none does.
int FindLine(const DocumentLines& lines, const std::string& part, int from = 0);
// Number of lines that contain `part`.
int CountLines(const DocumentLines& lines, const std::string& part);

} // namespace fluvora::test
