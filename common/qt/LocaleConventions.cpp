/*
 * Picks the conventions locale, falling back to the system locale when no name comes back,
 * installs it as the Qt default and returns its separators.
 */
#include "common/qt/LocaleConventions.h"

#include <QLocale>

namespace fluvora {

NumberLocale UseConventions(const LocaleEnvironment& env, std::string_view languageLocale) {
    const std::string name = ConventionsLocaleName(env, languageLocale);
    const QLocale locale = name.empty() ? QLocale::system() : QLocale(QString::fromStdString(name));
    QLocale::setDefault(locale);
    return NumberLocale{locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

} // namespace fluvora
