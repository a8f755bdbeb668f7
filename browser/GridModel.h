#pragma once
// The model of sgGrid: the rows of one GridTable and the header texts. Texts are turned into QString only
// when the view asks for a visible cell; column 0 carries each row's key as its holder.
#include "browser/GridTable.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace fluvora {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Loads the rows of the query (GridTable::Load): the previous rows and their holders go once the
    // statement has started; a statement that fails keeps them shown. Raises the load's failure.
    void Load(Dataset& ds, const GridQuery& query);
    // No rows and no columns (after a user-data import no kind is current).
    void Clear();
    // Header i of column i; a column without a text gets an empty header.
    void SetHeaders(const QStringList& headers);
    const GridTable& Table() const { return table_; }
    QString CellText(int row, int column) const;

private:
    GridTable table_;
    QStringList headers_;
};

} // namespace fluvora
