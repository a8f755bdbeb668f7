/*
 * Adapts one GridTable to Qt's table model: counts and cell texts come straight from table_, and
 * texts become QString only in data(). Headers are a separate QStringList set by SetHeaders. Load
 * and Clear wrap every replacement of table_ in a model reset so attached views drop their old
 * indexes.
 */
#include "browser/GridModel.h"
#include "common/qt/Holders.h"

namespace fluvora {

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.RowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.ColumnCount();
}

QString GridModel::CellText(int row, int column) const {
    const std::string_view s = table_.Cell(row, column);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return CellText(index.row(), index.column());
    // Only column 0 carries the row key, and only when the loaded table has one; every other cell
    // gives an empty QVariant for this role.
    if (role == HolderRole && index.column() == 0 && table_.HasKey())
        return IntHolderData(table_.Key(index.row()));
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < headers_.size() ? headers_[section] : QString();
    return QString::number(section + 1);
}

void GridModel::Load(Dataset& ds, const GridQuery& query) {
    // The reset is announced only when the rows are about to change, and ended however the load ends.
    struct Reset {
        GridModel& model;
        bool begun = false;
        ~Reset() {
            if (begun)
                model.endResetModel();
        }
    } reset{*this};
    // beginResetModel runs only when table_.Load calls this callback; if Load throws afterwards
    // the Reset destructor still ends the reset, and if it throws first no reset was begun.
    table_.Load(ds, query, [&reset] {
        reset.model.beginResetModel();
        reset.begun = true;
    });
}

void GridModel::Clear() {
    beginResetModel();
    table_ = GridTable{};
    endResetModel();
}

void GridModel::SetHeaders(const QStringList& headers) {
    headers_ = headers;
    // With no columns the range 0..-1 would be invalid, so no signal is sent.
    if (table_.ColumnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, table_.ColumnCount() - 1);
}

} // namespace fluvora
