#include "LocalPrograms.h"
#include "PlatformError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::DetachedLauncher;
using platform::LocalFiles;

namespace {

QString writeScript(const QString &path, const QString &marker)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(marker).toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

QString waitForText(const QString &path)
{
    for (int i = 0; i < 100; ++i) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll());
            if (text.count(u'\n') >= 1)
                return text;
        }
        QTest::qWait(20);
    }
    return {};
}

} // namespace

class TestDesktopServices : public QObject {
    Q_OBJECT

private slots:
    void fileTestFindsOrdinaryFilesOnly()
    {
        QTemporaryDir dir;
        QFile(dir.filePath("MSINFO32.EXE")).open(QIODevice::WriteOnly);
        QDir(dir.path()).mkdir("folder");
        QFile::link(dir.filePath("MSINFO32.EXE"), dir.filePath("link"));
        LocalFiles files;
        QCOMPARE(files.findFile(dir.path() + "\\MSINFO32.EXE"), QStringLiteral("MSINFO32.EXE"));
        QCOMPARE(files.findFile(dir.filePath("link")), QStringLiteral("link"));
        QVERIFY(files.findFile(dir.filePath("folder")).isEmpty());
        QVERIFY(files.findFile(dir.filePath("missing")).isEmpty());
        QVERIFY(files.findFile(QString()).isEmpty());
    }

    void launcherRaisesWhenNothingStarts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("missing program") << QStringLiteral("/nonexistent/tool --x");
    }
    void launcherRaisesWhenNothingStarts()
    {
        QFETCH(QString, command);
        DetachedLauncher launcher;
        QVERIFY_THROWS_EXCEPTION(platform::PlatformError, launcher.launch(command, 1));
    }

    void launcherStartsWithoutAShell()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath("ran");
        const QString tool = writeScript(dir.filePath("tool"), marker);
        DetachedLauncher launcher;
        // Shell syntax in the text is handed over as plain arguments.
        launcher.launch(tool + " a;b $(touch " + dir.filePath("pwned") + ") \"|x\"", 1);
        QCOMPARE(waitForText(marker), QStringLiteral("a;b $(touch %1) |x\n").arg(dir.filePath("pwned")));
        QVERIFY(!QFile::exists(dir.filePath("pwned")));
    }

    void launcherTakesAWholePathWithBlanksAndBackslashes()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("my tools");
        const QString marker = dir.filePath("ran");
        writeScript(dir.filePath("my tools/MSINFO32.EXE"), marker);
        DetachedLauncher launcher;
        launcher.launch(dir.filePath("my tools") + "\\MSINFO32.EXE", 1);
        QCOMPARE(waitForText(marker), QStringLiteral("\n"));
    }
};

QTEST_GUILESS_MAIN(TestDesktopServices)
#include "tst_localprograms.moc"
