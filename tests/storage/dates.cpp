/*
 * Checks KDate's calendar: which dates exist, their day numbers, their ISO text, and moving by
 * days, months and years. The calendar is Julian up to 1582-10-04 and Gregorian from 1582-10-15,
 * with nothing between and no year 0. Day number 0 stands for the null date, which is also the
 * result for dates that don't exist or don't fit. Qt Test runs a test once for each row of the
 * function with the same name and "_data".
 */
#include "tests/storage/StorageTest.h"

#include "foundation/KDate.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <climits>

void TestStorage::dateValidity_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<bool>("valid");
    // This day would have number 0, which is the null date's, so the first valid date is the day
    // after it.
    QTest::newRow("-4713-01-01") << -4713 << 1 << 1 << false;
    QTest::newRow("-4713-01-02") << -4713 << 1 << 2 << true;
    QTest::newRow("-4714-12-31") << -4714 << 12 << 31 << false;
    QTest::newRow("year 0") << 0 << 6 << 1 << false;
    QTest::newRow("1582-10-04") << 1582 << 10 << 4 << true;
    QTest::newRow("1582-10-10") << 1582 << 10 << 10 << false;
    QTest::newRow("1582-10-15") << 1582 << 10 << 15 << true;
    // Gregorian rule: 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is. In
    // the Julian part every fourth year is one, 1500 included.
    QTest::newRow("1900-02-29") << 1900 << 2 << 29 << false;
    QTest::newRow("2000-02-29") << 2000 << 2 << 29 << true;
    QTest::newRow("1500-02-29 julian") << 1500 << 2 << 29 << true;
    // With no year 0, year -1 takes its place in the four-year cycle and is a leap year; -2 is
    // not.
    QTest::newRow("-1-02-29 julian") << -1 << 2 << 29 << true;
    QTest::newRow("-2-02-29") << -2 << 2 << 29 << false;
    QTest::newRow("2015-02-30") << 2015 << 2 << 30 << false;
    QTest::newRow("month 13") << 2015 << 13 << 1 << false;
    QTest::newRow("month 0") << 2015 << 0 << 1 << false;
    QTest::newRow("day 0") << 2015 << 1 << 0 << false;
}
void TestStorage::dateValidity() {
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(bool, valid);
    QCOMPARE(KDate::isValid(y, m, d), valid);
    const KDate date(y, m, d);
    QCOMPARE(date.isValid(), valid);
    // Only a valid date can give back the parts it was made from; a null one gives zeros.
    if (valid) {
        int yy = 0, mm = 0, dd = 0;
        date.getDate(&yy, &mm, &dd);
        QCOMPARE(yy, y);
        QCOMPARE(mm, m);
        QCOMPARE(dd, d);
    }
}

void TestStorage::dateDayNumbers() {
    QCOMPARE(KDate(-4713, 1, 2).julianDay(), 1u);
    QCOMPARE(KDate(1582, 10, 15).julianDay(), 2299161u);
    // The ten dates left out by the reform take no day numbers: 2299160 is followed by 2299161.
    QCOMPARE(KDate(1582, 10, 4).daysTo(KDate(1582, 10, 15)), 1);
    QCOMPARE(KDate(-1, 12, 31).addDays(1), KDate(1, 1, 1));
    QCOMPARE(KDate(1, 1, 1).julianDay(), 1721424u); // Julian calendar
    QCOMPARE(KDate(1582, 10, 4).julianDay(), 2299160u);
    // From the Gregorian reform on, the same day numbers as QDate.
    for (const QDate& day : {QDate(1582, 10, 15), QDate(1970, 1, 1), QDate(2000, 2, 29), QDate(2015, 3, 27),
                             QDate(9999, 12, 31)}) {
        // QDate counts in 64 bits, and QCOMPARE needs both sides of one type. QDate applies the
        // Gregorian rules to earlier dates as well, so the numbers would differ before the reform.
        QCOMPARE(qint64(KDate(day.year(), day.month(), day.day()).julianDay()), day.toJulianDay());
    }
    QCOMPARE(KDate(2016, 2, 1).daysInMonth(), 29);
    QCOMPARE(KDate(1900, 2, 1).daysInMonth(), 28);
    QCOMPARE(KDate().daysInMonth(), 0);
    const QDate today = QDate::currentDate();
    QCOMPARE(KDate::currentDate(), KDate(today.year(), today.month(), today.day()));

    // Month and day are padded to two digits, the year is not.
    QCOMPARE(KDate(800, 3, 7).toISOString(), QStringLiteral("800-03-07"));
    QCOMPARE(KDate(2015, 3, 27).toISOString(), QStringLiteral("2015-03-27"));
    QVERIFY(KDate().toISOString().isNull());
    QVERIFY(KDate(-1, 5, 5).toISOString().isNull());
    QVERIFY(KDate(10000, 1, 1).toISOString().isNull());
    // Starts at 7 so that the zero written for a null date shows. Null pointers are allowed for
    // parts that the caller doesn't want.
    int y = 7;
    KDate().getDate(&y, nullptr, nullptr);
    QCOMPARE(y, 0);
}

void TestStorage::dateFromIso_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("iso"); // null: the null date
    QTest::newRow("date") << "2015-03-27"
                          << "2015-03-27";
    QTest::newRow("no leading zeros") << "2015-3-7"
                                      << "2015-03-07";
    // Parts after the third are ignored, but the third must be a number by itself, which is why
    // "27T10:00" is refused below.
    QTest::newRow("extra parts") << "2015-03-27-x"
                                 << "2015-03-27";
    QTest::newRow("dots") << "2015.03.27" << QString();
    QTest::newRow("30 February") << "2015-02-30" << QString();
    QTest::newRow("month 13") << "2015-13-01" << QString();
    QTest::newRow("year 0") << "0-1-1" << QString();
    QTest::newRow("with time") << "2015-03-27T10:00" << QString();
    QTest::newRow("year beyond int") << "99999999999-1-1" << QString();
    QTest::newRow("empty part") << "2015--27" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("two parts") << "2015-03" << QString();
}
void TestStorage::dateFromIso() {
    QFETCH(QString, text);
    QFETCH(QString, iso);
    const KDate date = KDate::fromISOString(text);
    // Checked apart from the text, because QCOMPARE takes a null and an empty QString as equal.
    QCOMPARE(date.isNull(), iso.isNull());
    QCOMPARE(date.toISOString(), iso);
}

void TestStorage::dateArithmetic_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<char>("unit");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("to");
    // A day that the target month lacks becomes that month's last day: 31 January gives 28
    // February, or 29 in 2016.
    QTest::newRow("31 Jan + 1 month") << "2015-01-31" << 'm' << 1 << "2015-02-28";
    QTest::newRow("31 Jan + 1 month, leap") << "2016-01-31" << 'm' << 1 << "2016-02-29";
    QTest::newRow("Dec + 1 month") << "2015-12-15" << 'm' << 1 << "2016-01-15";
    QTest::newRow("+ 25 months") << "2015-03-27" << 'm' << 25 << "2017-04-27";
    QTest::newRow("- 1 month") << "2015-01-15" << 'm' << -1 << "2014-12-15";
    QTest::newRow("- 12 months") << "2015-01-15" << 'm' << -12 << "2014-01-15";
    QTest::newRow("- 13 months") << "2015-03-31" << 'm' << -13 << "2014-02-28";
    // One month on would be 1582-10-10, which doesn't exist. Moving forward lands on the first day
    // after the gap, moving back on the last day before it.
    QTest::newRow("into the gap, forward") << "1582-09-10" << 'm' << 1 << "1582-10-15";
    QTest::newRow("into the gap, back") << "1582-11-10" << 'm' << -1 << "1582-10-04";
    QTest::newRow("29 Feb + 1 year") << "2016-02-29" << 'y' << 1 << "2017-02-28";
    QTest::newRow("- 10 years") << "2015-03-27" << 'y' << -10 << "2005-03-27";
    QTest::newRow("+ 1 day") << "2015-12-31" << 'd' << 1 << "2016-01-01";
    QTest::newRow("- 366 days") << "2016-12-31" << 'd' << -366 << "2015-12-31";
}
void TestStorage::dateArithmetic() {
    QFETCH(QString, from);
    QFETCH(char, unit);
    QFETCH(int, count);
    QFETCH(QString, to);
    const KDate start = KDate::fromISOString(from);
    // Any unit other than 'm' and 'y' counts as days.
    const KDate result = unit == 'm'   ? start.addMonths(count)
                         : unit == 'y' ? start.addYears(count)
                                       : start.addDays(count);
    QCOMPARE(result.toISOString(), to);
}

void TestStorage::dateLimits() {
    // No year 0 on the way across it.
    int y = 0;
    KDate(-1, 6, 1).addYears(1).getDate(&y, nullptr, nullptr);
    QCOMPARE(y, 1);
    KDate(1, 6, 1).addYears(-1).getDate(&y, nullptr, nullptr);
    QCOMPARE(y, -1);
    KDate(-1, 12, 1).addMonths(1).getDate(&y, nullptr, nullptr);
    QCOMPARE(y, 1);
    QVERIFY(KDate().addMonths(1).isNull());
    QVERIFY(KDate().addYears(1).isNull());
    // Unlike months and years, days can be added to the null date: it counts as day 0, so the
    // result is day 5, or -4713-01-06.
    QCOMPARE(KDate().addDays(5).julianDay(), 5u);
    QCOMPARE(KDate(2015, 3, 27).addMonths(0), KDate(2015, 3, 27));

    // Day numbers are 32 bits: beyond them a date is null, never wrapped.
    QVERIFY(KDate::isValid(2000000000, 1, 1));
    // isValid() looks at the calendar alone. The date exists, but its day number would be about
    // 730 thousand million, far beyond 32 bits.
    QVERIFY(KDate(2000000000, 1, 1).isNull());
    QVERIFY(KDate(2015, 1, 1).addYears(2000000000).isNull());
    // 2015 + INT_MAX doesn't fit an int, and INT_MIN has no positive counterpart, so these counts
    // would overflow in plain int arithmetic.
    QVERIFY(KDate(2015, 1, 1).addYears(INT_MAX).isNull());
    QVERIFY(KDate(2015, 1, 1).addMonths(INT_MAX).isNull());
    QVERIFY(KDate(2015, 1, 1).addMonths(INT_MIN).isNull());
    QVERIFY(KDate(-4713, 1, 2).addDays(-1).isNull());
    // Day 1 plus twice 2147483647 is 4294967295, the highest 32-bit day number. It takes two steps
    // because addDays() is given an int.
    const KDate top = KDate(-4713, 1, 2).addDays(INT_MAX).addDays(INT_MAX);
    QCOMPARE(top.julianDay(), 4294967295u);
    QVERIFY(top.addDays(1).isNull());
    // The date itself is valid, but its year lies far beyond 9999 and has no ISO text.
    QVERIFY(top.toISOString().isNull());
    QVERIFY(top.addYears(1).isNull());
    QCOMPARE(KDate(-4713, 1, 2).daysTo(top), INT_MAX); // clamped to int
    // Day numbers are unsigned, yet the distance to an earlier date must come out negative.
    QCOMPARE(KDate(2015, 1, 2).daysTo(KDate(2015, 1, 1)), -1);
}
