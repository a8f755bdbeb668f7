#pragma once
// Dates as the offer editor, the offer names and the price settings show them: the locale's short date
// format, and a moment as short date plus long time.
#include <QDateTime>
#include <QString>

namespace fluvora {

QString ShortDateText(const QDate& date);
QString ShortDateLongTimeText(const QDateTime& moment);

} // namespace fluvora
