#pragma once

#include <QString>
#include <QtGlobal>

// A calendar date as one Julian Day Number (0: the null date). The Julian calendar up to
// 1582-10-04, the Gregorian from 1582-10-15, no year 0 (the year before 1 is -1). Dates whose
// day number does not fit 32 bits are null.
class KDate {
public:
    KDate() = default;
    KDate(int y, int m, int d);

    bool setDate(int y, int m, int d);
    void getDate(int* y, int* m, int* d) const;
    bool isNull() const { return m_jd == 0; }
    bool isValid() const { return !isNull(); }
    int daysInMonth() const;

    // "2015-03-27"; a null string outside the years 0 to 9999 and for the null date.
    QString toISOString() const;
    // Three numbers split at "-", each non-zero; anything else gives the null date.
    static KDate fromISOString(const QString& text);
    static KDate currentDate();

    KDate addDays(int ndays) const;
    KDate addMonths(int nmonths) const;
    KDate addYears(int nyears) const;
    int daysTo(const KDate& other) const;

    // Calendar rules only; a valid date may still lie beyond the day numbers' range.
    static bool isValid(int y, int m, int d);
    static bool isLeapYear(int y);

    quint32 julianDay() const { return m_jd; }
    bool operator==(const KDate& other) const { return m_jd == other.m_jd; }
    bool operator!=(const KDate& other) const { return m_jd != other.m_jd; }

private:
    static quint32 julianDayFromDate(qint64 y, int m, int d);
    static void dateFromJulianDay(quint32 jd, qint64& y, int& m, int& d);
    // (y, m, min(d, days of that month)), or the null date when y leaves int's range.
    static KDate clamped(qint64 y, int m, int d);

    quint32 m_jd = 0;
};
