/*
 * Does calendar arithmetic on one stored number, the Julian day, where 0 stands for no date. Dates
 * up to 4 October 1582 follow the Julian calendar and later ones the Gregorian, and year -1 is
 * followed by year 1. setDate() checks a date and converts it to a day number; getDate() converts
 * back. Adding days works on the number alone, while adding months or years takes the date apart
 * and builds a new one.
 */
#include "foundation/KDate.h"

#include <QDate>
#include <QStringList>

#include <limits>

namespace {
constexpr int kMonthDays[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr quint32 kFirstGregorianDay = 2299161; // 1582-10-15

bool inGregorianGap(qint64 y, int m, int d) {
    return y == 1582 && m == 10 && d > 4 && d < 15;
}

bool fitsInt(qint64 value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Moves a year that crossed year 0 one further, since there is no year 0.
qint64 skipYearZero(qint64 from, qint64 to, bool forward) {
    // From year 1, one back comes to 0 and is made -1; from -1, two forward come to 1 and are made
    // 2.
    if ((from > 0 && to <= 0) || (from < 0 && to >= 0))
        return to + (forward ? 1 : -1);
    return to;
}
} // namespace

KDate::KDate(int y, int m, int d) {
    setDate(y, m, d);
}

bool KDate::isLeapYear(int y) {
    if (y < 1582) {
        // Years before 1 move up by one, so -1 counts as 0 and is a leap year, as -5 is.
        const qint64 julian = y < 1 ? qint64(y) + 1 : y;
        return julian % 4 == 0;
    }
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool KDate::isValid(int y, int m, int d) {
    // 1 January -4713 would be day 0, the mark for no date, so 2 January is the earliest valid
    // day.
    if (y < -4713 || (y == -4713 && (m < 1 || (m == 1 && d < 2))) || y == 0)
        return false;
    if (inGregorianGap(y, m, d))
        return false;
    // The month is checked before it serves as the table's index below.
    if (m < 1 || m > 12 || d < 1)
        return false;
    return d <= kMonthDays[m] || (d == 29 && m == 2 && isLeapYear(y));
}

quint32 KDate::julianDayFromDate(qint64 y, int m, int d) {
    if (y < 0)
        ++y;
    qint64 jd;
    if (y > 1582 || (y == 1582 && (m > 10 || (m == 10 && d >= 15)))) {
        // a is -1 in January and February and 0 otherwise, as division drops the fraction. Those
        // months count with the year before, which puts the leap day at the year's end.
        const qint64 a = (m - 14) / 12;
        jd = (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 - (3 * ((y + 4900 + a) / 100)) / 4 +
             d - 32075;
    } else if (y < 1582 || (y == 1582 && (m < 10 || (m == 10 && d <= 4)))) {
        const qint64 a = (14 - m) / 12;
        jd = (153 * (m + 12 * a - 3) + 2) / 5 + (1461 * (y + 4800 - a)) / 4 + d - 32083;
    } else {
        return 0;
    }
    return jd > 0 && jd <= std::numeric_limits<quint32>::max() ? static_cast<quint32>(jd) : 0;
}

void KDate::dateFromJulianDay(quint32 jd, qint64& y, int& m, int& d) {
    if (jd >= kFirstGregorianDay) {
        // Undoes the Gregorian formula: day 2451545 gives n 68, i 99 and k 11, which come out as 1
        // January 2000.
        quint64 l = quint64(jd) + 68569;
        const quint64 n = (4 * l) / 146097;
        l = l - (146097 * n + 3) / 4;
        const quint64 i = (4000 * (l + 1)) / 1461001;
        l = l - (1461 * i) / 4 + 31;
        const quint64 k = (80 * l) / 2447;
        d = static_cast<int>(l - (2447 * k) / 80);
        l = k / 11;
        m = static_cast<int>(k + 2 - 12 * l);
        y = 100 * (qint64(n) - 49) + qint64(i) + qint64(l);
        return;
    }
    // Years here begin in March, with q the months since then: day 2299160 gives q 7 and so 4
    // October 1582, while q 10 is January of the next year.
    const qint64 c = qint64(jd) + 32082;
    const qint64 b = (4 * c + 3) / 1461;
    const qint64 e = c - (1461 * b) / 4;
    const qint64 q = (5 * e + 2) / 153;
    d = static_cast<int>(e - (153 * q + 2) / 5 + 1);
    m = static_cast<int>(q + 3 - 12 * (q / 10));
    y = b - 4800 + q / 10;
    if (y <= 0)
        --y;
}

bool KDate::setDate(int y, int m, int d) {
    m_jd = isValid(y, m, d) ? julianDayFromDate(y, m, d) : 0;
    return !isNull();
}

void KDate::getDate(int* y, int* m, int* d) const {
    qint64 year = 0;
    int month = 0;
    int day = 0;
    if (!isNull())
        dateFromJulianDay(m_jd, year, month, day);
    if (y)
        *y = static_cast<int>(year);
    if (m)
        *m = month;
    if (d)
        *d = day;
}

int KDate::daysInMonth() const {
    int y, m;
    getDate(&y, &m, nullptr);
    if (m < 1 || m > 12)
        return 0;
    return m == 2 && isLeapYear(y) ? 29 : kMonthDays[m];
}

QString KDate::toISOString() const {
    int y, m, d;
    getDate(&y, &m, &d);
    if (isNull() || y < 0 || y > 9999)
        return QString();
    return QStringLiteral("%1-%2-%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

KDate KDate::fromISOString(const QString& text) {
    if (text.isEmpty())
        return KDate();
    // Empty parts are kept so that a leading minus gives an empty year, which reads as 0 and so as
    // no date. Parts after the third are ignored.
    const QStringList parts = text.split(QLatin1Char('-'), Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return KDate();
    // A part that is no number, or does not fit int, reads as 0.
    const int y = parts.at(0).toInt();
    const int m = parts.at(1).toInt();
    const int d = parts.at(2).toInt();
    if (y == 0 || m == 0 || d == 0)
        return KDate();
    return KDate(y, m, d);
}

KDate KDate::currentDate() {
    const QDate today = QDate::currentDate();
    return KDate(today.year(), today.month(), today.day());
}

KDate KDate::addDays(int ndays) const {
    // Day numbers run on across the calendar change, so 4 October 1582 plus one day is 15 October.
    // A sum out of range gives a null date.
    const qint64 jd = qint64(m_jd) + ndays;
    KDate result;
    if (jd >= 0 && jd <= std::numeric_limits<quint32>::max())
        result.m_jd = static_cast<quint32>(jd);
    return result;
}

// m must be 1 to 12. The day is cut to the month's length, so 31 January plus one month gives 28
// or 29 February.
KDate KDate::clamped(qint64 y, int m, int d) {
    if (!fitsInt(y))
        return KDate();
    const int year = static_cast<int>(y);
    const int days = m == 2 && isLeapYear(year) ? 29 : kMonthDays[m];
    return KDate(year, m, qMin(d, days));
}

KDate KDate::addMonths(int nmonths) const {
    if (isNull())
        return KDate();
    if (nmonths == 0)
        return *this;
    qint64 y;
    int m, d;
    dateFromJulianDay(m_jd, y, m, d);
    // Months counted from January of year y, moved by n and split again (floor division).
    const qint64 months = qint64(m - 1) + nmonths;
    // One month back from January gives months -1, years -1 and so December; plain division would
    // give years 0 and month 0.
    const qint64 years = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const qint64 to = skipYearZero(y, y + years, nmonths > 0);
    m = static_cast<int>(months - years * 12) + 1;
    // A skipped day moves on in the direction of travel: 10 September 1582 plus one month gives 15
    // October, and 10 November less one gives 4 October.
    if (inGregorianGap(to, m, d))
        d = nmonths > 0 ? 15 : 4;
    return clamped(to, m, d);
}

KDate KDate::addYears(int nyears) const {
    if (isNull())
        return KDate();
    qint64 y;
    int m, d;
    dateFromJulianDay(m_jd, y, m, d);
    return clamped(skipYearZero(y, y + nyears, nyears > 0), m, d);
}

int KDate::daysTo(const KDate& other) const {
    // Two unsigned day numbers can differ by more than an int holds, so the difference is taken in
    // 64 bits and then clamped.
    const qint64 days = qint64(other.m_jd) - qint64(m_jd);
    return static_cast<int>(
        qBound<qint64>(std::numeric_limits<int>::min(), days, std::numeric_limits<int>::max()));
}
