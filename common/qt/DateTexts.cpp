#include "common/qt/DateTexts.h"

#include <QLocale>

namespace fluvora {

// The default locale is the system's in the program; tests pin it.
QString ShortDateText(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString ShortDateLongTimeText(const QDateTime& moment) {
    const QLocale locale;
    return locale.toString(moment.date(), QLocale::ShortFormat) + ' ' +
           locale.toString(moment.time(), QLocale::LongFormat);
}

} // namespace fluvora
