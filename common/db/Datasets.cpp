/*
 * Points every dataset of All at one file; each dataset whose name changes drops its connection.
 */
#include "common/db/Datasets.h"

namespace fluvora {

void Datasets::SetFileName(const std::string& fileName) {
    for (Dataset* ds : All())
        ds->SetFileName(fileName);
}

} // namespace fluvora
