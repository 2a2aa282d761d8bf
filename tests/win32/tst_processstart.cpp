// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/win32/ProcessStart.h"

#include <QSet>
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
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<std::optional<ProcessStart>>("expected");

        // Both the folder and the file name hold a blank, so cutting at either one would name a
        // different program.
        const QString tool = QStringLiteral("C:\\sys tools\\msinfo tool.exe");
        const QString quoted = u'"' + tool + u'"';
        const QStringList toolFile{tool};
        const auto plan = [](const QString &application, const QString &line) {
            return std::optional<ProcessStart>(ProcessStart{application, line});
        };
        // An empty optional marks a command that must be refused, with no start planned at all.
        const std::optional<ProcessStart> none;

        // Blanks in the path never split it, whether or not the file exists:
        // a missing one fails to start rather than reaching C:\sys.exe.
        QTest::newRow("existing path with blanks") << tool << toolFile << plan(tool, quoted);
        QTest::newRow("missing path with blanks") << tool << QStringList{} << plan(tool, quoted);
        // Blanks around the path are dropped before it is quoted, so they do not end up inside the
        // program's name.
        QTest::newRow("blanks around it") << (QStringLiteral("  ") + tool + u' ') << toolFile << plan(tool, quoted);
        // The command ends at its first NUL, as a C string does; the second path must appear
        // neither in the application nor in the command line.
        QTest::newRow("ends at its NUL") << (tool + QChar(u'\0') + QStringLiteral("C:\\other.exe")) << toolFile
                                         << plan(tool, quoted);
        QTest::newRow("plain path") << QStringLiteral("C:\\Windows\\msinfo32.exe") << QStringList{}
                                    << plan(QStringLiteral("C:\\Windows\\msinfo32.exe"),
                                            QStringLiteral("\"C:\\Windows\\msinfo32.exe\""));

        // The quotes are taken off for the application name but kept in the command line, where
        // the arguments follow exactly as written, with their own quotes.
        QTest::newRow("quoted with arguments") << (quoted + QStringLiteral(" /report \"C:\\a b.txt\"")) << QStringList{}
                                               << plan(tool, quoted + QStringLiteral(" /report \"C:\\a b.txt\""));
        QTest::newRow("quoted alone") << quoted << QStringList{} << plan(tool, quoted);
        // A closing quote has to be followed by a blank or the end of the text; with an x stuck to
        // it the command is refused rather than guessed at.
        QTest::newRow("quote glued to a word") << (quoted + u'x') << QStringList{} << none;
        QTest::newRow("unclosed quote") << (u'"' + tool) << QStringList{} << none;
        QTest::newRow("empty quotes") << QStringLiteral("\"\" /x") << QStringList{} << none;

        // An unquoted path ends at a blank followed by a slash or a dash. In the rows with blanks
        // in the path a letter follows each inner blank, so the path stays whole. The program
        // gains quotes here though the command had none.
        QTest::newRow("slash option") << QStringLiteral("C:\\tools\\msinfo32.exe /nfo x.nfo") << QStringList{}
                                      << plan(QStringLiteral("C:\\tools\\msinfo32.exe"),
                                              QStringLiteral("\"C:\\tools\\msinfo32.exe\" /nfo x.nfo"));
        QTest::newRow("dash option") << QStringLiteral("C:\\tools\\info.exe -a") << QStringList{}
                                     << plan(QStringLiteral("C:\\tools\\info.exe"),
                                             QStringLiteral("\"C:\\tools\\info.exe\" -a"));
        // An existing file named with its blanks wins over an option reading.
        QTest::newRow("file whose name looks like an option")
            << QStringLiteral("C:\\x -y.exe") << QStringList{QStringLiteral("C:\\x -y.exe")}
            << plan(QStringLiteral("C:\\x -y.exe"), QStringLiteral("\"C:\\x -y.exe\""));

        QTest::newRow("empty") << QString() << QStringList{} << none;
        QTest::newRow("blanks only") << QStringLiteral("   ") << QStringList{} << none;
        // Cutting at the NUL leaves nothing, so this is refused even though the tool named after
        // it exists.
        QTest::newRow("NUL first") << (QChar(u'\0') + tool) << toolFile << none;
    }

    void plan()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, files);
        QFETCH(std::optional<ProcessStart>, expected);

        const QSet<QString> existing(files.cbegin(), files.cend());
        // Whether a file exists is answered from the row's list, so the result does not depend on
        // the disk of the machine running the test.
        const auto actual = planProcessStart(command, [&](const QString &path) { return existing.contains(path); });
        // Comparing presence first protects the lines below: a failed QCOMPARE leaves the
        // function, so actual is not dereferenced when it is empty.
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
