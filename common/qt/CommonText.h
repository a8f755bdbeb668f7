#pragma once

#include "common/core/ValueDomains.h"

#include <QString>

namespace fluvora {

class RecordDeletedError;

// A text of the language file's common unit, as the widgets and dialogs take it.
QString CommonText(const char* id);

// What a save refused for a record another copy deleted tells the user: which record went, that nothing
// was saved and that the input is kept. Every such refusal shows this text.
QString DeletedRecordText(const RecordDeletedError& error);

// What a node of the tree or a row of a grid chosen for a record another copy deleted tells the user: which
// record went, and that the list was read again. No editor was open and nothing was typed.
QString GoneRecordText(TDataTable kind);

} // namespace fluvora
