/*
 * Writes the current day count into the info table through SQL; for example, 1900-01-01 stores 2,
 * and the cast to integer drops the fraction of the day.
 */
#include "common/qt/InfoMaiNap.h"
#include "common/qt/CommonText.h"

#include "common/core/ResourceStrings.h"
#include "common/db/Dataset.h"
#include "common/qt/UiServices.h"

namespace fluvora {

void SetInfoMaiNap(Dataset& dsWrk3, UiServices& ui) {
    try {
        dsWrk3.SetSQL("update info set mainap= cast(julianday('now') -julianday('1899-12-30') as integer); ");
        dsWrk3.Execute();
    } catch (const std::exception&) {
        ui.beep();
        ui.showError(CommonText("serrinfomainapsetting"));
    }
}

} // namespace fluvora
