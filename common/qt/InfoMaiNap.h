#pragma once
// The info row's day number, refreshed right before a worksheet export.

namespace fluvora {

class Dataset;
class UiServices;

// Stores today's day number (whole days since 1899-12-30, counted by the database engine in UTC) in
// info.mainap, on the given dataset (dsWrk3). A failure beeps and shows common.serrinfomainapsetting; the
// caller goes on.
void SetInfoMaiNap(Dataset& dsWrk3, UiServices& ui);

} // namespace fluvora
