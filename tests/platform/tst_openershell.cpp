// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/OpenerShell.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Puts a fake xdg-open into a scratch folder and hands that folder to OpenerShell as its search
// path, so no real browser or mail program starts. The fake's record file shows what arrived; the
// second test leaves the folder empty and watches for warnings instead.
class TestOpenerShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each link reaches the opener on the search path as its one argument.
    void linksReachTheOpener()
    {
        QTemporaryDir folder;
        const QString record = folder.filePath(QStringLiteral("opened"));
        QFile opener(folder.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // Records the argument count before the first argument: "1|" proves that the link came
        // whole and alone.
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '%1'\n").arg(record).toUtf8());
        opener.close();
        opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
        platform::OpenerShell shell(folder.path());
        shell.open(nullptr, QStringLiteral("open"), QStringLiteral("https://tarvelia.example/."), {}, {}, 5);
        // The verb's capital makes no difference, and the Cyrillic subject arrives as
        // percent-encoded UTF-8: "П" becomes %D0%9F.
        shell.open(nullptr, QStringLiteral("Open"), QStringLiteral("mailto:hello@tarvelia.example?Subject=Письмо"), {},
                   {}, 1);
        auto lines = [&record] {
            QFile file(record);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                                  : QStringList();
        };
        // Both lines must be there before the list is read and sorted.
        QTRY_COMPARE(lines().size(), 2);
        QStringList seen = lines();
        seen.sort(); // two detached programs: either may write first
        QCOMPARE(seen,
                 QStringList(
                     {QStringLiteral("1|https://tarvelia.example/."),
                      QStringLiteral("1|mailto:hello@tarvelia.example?Subject=%D0%9F%D0%B8%D1%81%D1%8C%D0%BC%D0%BE")}));
    }

    // With no opener a link does nothing and says nothing.
    void noOpenerIsQuiet()
    {
        QTemporaryDir empty;
        // The pattern matches any warning with at least one character, so a single message fails
        // the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        platform::OpenerShell shell(empty.path());
        shell.open(nullptr, QStringLiteral("open"), QStringLiteral("https://tarvelia.example/."), {}, {}, 5);
    }
};

QTEST_GUILESS_MAIN(TestOpenerShell)
#include "tst_openershell.moc"
