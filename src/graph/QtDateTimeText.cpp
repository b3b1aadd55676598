#include "graph/QtDateTimeText.h"

#include <QDateTime>
#include <QLocale>

namespace fsi {

std::string QtLocaleDateTimeText::Now() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    // A process without a locale (LANG unset, "C") would write "15 Dec 2026
    // 11:42:52"; the day-month-year form is what the pictures always showed.
    if (locale.language() == QLocale::C) {
        const QDate d = now.date();
        const QTime t = now.time();
        std::tm local{};
        local.tm_year = d.year() - 1900;
        local.tm_mon = d.month() - 1;
        local.tm_mday = d.day();
        local.tm_hour = t.hour();
        local.tm_min = t.minute();
        return FormatShortDateTime(local);
    }
    return (locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
            locale.toString(now.time(), QLocale::ShortFormat))
        .toStdString();
}

}  // namespace fsi
