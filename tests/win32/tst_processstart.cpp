// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/win32/ProcessStart.h"

#include <QTest>

using platform::win32::planProcessStart;
using platform::win32::ProcessStart;

// Registering the type lets QTest carry an optional result through a data column and hand it back
// in QFETCH.
Q_DECLARE_METATYPE(std::optional<ProcessStart>)

// How a store's command text becomes the application name and command line
// that the process start is given: the program is always named whole.
class TestProcessStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plan_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<std::optional<ProcessStart>>("expected");

        const QString tool = QStringLiteral("C:\\sys tools\\msinfo tool.exe");
        const QString quoted = u'"' + tool + u'"';
        const auto plan = [](const QString &application, const QString &line) {
            return std::optional<ProcessStart>(ProcessStart{application, line});
        };
        const std::optional<ProcessStart> none;

        // Unquoted, the whole text is the application: a missing one fails
        // to start rather than reaching C:\sys.exe, whatever follows a blank.
        QTest::newRow("a path with blanks") << tool << plan(tool, quoted);
        QTest::newRow("what looks like a switch") << QStringLiteral("C:\\tools\\msinfo32.exe /nfo x.nfo")
                                                  << plan(QStringLiteral("C:\\tools\\msinfo32.exe /nfo x.nfo"),
                                                          QStringLiteral("\"C:\\tools\\msinfo32.exe /nfo x.nfo\""));
        QTest::newRow("blanks around it") << (QStringLiteral(" \t") + tool + u' ') << plan(tool, quoted);
        QTest::newRow("ends at its NUL") << (tool + QChar(u'\0') + QStringLiteral(" /x")) << plan(tool, quoted);
        // Quoted: the arguments follow the name as they stand.
        QTest::newRow("quoted with arguments") << (quoted + QStringLiteral(" /report \"C:\\a b.txt\""))
                                               << plan(tool, quoted + QStringLiteral(" /report \"C:\\a b.txt\""));
        QTest::newRow("quoted alone") << quoted << plan(tool, quoted);
        // What cannot be a Windows name as written starts nothing.
        QTest::newRow("a blank ending the quoted name") << QStringLiteral("\"C:\\x.exe \" /a") << none;
        QTest::newRow("a dot ending the name") << QStringLiteral("C:\\x.exe.") << none;
        QTest::newRow("a quote inside an unquoted name") << QStringLiteral("C:\\a\"b.exe") << none;
        QTest::newRow("quote glued to a word") << (quoted + u'x') << none;
        QTest::newRow("unclosed quote") << (u'"' + tool) << none;
        QTest::newRow("empty quotes") << QStringLiteral("\"\" /x") << none;
        QTest::newRow("empty") << QString() << none;
        QTest::newRow("blanks only") << QStringLiteral(" \t ") << none;
        QTest::newRow("NUL first") << (QChar(u'\0') + tool) << none;
    }

    void plan()
    {
        QFETCH(QString, command);
        QFETCH(std::optional<ProcessStart>, expected);
        const auto actual = planProcessStart(command);
        QCOMPARE(actual.has_value(), expected.has_value());
        if (expected) {
            QCOMPARE(actual->application, expected->application);
            QCOMPARE(actual->commandLine, expected->commandLine);
        }
    }
};

// The planning is plain text work, so the test runs without any application object.
QTEST_APPLESS_MAIN(TestProcessStart)
#include "tst_processstart.moc"
