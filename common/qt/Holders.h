#pragma once
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class QAbstractItemModel;
class QComboBox;
class QListWidget;
class QTableWidget;

namespace fluvora {

// A record key (azon) or table kind carried by a list item, tree node or grid row without being shown.
// Items carry holders as their Qt::UserRole data; grids carry them on the item of column 0.
struct TIntHolder {
    std::int32_t Value = 0;
    friend bool operator==(const TIntHolder&, const TIntHolder&) = default;
};

// A code (such as a rain protector code) carried beside a displayed caption.
struct TStringHolder {
    QString Value;
    friend bool operator==(const TStringHolder&, const TStringHolder&) = default;
};

} // namespace fluvora

Q_DECLARE_METATYPE(fluvora::TIntHolder)
Q_DECLARE_METATYPE(fluvora::TStringHolder)

namespace fluvora {

// The role that carries a holder.
inline constexpr int HolderRole = Qt::UserRole;

inline QVariant IntHolderData(std::int32_t value) {
    return QVariant::fromValue(TIntHolder{value});
}
inline QVariant StringHolderData(const QString& value) {
    return QVariant::fromValue(TStringHolder{value});
}

// The holder in an item's data; nullopt when the item carries none. Data of another kind is a
// programming error and throws std::logic_error.
std::optional<TIntHolder> IntHolderFrom(const QVariant& data);
std::optional<TStringHolder> StringHolderFrom(const QVariant& data);

// Lookups over the items of a list (the rows of column 0 of a model). Get: the value of item i; i below
// 0, beyond the list or an item without a holder give 0 / the empty text. IndexOf: the first item whose
// holder equals the value (texts compared exactly), skipping items without a holder; -1 when there is no
// list or no match.
std::int32_t GetIntHolderValue(const QAbstractItemModel* list, int i);
int IndexOfIntHolderValue(const QAbstractItemModel* list, std::int32_t value);
QString GetStringHolderValue(const QAbstractItemModel* list, int i);
int IndexOfStringHolderValue(const QAbstractItemModel* list, const QString& text);

// The same over the widgets that hold such lists (a grid's list is the items of its column 0).
std::int32_t GetIntHolderValue(const QComboBox* list, int i);
std::int32_t GetIntHolderValue(const QListWidget* list, int i);
std::int32_t GetIntHolderValue(const QTableWidget* list, int i);
int IndexOfIntHolderValue(const QComboBox* list, std::int32_t value);
int IndexOfIntHolderValue(const QListWidget* list, std::int32_t value);
int IndexOfIntHolderValue(const QTableWidget* list, std::int32_t value);
QString GetStringHolderValue(const QComboBox* list, int i);
QString GetStringHolderValue(const QListWidget* list, int i);
QString GetStringHolderValue(const QTableWidget* list, int i);
int IndexOfStringHolderValue(const QComboBox* list, const QString& text);
int IndexOfStringHolderValue(const QListWidget* list, const QString& text);
int IndexOfStringHolderValue(const QTableWidget* list, const QString& text);

} // namespace fluvora
