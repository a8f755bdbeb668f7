/*
 * Describes a dataset's fields as worksheet columns: each field's kind picks how its values are
 * written (WorksheetCellKindOf), whether its column is right-aligned (IsNumberField) and how wide
 * it is.
 */
#include "output/worksheet/WorksheetGrid.h"

namespace fluvora {

namespace {
constexpr int kTextColumnPixels = 300;
constexpr int kOtherColumnPixels = 100;

// LargeInt counts as a number here even though WorksheetCellKindOf writes it as a label.
bool IsNumberField(FieldKind kind) {
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::Float:
    case FieldKind::AutoInc:
    case FieldKind::LargeInt:
    case FieldKind::Currency:
    case FieldKind::Word:
        return true;
    default:
        return false;
    }
}
} // namespace

WorksheetCellKind WorksheetCellKindOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::AutoInc:
    case FieldKind::Word:
        return WorksheetCellKind::Integer;
    case FieldKind::Float:
    case FieldKind::Currency:
        return WorksheetCellKind::Number;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return WorksheetCellKind::Date;
    case FieldKind::String:
    case FieldKind::Bool:
    case FieldKind::LargeInt:
    case FieldKind::Text:
        break;
    }
    // String, Bool, LargeInt, Text and any kind not named in the switch end here as labels.
    return WorksheetCellKind::Label;
}

WorksheetGrid WorksheetGridOf(const Dataset& ds) {
    WorksheetGrid grid;
    grid.columns.reserve(ds.FieldCount());
    for (std::size_t i = 0; i < ds.FieldCount(); ++i) {
        const Field field = ds.Fields(i);
        const FieldKind kind = field.Kind();
        WorksheetColumn column;
        column.title = field.Name();
        column.kind = WorksheetCellKindOf(kind);
        column.alignment = IsNumberField(kind) ? WorksheetAlignment::Right : WorksheetAlignment::Left;
        // Only labels from non-number fields are text columns, so a LargeInt column is a
        // right-aligned label 100 pixels wide.
        const bool text = column.kind == WorksheetCellKind::Label && !IsNumberField(kind);
        column.widthPixels = text ? kTextColumnPixels : kOtherColumnPixels;
        grid.columns.push_back(std::move(column));
    }
    return grid;
}

} // namespace fluvora
