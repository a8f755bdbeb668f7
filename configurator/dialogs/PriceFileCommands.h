#pragma once
// The main menu's price-file commands: the dialogs, the overwrite question and the messages around the
// price-file export and import.

namespace fluvora {

struct Session;

// Asks for a file name (its extension becomes .prc), asks before overwriting, writes every part's base
// price and reports success. Cancel or No change nothing; a part name no line of the file can hold is
// reported with the part named, and no file is written.
void ExportPrices(Session& session);

// Asks for a price file and imports it in one transaction: every part's base price from the file and its
// unit price from the settings row. A missing file, a file that is not a price file or names no part of the
// catalogue, a rate that is not above 0, or a price the settings row's decimals cannot keep is reported
// and changes nothing. True when prices were imported.
bool ImportPrices(Session& session);

} // namespace fluvora
