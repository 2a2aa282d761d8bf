// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/qt/QtServices.h"

#include <QTest>

#include <cstdlib>
#include <ctime>

namespace {

QDate localDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

} // namespace

class TestClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Run under several TZ values by CTest: today is always the local date.
    void todayIsTheLocalDate()
    {
        platform::SystemClock clock;
        const QDate before = localDate();
        const QDate today = clock.today().toQDate();
        const QDate after = localDate();
        QVERIFY2(today == before || today == after, qPrintable(today.toString(Qt::ISODate)));
    }

    // Zones 25 hours apart never share a date: the clock follows the zone.
    void followsTheZone()
    {
        const QByteArray saved = qgetenv("TZ");
        platform::SystemClock clock;
        qputenv("TZ", "Pacific/Kiritimati");
        tzset();
        const core::Date east = clock.today();
        qputenv("TZ", "Pacific/Pago_Pago");
        tzset();
        const core::Date west = clock.today();
        if (saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", saved);
        tzset();
        QVERIFY(east.daysSince(west) == 1 || east.daysSince(west) == 2);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
