#include "common/qt/DateTexts.h"

#include <QLocale>

namespace fluvora {

namespace {

// The locale's long time format without its time-zone name ("HH:mm:ss t" -> "HH:mm:ss"): the moment is the
// user's own local time, and a zone name would only lengthen the offer's note. Quoted text is kept.
QString TimeFormatWithoutZone(const QString& format) {
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            result += c;
    }
    return result.simplified();
}

} // namespace

// The default locale follows the process's or the language's conventions in the program; tests pin it.
QString ShortDateText(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString ShortDateLongTimeText(const QDateTime& moment) {
    const QLocale locale;
    return locale.toString(moment.date(), QLocale::ShortFormat) + ' ' +
           locale.toString(moment.time(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

} // namespace fluvora
