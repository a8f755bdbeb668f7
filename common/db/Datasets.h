#pragma once
#include "common/db/Dataset.h"
#include <array>

#include <string>

namespace fluvora {

// The main window's seven datasets, each with its own connection to the program's database file.
struct Datasets {
    Dataset dsCom{"dsCom"};   // general: grid contents, record saving, settings row, documents
    Dataset dsWrk{"dsWrk"};   // lookups and list filling of the editors and the quick-offer flow
    Dataset dsTrs{"dsTrs"};   // multi-statement writes inside one transaction
    Dataset dsCpy{"dsCpy"};   // basic-chimney batch; source file of the user-data import
    Dataset dsWrk2{"dsWrk2"}; // lookups nested inside an open result of dsWrk or dsCom
    Dataset dsWrk3{"dsWrk3"}; // start-up work, day counter, quick-order sequence, document names
    Dataset dsExcelExport{"dsExcelExport"}; // the worksheet export query

    // Points all seven at one database file.
    void SetFileName(const std::string& fileName);
    // The seven, in the order above.
    std::array<Dataset*, 7> All() {
        return {&dsCom, &dsWrk, &dsTrs, &dsCpy, &dsWrk2, &dsWrk3, &dsExcelExport};
    }
};

} // namespace fluvora
