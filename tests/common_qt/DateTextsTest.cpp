/*
 * Checks that a moment is written as the short date plus the long time of the process's default
 * locale. It also checks that UseConventions takes date and number conventions from the language
 * only when the environment names no locale. DefaultLocaleScope pins Qt's default locale for one
 * block and sets the C locale again when the block ends, so each case sees only its own locale.
 */
#include "common/qt/DateTexts.h"
#include "common/qt/LocaleConventions.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace fluvora;

namespace {

// Restores the pinned default locale of the test binary.
class DefaultLocaleScope {
public:
    explicit DefaultLocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocaleScope() { QLocale::setDefault(QLocale::c()); }
    DefaultLocaleScope(const DefaultLocaleScope&) = delete;
    DefaultLocaleScope& operator=(const DefaultLocaleScope&) = delete;
};

} // namespace

// The offer's modification note is the local moment without a time-zone name.
TEST(DateTexts, AMomentIsTheShortDateAndTheLongTimeWithoutAZoneName) {
    struct Case {
        const char* locale;
        const char* expected;
    };
    const Case cases[] = {
        {"C", "12 Dec 2026 21:27:45"},
        {"hu", "2026. 12. 12. 21:27:45"},
        {"en", "12/12/26 9:27:45 PM"},
    };
    const QDateTime moment(QDate(2026, 12, 12), QTime(21, 27, 45));
    for (const Case& c : cases) {
        // Built inside the loop body, so the default goes back to C after each case, before the
        // next case's locale is set.
        const DefaultLocaleScope scope(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(ShortDateLongTimeText(moment).toStdString(), c.expected) << c.locale;
    }
}

TEST(LocaleConventions, WhereNobodyChoseALocaleDatesAndSeparatorsFollowTheLanguage) {
    const QDate day(2026, 12, 12);
    {
        const DefaultLocaleScope scope(QLocale::c());
        // Only the last environment field is set, and it names C, so nothing was chosen and the
        // "hu" language decides. That gives the Hungarian date form and Hungarian separators.
        const NumberLocale numbers = UseConventions(LocaleEnvironment{"", "", "", "C"}, "hu");
        EXPECT_EQ(ShortDateText(day).toStdString(), "2026. 12. 12.");
        EXPECT_EQ(numbers.decimal, NumberLocale::hungarian().decimal);
        EXPECT_EQ(numbers.thousands, NumberLocale::hungarian().thousands);
    }
    {
        // A chosen locale wins: the conventions are the process's own, whatever the language.
        const DefaultLocaleScope scope(QLocale(QString::fromLatin1("hu")));
        // The last field now names en_US.UTF-8, so the expected values are read from
        // QLocale::system() instead of being written out. This keeps the check independent of how
        // the machine formats them.
        const NumberLocale numbers = UseConventions(LocaleEnvironment{"", "", "", "en_US.UTF-8"}, "hu");
        EXPECT_EQ(ShortDateText(day), QLocale::system().toString(day, QLocale::ShortFormat));
        EXPECT_EQ(numbers.decimal, QLocale::system().decimalPoint().toStdString());
        EXPECT_EQ(numbers.thousands, QLocale::system().groupSeparator().toStdString());
    }
}
