/*
 * Reads the holders that list, combo and grid items carry under HolderRole. Every lookup goes
 * through one model and column: the widget overloads resolve the model and column (a combo's model
 * column, column 0 otherwise). Then intValue, stringValue and indexOfHolder read each row's
 * HolderRole data through holderFrom, which separates items without a holder from items carrying
 * data of another type.
 */
#include "common/qt/Holders.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QListWidget>
#include <QTableWidget>

#include <stdexcept>

namespace fluvora {

namespace {

// An invalid variant (no data set, or a holder cleared with QVariant()) means no holder; any other
// type, such as a plain int where a TIntHolder is expected, throws instead of converting.
template <typename Holder>
std::optional<Holder> holderFrom(const QVariant& data) {
    if (!data.isValid())
        return std::nullopt;
    if (data.metaType() != QMetaType::fromType<Holder>())
        throw std::logic_error("Invalid class typecast");
    return data.value<Holder>();
}

// Rows out of range give an invalid variant, so i = -1 or i = rowCount() reads as no holder rather
// than failing.
QVariant itemData(const QAbstractItemModel* list, int row, int column) {
    if (list == nullptr || row < 0 || row >= list->rowCount())
        return QVariant();
    return list->index(row, column).data(HolderRole);
}

// A linear scan from row 0 that returns the first equal value, so with duplicates the lowest row
// wins; an item of the wrong type throws here too, before any later row is looked at.
template <typename Holder, typename Value>
int indexOfHolder(const QAbstractItemModel* list, int column, const Value& value) {
    if (list == nullptr)
        return -1;
    const int rows = list->rowCount();
    for (int row = 0; row < rows; ++row) {
        const std::optional<Holder> h = holderFrom<Holder>(list->index(row, column).data(HolderRole));
        if (h && h->Value == value)
            return row;
    }
    return -1;
}

std::int32_t intValue(const QAbstractItemModel* list, int column, int i) {
    const std::optional<TIntHolder> h = holderFrom<TIntHolder>(itemData(list, i, column));
    return h ? h->Value : 0;
}

QString stringValue(const QAbstractItemModel* list, int column, int i) {
    const std::optional<TStringHolder> h = holderFrom<TStringHolder>(itemData(list, i, column));
    return h ? h->Value : QString();
}

// A null widget gives a null model, which the lookups treat as no list: -1 from IndexOf, 0 or the
// empty text from Get.
const QAbstractItemModel* modelOf(const QComboBox* c) {
    return c ? c->model() : nullptr;
}
const QAbstractItemModel* modelOf(const QListWidget* l) {
    return l ? l->model() : nullptr;
}
const QAbstractItemModel* modelOf(const QTableWidget* t) {
    return t ? t->model() : nullptr;
}
// A combo's holders are read from the column it displays; list and grid widgets always use column
// 0.
int columnOf(const QComboBox* c) {
    return c ? c->modelColumn() : 0;
}
int columnOf(const QListWidget*) {
    return 0;
}
int columnOf(const QTableWidget*) {
    return 0;
}

} // namespace

std::optional<TIntHolder> IntHolderFrom(const QVariant& data) {
    return holderFrom<TIntHolder>(data);
}
std::optional<TStringHolder> StringHolderFrom(const QVariant& data) {
    return holderFrom<TStringHolder>(data);
}

// The model overloads always look in column 0, whatever column a view of that model shows.
std::int32_t GetIntHolderValue(const QAbstractItemModel* list, int i) {
    return intValue(list, 0, i);
}
int IndexOfIntHolderValue(const QAbstractItemModel* list, std::int32_t value) {
    return indexOfHolder<TIntHolder>(list, 0, value);
}
QString GetStringHolderValue(const QAbstractItemModel* list, int i) {
    return stringValue(list, 0, i);
}
int IndexOfStringHolderValue(const QAbstractItemModel* list, const QString& text) {
    return indexOfHolder<TStringHolder>(list, 0, text);
}

std::int32_t GetIntHolderValue(const QComboBox* list, int i) {
    return intValue(modelOf(list), columnOf(list), i);
}
std::int32_t GetIntHolderValue(const QListWidget* list, int i) {
    return intValue(modelOf(list), columnOf(list), i);
}
std::int32_t GetIntHolderValue(const QTableWidget* list, int i) {
    return intValue(modelOf(list), columnOf(list), i);
}
int IndexOfIntHolderValue(const QComboBox* list, std::int32_t value) {
    return indexOfHolder<TIntHolder>(modelOf(list), columnOf(list), value);
}
int IndexOfIntHolderValue(const QListWidget* list, std::int32_t value) {
    return indexOfHolder<TIntHolder>(modelOf(list), columnOf(list), value);
}
int IndexOfIntHolderValue(const QTableWidget* list, std::int32_t value) {
    return indexOfHolder<TIntHolder>(modelOf(list), columnOf(list), value);
}
QString GetStringHolderValue(const QComboBox* list, int i) {
    return stringValue(modelOf(list), columnOf(list), i);
}
QString GetStringHolderValue(const QListWidget* list, int i) {
    return stringValue(modelOf(list), columnOf(list), i);
}
QString GetStringHolderValue(const QTableWidget* list, int i) {
    return stringValue(modelOf(list), columnOf(list), i);
}
int IndexOfStringHolderValue(const QComboBox* list, const QString& text) {
    return indexOfHolder<TStringHolder>(modelOf(list), columnOf(list), text);
}
int IndexOfStringHolderValue(const QListWidget* list, const QString& text) {
    return indexOfHolder<TStringHolder>(modelOf(list), columnOf(list), text);
}
int IndexOfStringHolderValue(const QTableWidget* list, const QString& text) {
    return indexOfHolder<TStringHolder>(modelOf(list), columnOf(list), text);
}

} // namespace fluvora
