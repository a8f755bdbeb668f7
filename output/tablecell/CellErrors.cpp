/*
 * Holds the English default texts of unit "tablecell" and builds each table-cell exception's
 * message from them. Message registers the unit before every lookup, so an exception thrown before
 * start-up registration still finds its text.
 */
#include "output/tablecell/CellErrors.h"

#include "common/core/ResourceStrings.h"

#include <array>

namespace fluvora {

namespace {
// Keyed by the ids the exception constructors below pass to Message; a language file may replace
// the texts under the same ids.
constexpr std::array kTableCellTexts{
    ResourceDef{"serrtcadopt", "Cannot adopt row because of column incompatibility."},
    ResourceDef{"serrtcborderwidth", "Invalid border width."},
    ResourceDef{"serrtccannotset", "Cannot set property for this cell."},
    ResourceDef{"serrtccelltype", "Invalid cell type."},
    ResourceDef{"serrtccellwidth", "Invalid cell width."},
    ResourceDef{"serrtcpadding", "Invalid padding."},
};

std::string Message(const char* id) {
    RegisterTableCellResources();
    return ResStr("tablecell", id);
}
} // namespace

void RegisterTableCellResources() {
    Resources().addUnit("tablecell", kTableCellTexts);
}

ETCAdopt::ETCAdopt() : ETableOutputError(Message("serrtcadopt")) {}
ETCBorderWidth::ETCBorderWidth() : ETableOutputError(Message("serrtcborderwidth")) {}
ETCCannotSet::ETCCannotSet() : ETableOutputError(Message("serrtccannotset")) {}
ETCCellType::ETCCellType() : ETableOutputError(Message("serrtccelltype")) {}
ETCCellWidth::ETCCellWidth() : ETableOutputError(Message("serrtccellwidth")) {}
ETCPadding::ETCPadding() : ETableOutputError(Message("serrtcpadding")) {}

} // namespace fluvora
