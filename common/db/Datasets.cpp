#include "common/db/Datasets.h"

namespace fluvora {

void Datasets::SetFileName(const std::string& fileName) {
    for (Dataset* ds : {&dsCom, &dsWrk, &dsTrs, &dsCpy, &dsWrk2, &dsWrk3, &dsExcelExport})
        ds->SetFileName(fileName);
}

} // namespace fluvora
