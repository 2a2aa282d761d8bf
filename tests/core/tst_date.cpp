// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "core/Date.h"
#include "core/Twips.h"

#include <QTest>

#include <chrono>
#include <random>

using core::Date;

// Checks that dates and their day counts convert into each other, and that twips become pixels by
// the DPI. A serial counts days from 30 December 1899, so earlier dates are negative. Slots ending
// in _data fill a table, and QTest runs the slot of the same name without that ending once for
// each row. One slot changes the default locale of the whole process and has to put it back.
class TestDate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void convertsBothWays_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("serial");
        QTest::addColumn<QString>("text");
        QTest::newRow("the empty date") << QDate(1899, 12, 30) << 0.0 << "30.12.1899";
        QTest::newRow("the day after") << QDate(1899, 12, 31) << 1.0 << "31.12.1899";
        // February 1900 has 28 days: 31 January is 32 and 28 February is 60, so 1 March is 61.
        // Taking 1900 for a leap year would give 62.
        QTest::newRow("March 1900, no false leap day") << QDate(1900, 3, 1) << 61.0 << "01.03.1900";
        QTest::newRow("leap day") << QDate(2024, 2, 29) << 45351.0 << "29.02.2024";
        QTest::newRow("today of these tests") << QDate(2026, 12, 22) << 46378.0 << "22.12.2026";
        QTest::newRow("earliest") << QDate(1753, 1, 1) << -53688.0 << "01.01.1753";
        QTest::newRow("latest") << QDate(9999, 12, 31) << 2958465.0 << "31.12.9999";
    }
    void convertsBothWays()
    {
        QFETCH(QDate, date);
        QFETCH(double, serial);
        QFETCH(QString, text);
        QCOMPARE(Date::fromQDate(date).serial(), serial);
        QCOMPARE(Date(serial).toQDate(), date);
        QCOMPARE(Date(serial).text(), text);
    }

    void onlyZeroIsEmpty()
    {
        QVERIFY(Date().isEmpty());
        QVERIFY(Date(0.0).isEmpty());
        QVERIFY(!Date(1.0).isEmpty());
        QVERIFY(!Date(-1.0).isEmpty());
    }

    void textIgnoresLocale()
    {
        const QLocale before;
        // Numbers in this locale use Arabic-Indic digits, so a text formatted through the default
        // locale would not match.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        const QString text = Date::fromYmd(2026, 1, 5).text();
        // Restored before the check: a failing QCOMPARE leaves the slot at once and later tests
        // would run under the Arabic locale.
        QLocale::setDefault(before);
        QCOMPARE(text, QStringLiteral("05.01.2026"));
    }

    // The day counts of the program's arithmetic agree with an independent
    // calendar computation over the whole range.
    void dayCountsMatchChrono()
    {
        using namespace std::chrono;
        const sys_days zero = year{1899} / December / 30;
        const sys_days first = year{1753} / January / 1;
        const sys_days last = year{9999} / December / 31;
        // The seed is fixed so that a failing pair comes up again on the next run.
        std::mt19937_64 random(20261222);
        std::uniform_int_distribution<long> day(first.time_since_epoch().count(), last.time_since_epoch().count());
        for (int i = 0; i < 200000; ++i) {
            const sys_days a{days{day(random)}};
            const sys_days b{days{day(random)}};
            const year_month_day ymdA{a}, ymdB{b};
            const Date dateA = Date::fromYmd(int(ymdA.year()), int(unsigned(ymdA.month())), int(unsigned(ymdA.day())));
            const Date dateB = Date::fromYmd(int(ymdB.year()), int(unsigned(ymdB.month())), int(unsigned(ymdB.day())));
            QCOMPARE(dateA.serial(), double((a - zero).count()));
            // The count is signed: it must be negative when a lies before b.
            QCOMPARE(dateA.daysSince(dateB), (a - b).count());
        }
    }

    void twipsFollowTheDpi_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("pixels");
        QTest::newRow("one pixel at 96") << 15.0 << 96.0 << 1;
        QTest::newRow("month width") << 2475.0 << 96.0 << 165;
        QTest::newRow("month height") << 2370.0 << 96.0 << 158;
        // 850 * 96 / 1440 is 56.67, so cutting off the fraction would give 56.
        QTest::newRow("height allowance rounds") << 850.0 << 96.0 << 57;
        QTest::newRow("month width at 192") << 2475.0 << 192.0 << 330;
        QTest::newRow("month width at 120") << 2475.0 << 120.0 << 206;
    }
    void twipsFollowTheDpi()
    {
        QFETCH(double, twips);
        QFETCH(double, dpi);
        QFETCH(int, pixels);
        QCOMPARE(core::twipsToPixels(twips, dpi), pixels);
        // Goes back from the unrounded pixels. At 120 DPI, 2475 twips are 206.25 pixels; the
        // rounded 206 would return 2472.
        QCOMPARE(core::pixelsToTwips(core::twipsToPixelsF(twips, dpi), dpi), twips);
    }
};

QTEST_APPLESS_MAIN(TestDate)
#include "tst_date.moc"
