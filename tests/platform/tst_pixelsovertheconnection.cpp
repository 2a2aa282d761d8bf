// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// The X11 start's choice of pixels over the connection: made for the
// application's start alone, and never over the user's own.
#include "platform/Desktop.h"

#include <QTest>

#include <optional>

class TestPixelsOverTheConnection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyForTheStartAndNotOverTheUsersChoice_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("users");
        QTest::addColumn<std::optional<QByteArray>>("meanwhile");
        QTest::newRow("no choice") << std::optional<QByteArray>() << std::optional<QByteArray>("1");
        QTest::newRow("shared memory off") << std::optional<QByteArray>("1") << std::optional<QByteArray>("1");
        QTest::newRow("set, empty") << std::optional<QByteArray>("") << std::optional<QByteArray>("");
    }
    void onlyForTheStartAndNotOverTheUsersChoice()
    {
        QFETCH(std::optional<QByteArray>, users);
        QFETCH(std::optional<QByteArray>, meanwhile);
        const auto value = []() -> std::optional<QByteArray> {
            if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
                return std::nullopt;
            return qgetenv("QT_XCB_NO_MITSHM");
        };
        users ? qputenv("QT_XCB_NO_MITSHM", *users) : qunsetenv("QT_XCB_NO_MITSHM");
        {
            const platform::PixelsOverTheConnection pixels;
            QCOMPARE(value(), meanwhile);
        }
        // What the programs started later inherit.
        QCOMPARE(value(), users);
        qunsetenv("QT_XCB_NO_MITSHM");
    }
};

QTEST_GUILESS_MAIN(TestPixelsOverTheConnection)
#include "tst_pixelsovertheconnection.moc"
