#pragma once
#include <stdexcept>
#include <string>

namespace fluvora {

// Registers the texts of unit "tablecell" (harmless when repeated). The exceptions below call it
// themselves; start-up calls it before a language file is read so the file can replace them.
void RegisterTableCellResources();

// Base of the cell and table-printer errors: each class carries one fixed, translatable message.
class ETableOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ETCAdopt : public ETableOutputError {
public:
    ETCAdopt();
};
class ETCBorderWidth : public ETableOutputError {
public:
    ETCBorderWidth();
};
class ETCCannotSet : public ETableOutputError {
public:
    ETCCannotSet();
};
class ETCCellType : public ETableOutputError {
public:
    ETCCellType();
};
class ETCCellWidth : public ETableOutputError {
public:
    ETCCellWidth();
};
class ETCPadding : public ETableOutputError {
public:
    ETCPadding();
};

} // namespace fluvora
