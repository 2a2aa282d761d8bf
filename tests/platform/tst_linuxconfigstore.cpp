// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/LinuxConfigStore.h"
#include "tests/support/StoreReading.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using platform::LinuxConfigStore;

namespace {

const QString kTool = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kFolder = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QByteArray kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

QString hardinfoOnly(const QString &program)
{
    return program == QLatin1String("hardinfo") ? QStringLiteral("/usr/bin/hardinfo") : QString();
}

} // namespace

class TestLinuxConfigStore : public QObject {
    Q_OBJECT

private slots:
    void earlierFoldersWin()
    {
        QTemporaryDir first, second;
        QVERIFY(testing::writeFile(first.filePath("tarvelia/machine.reg"), testing::regFixture("regedit4.reg")));
        QVERIFY(testing::writeFile(second.filePath("tarvelia/machine.reg"), testing::regFixture("regedit5.reg")));
        LinuxConfigStore store({first.path(), second.path()}, {}, [](const QString &) { return QString(); });
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, QByteArray("/usr/bin/old-tool\0", 18));
        QCOMPARE(testing::readValue(store, kTool, "Count").type, 4u); // the later folder still adds its own
    }

    void aBadFileSpoilsNoGoodOne()
    {
        QTemporaryDir bad, good;
        QVERIFY(testing::writeFile(bad.filePath("tarvelia/machine.reg"), testing::regFixture("broken.reg")));
        QVERIFY(testing::writeFile(good.filePath("tarvelia/machine.reg"), testing::regFixture("regedit4.reg")));
        LinuxConfigStore store({bad.path(), good.path()}, {}, [](const QString &) { return QString(); });
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, QByteArray("/usr/bin/old-tool\0", 18));
    }

    void aFileOverOneMebibyteIsNotRead()
    {
        QTemporaryDir dir;
        QByteArray big = testing::regFixture("regedit4.reg");
        big.append(QByteArray(platform::kMaxRegFileSize, ';'));
        QVERIFY(testing::writeFile(dir.filePath("tarvelia/machine.reg"), big));
        LinuxConfigStore store({dir.path()}, {}, [](const QString &) { return QString(); });
        QVERIFY(testing::readValue(store, kTool, "PATH").result != core::kStoreOk);
    }

    void aPipeInPlaceOfTheFileDoesNotHang()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("tarvelia"));
        QVERIFY(mkfifo(QFile::encodeName(dir.filePath("tarvelia/machine.reg")).constData(), 0600) == 0);
        LinuxConfigStore store({dir.path()}, {}, [](const QString &) { return QString(); });
        QVERIFY(testing::readValue(store, kTool, "PATH").result != core::kStoreOk);
    }

    void readsAfreshAtEveryLookup()
    {
        QTemporaryDir dir;
        LinuxConfigStore store({dir.path()}, {}, [](const QString &) { return QString(); });
        QVERIFY(testing::readValue(store, kTool, "PATH").result != core::kStoreOk);
        QVERIFY(testing::writeFile(dir.filePath("tarvelia/machine.reg"), testing::regFixture("regedit4.reg")));
        QCOMPARE(testing::readValue(store, kTool, "PATH").result, core::kStoreOk);
    }

    // The file is read once while it stays the same; a rewrite is seen at
    // the next lookup, as is its removal.
    void aRewrittenFileIsReadAgain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("tarvelia/machine.reg");
        const QByteArray key = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n";
        LinuxConfigStore store({dir.path()}, {}, [](const QString &) { return QString(); });
        QVERIFY(testing::writeFile(path, kHeader + key + "\"PATH\"=\"/opt/a\"\r\n"));
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, QByteArray("/opt/a\0", 7));
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, QByteArray("/opt/a\0", 7));
        QVERIFY(testing::writeFile(path, kHeader + key + "\"PATH\"=\"/opt/b\"\r\n"));
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, QByteArray("/opt/b\0", 7));
        QVERIFY(QFile::remove(path));
        QVERIFY(testing::readValue(store, kTool, "PATH").result != core::kStoreOk);
    }

    // Each row: what the file says; what the store answers at the two
    // locations with hardinfo installed ("" for absent).
    void theDesktopToolStandsInOnlyWhereNoFileNamesEither_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("location1");
        QTest::addColumn<QByteArray>("location2");
        QTest::newRow("no file") << QByteArray() << QByteArray("/usr/bin/hardinfo\0", 18) << QByteArray();
        QTest::newRow("only location 2 named")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n\"MSINFO\"=\"/opt/tools\"\r\n")
            << QByteArray() << QByteArray("/opt/tools\0", 11);
        QTest::newRow("only location 1 named")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n\"PATH\"=\"/opt/x\"\r\n")
            << QByteArray("/opt/x\0", 7) << QByteArray();
        QTest::newRow("other keys only")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n\"PATH\"=\"/opt/x\"\r\n")
            << QByteArray("/usr/bin/hardinfo\0", 18) << QByteArray();
    }
    void theDesktopToolStandsInOnlyWhereNoFileNamesEither()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, location1);
        QFETCH(QByteArray, location2);
        QTemporaryDir dir;
        if (!file.isEmpty())
            QVERIFY(testing::writeFile(dir.filePath("tarvelia/machine.reg"), kHeader + file));
        LinuxConfigStore store({dir.path()}, QStringLiteral("GNOME"), hardinfoOnly);
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, location1);
        QCOMPARE(testing::readValue(store, kFolder, "MSINFO").data, location2);
    }

    void configDirsFollowTheBaseDirectoryRules_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QStringList>("dirs");
        QTest::newRow("unset") << "" << QStringList{"/etc/xdg"};
        QTest::newRow("two folders") << "/a:/b" << QStringList{"/a", "/b"};
        QTest::newRow("relative entries ignored") << "rel:/a:./b:" << QStringList{"/a"};
        QTest::newRow("only relative entries") << "rel" << QStringList{"/etc/xdg"};
    }
    void configDirsFollowTheBaseDirectoryRules()
    {
        QFETCH(QString, variable);
        QFETCH(QStringList, dirs);
        QCOMPARE(LinuxConfigStore::configDirsFrom(variable), dirs);
    }

    void onlyOrdinaryFilesAreRead()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("fifo");
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY(!platform::readStoreFile(fifo)); // returns at once: the open does not block
        QVERIFY(!platform::readStoreFile(QStringLiteral("/dev/zero")));
        QVERIFY(!platform::readStoreFile(dir.path()));
        QVERIFY(!platform::readStoreFile(dir.filePath("missing")));
        QVERIFY(testing::writeFile(dir.filePath("file"), "text"));
        QCOMPARE(platform::readStoreFile(dir.filePath("file"))->bytes, QByteArray("text"));
    }

    // Each row: the desktop, the programs and panels installed, the command
    // the store answers with where no file names the tool.
    void desktopToolAnswersWhenNoFileDoes_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("command");
        QTest::newRow("GNOME 46 and later") << "ubuntu:GNOME"
                                            << QStringList{"gnome-control-center", "gnome-system-panel.desktop"}
                                            << "\"/usr/bin/gnome-control-center\" system about";
        QTest::newRow("GNOME 45 and earlier") << "ubuntu:GNOME" << QStringList{"gnome-control-center", "hardinfo"}
                                              << "\"/usr/bin/gnome-control-center\" info-overview";
        QTest::newRow("KDE Plasma") << "KDE" << QStringList{"kinfocenter"} << "/usr/bin/kinfocenter";
        QTest::newRow("XFCE") << "XFCE" << QStringList{"xfce4-about"} << "/usr/bin/xfce4-about";
        QTest::newRow("Cinnamon") << "X-Cinnamon" << QStringList{"cinnamon-settings"}
                                  << "\"/usr/bin/cinnamon-settings\" info";
        QTest::newRow("MATE") << "MATE" << QStringList{"mate-system-monitor"}
                              << "\"/usr/bin/mate-system-monitor\" --show-system-tab";
        QTest::newRow("LXQt") << "LXQt" << QStringList{"lxqt-about"} << "/usr/bin/lxqt-about";
        QTest::newRow("desktop's tool missing, hardinfo there") << "GNOME" << QStringList{"hardinfo"}
                                                               << "/usr/bin/hardinfo";
        QTest::newRow("hardinfo2 before hardinfo") << "" << QStringList{"hardinfo", "hardinfo2"}
                                                   << "/usr/bin/hardinfo2";
        QTest::newRow("no desktop") << "" << QStringList{"hardinfo"} << "/usr/bin/hardinfo";
        QTest::newRow("nothing installed") << "KDE" << QStringList{} << "";
    }
    void desktopToolAnswersWhenNoFileDoes()
    {
        QFETCH(QString, desktop);
        QFETCH(QStringList, installed);
        QFETCH(QString, command);
        QTemporaryDir empty;
        auto find = [installed](const QString &program) {
            return installed.contains(program) ? QStringLiteral("/usr/bin/") + program : QString();
        };
        auto has = [installed](const QString &entry) { return installed.contains(entry); };
        LinuxConfigStore store({empty.path()}, desktop, find, has);
        const testing::Read r = testing::readValue(store, kTool, "PATH");
        if (command.isEmpty()) {
            QVERIFY(r.result != core::kStoreOk);
            return;
        }
        QCOMPARE(r.data, command.toUtf8() + '\0');

        // A file naming the tool wins over the desktop's.
        QVERIFY(testing::writeFile(empty.filePath("tarvelia/machine.reg"), testing::regFixture("regedit4.reg")));
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, QByteArray("/usr/bin/old-tool\0", 18));
    }
};

QTEST_GUILESS_MAIN(TestLinuxConfigStore)
#include "tst_linuxconfigstore.moc"
