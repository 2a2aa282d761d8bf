// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/Reports.h"

#include <QTest>

using core::Date;

namespace {
// A fixed day, handed to the functions as today, keeps the expected counts from changing with the
// clock. It is day 46378 counted from 30.12.1899, the date that Date(0.0) prints as.
const Date kToday = Date::fromYmd(2026, 12, 22);
}

// Checks the wording and day counts of the date reports character by character, along with the
// rule that fills in an empty end date. Qt Test runs each function ending in _data first, then
// calls its namesake once per row, and QFETCH copies that row's values into locals. Today is
// always passed in, so the rows share nothing but that constant.
class TestReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sinceToday_data()
    {
        // The column names and types must match the QFETCH calls in sinceToday, and each row
        // streams its values in this order.
        QTest::addColumn<Date>("selected");
        QTest::addColumn<QString>("text");
        QTest::newRow("today") << kToday << QStringLiteral("Cегодня ... 22.12.2026");
        QTest::newRow("yesterday") << kToday.addDays(-1)
                                   << QStringLiteral("От выбранной даты 21.12.2026 до сегодня прошло...  1 дней.");
        // The direction picks the sentence: a later date gets the "До ... осталось" form, an
        // earlier one "От ... прошло". The count is positive in both.
        QTest::newRow("tomorrow") << kToday.addDays(1)
                                  << QStringLiteral("До выбранной даты 23.12.2026 осталось...  1 дней.");
        // Zero is treated here as a real date, 30.12.1899. Replacing it with today is left to
        // completeSpan.
        QTest::newRow("the empty date itself, not completed")
            << Date(0.0) << QStringLiteral("От выбранной даты 30.12.1899 до сегодня прошло...  46378 дней.");
        QTest::newRow("no group separators")
            << Date::latest() << QStringLiteral("До выбранной даты 31.12.9999 осталось...  2912087 дней.");
        // A leap day counts once, as any other day, at either end.
        QTest::newRow("from a leap day") << Date::fromYmd(
            2024, 2, 29) << QStringLiteral("От выбранной даты 29.02.2024 до сегодня прошло...  1027 дней.");
        QTest::newRow("to a leap day") << Date::fromYmd(2028, 2, 29)
                                       << QStringLiteral("До выбранной даты 29.02.2028 осталось...  434 дней.");
        // The count runs across day zero: 53688 days before it plus 46378 after it give 100066.
        QTest::newRow("earliest") << Date::earliest()
                                  << QStringLiteral("От выбранной даты 01.01.1753 до сегодня прошло...  100066 дней.");
    }
    void sinceToday()
    {
        QFETCH(Date, selected);
        QFETCH(QString, text);
        QCOMPARE(core::sinceTodayText(selected, kToday), text);
    }

    void between_data()
    {
        // Values are streamed last first, then prev, the same order in which betweenText takes
        // them.
        QTest::addColumn<Date>("last");
        QTest::addColumn<Date>("prev");
        QTest::addColumn<QString>("text");
        const Date a = Date::fromYmd(2026, 12, 1);
        const Date b = Date::fromYmd(2027, 1, 15);
        QTest::newRow("A then B: latest first")
            << b << a << QStringLiteral("От ... 15.01.2027...до ... 01.12.2026 ...  45 дней.");
        // The dates are printed in the order given, not sorted, while the count stays 45 without a
        // sign.
        QTest::newRow("B then A: same count, swapped")
            << a << b << QStringLiteral("От ... 01.12.2026...до ... 15.01.2027 ...  45 дней.");
        QTest::newRow("equal dates read as zero")
            << kToday << kToday << QStringLiteral("От ... 22.12.2026...до ... 22.12.2026 ...  0 дней.");
        QTest::newRow("the whole range") << Date::latest() << Date::earliest()
                                         << QStringLiteral("От ... 31.12.9999...до ... 01.01.1753 ...  3012153 дней.");
        const Date leapDay = Date::fromYmd(2024, 2, 29);
        QTest::newRow("the leap day last") << leapDay << Date::fromYmd(2024, 2, 28)
                                           << QStringLiteral("От ... 29.02.2024...до ... 28.02.2024 ...  1 дней.");
        QTest::newRow("the leap day first") << Date::fromYmd(2024, 3, 1) << leapDay
                                            << QStringLiteral("От ... 01.03.2024...до ... 29.02.2024 ...  1 дней.");
        // Four years of 365 days plus one leap day make 1461, so only one of the two end days is
        // counted.
        QTest::newRow("leap day to leap day")
            << Date::fromYmd(2028, 2, 29) << leapDay
            << QStringLiteral("От ... 29.02.2028...до ... 29.02.2024 ...  1461 дней.");
        QTest::newRow("one day") << kToday << kToday.addDays(1)
                                 << QStringLiteral("От ... 22.12.2026...до ... 23.12.2026 ...  1 дней.");
    }
    void between()
    {
        QFETCH(Date, last);
        QFETCH(Date, prev);
        QFETCH(QString, text);
        QCOMPARE(core::betweenText(last, prev), text);
    }

    // Each literal exactly as the report has it: Latin C, three full stops,
    // the blanks at the ends.
    void literalsToTheCharacter()
    {
        const QString today = core::sinceTodayText(kToday, kToday);
        QCOMPARE(today.at(0), QChar(u'C'));
        QCOMPARE(today.at(1), QChar(u'е'));
        QVERIFY(!today.contains(QChar(u'…')));
        QVERIFY(!core::betweenText(kToday, kToday.addDays(3)).contains(QChar(u'…')));
        QCOMPARE(core::kReportTitle, QStringLiteral("Разница в датах..."));
        // Three separate full stops make 18 characters; a single ellipsis character would make 16.
        QCOMPARE(core::kReportTitle.size(), 18);
        // The blank in front belongs to the number's own text.
        QCOMPARE(core::dayCountText(7), QStringLiteral(" 7"));
        QCOMPARE(core::dayCountText(1234567), QStringLiteral(" 1234567"));
    }

    void completeSpanReplacesOnlyTheEmptyDate_data()
    {
        QTest::addColumn<Date>("end");
        QTest::addColumn<Date>("completed");
        QTest::newRow("empty becomes today") << Date(0.0) << kToday;
        QTest::newRow("a day stays") << Date(1.0) << Date(1.0);
        // This is 29.12.1899, one day before the empty date, so a check for zero or less instead
        // of exactly zero would fail here.
        QTest::newRow("before 1899 stays") << Date(-1.0) << Date(-1.0);
        QTest::newRow("today stays") << kToday << kToday;
    }
    void completeSpanReplacesOnlyTheEmptyDate()
    {
        QFETCH(Date, end);
        QFETCH(Date, completed);
        // The end date is changed in place, so the fetched local is both input and result.
        core::completeSpan(end, kToday);
        QCOMPARE(end, completed);
    }
};

// No application object is created, as these tests need no event loop or widgets.
QTEST_APPLESS_MAIN(TestReports)
#include "tst_reports.moc"
