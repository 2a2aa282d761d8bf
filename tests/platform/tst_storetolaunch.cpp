// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// From a store file on disk to the program started: the Linux store, the
// About window's lookup, the file test and the launcher together.
#include "about_window/frmAbout.h"
#include "platform/linux/LinuxConfigStore.h"
#include "platform/linux/LocalPrograms.h"
#include "tests/support/FakeServices.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/StoreReading.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kPrograms = "\xCF\xF0\xEE\xE3";                                 // «Прог» in Windows-1251
const QByteArray kTests = "\xD2\xE5\xF1\xF2";                                    // «Тест», the same length
const QByteArray kLookAlike = QByteArray(4, '\0').replace('\0', "\xEF\xBF\xBD"); // "����" in UTF-8

// A program at `path` (bytes) that writes `mark` into `record` when it runs.
bool writeRecorder(const QByteArray &path, const QByteArray &mark, const QByteArray &record)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (fd < 0)
        return false;
    const QByteArray script = "#!/bin/sh\necho " + mark + " >> '" + record + "'\n";
    const bool written = ::write(fd, script.constData(), size_t(script.size())) == script.size();
    return ::close(fd) == 0 && written;
}

bool makeFolder(const QByteArray &path) { return ::mkdir(path.constData(), 0755) == 0; }

QByteArray waitForRecord(const QString &path)
{
    for (int i = 0; i < 200; ++i) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().endsWith('\n')) {
            QTest::qWait(100); // a second program, were one started, writes too
            file.seek(0);
            return file.readAll();
        }
        QTest::qWait(20);
    }
    return {};
}

} // namespace

class TestStoreToLaunch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: how the store file names a program or folder whose name is
    // Windows-1251 text ({} is the scratch folder), beside programs and
    // folders whose names decode to the same text. Only the named one
    // starts.
    void theBytesOfTheStoreReachTheProgramStarted_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("ran");
        const QByteArray key1 = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n";
        const QByteArray key2 = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n";
        QTest::newRow("location 1, a quoted string") << key1 + "\"PATH\"=\"{}/" + kPrograms + "\"\r\n"
                                                     << QByteArray("programs\n");
        QTest::newRow("location 1, hex(1)") << key1 + "\"PATH\"=hex(1):{hex}\r\n" << QByteArray("programs\n");
        QTest::newRow("location 1 with an argument") << key1 + "\"PATH\"=\"\\\"{}/" + kTests + "\\\" -x\"\r\n"
                                                     << QByteArray("tests\n");
        QTest::newRow("location 2, a folder") << key2 + "\"MSINFO\"=\"{}/" + kPrograms + "-folder\"\r\n"
                                              << QByteArray("programs-folder\n");
    }
    void theBytesOfTheStoreReachTheProgramStarted()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, ran);
        testing::ScratchDir dir;
        const QByteArray root = QFile::encodeName(dir.path());
        const QByteArray record = root + "/ran";
        QVERIFY(writeRecorder(root + "/" + kPrograms, "programs", record));
        QVERIFY(writeRecorder(root + "/" + kTests, "tests", record));
        QVERIFY(writeRecorder(root + "/" + kLookAlike, "look-alike", record));
        for (const auto &[name, mark] :
             {std::pair{kPrograms, "programs-folder"}, {kTests, "tests-folder"}, {kLookAlike, "look-alike-folder"}}) {
            QVERIFY(makeFolder(root + "/" + name + "-folder"));
            QVERIFY(writeRecorder(root + "/" + name + "-folder/MSINFO32.EXE", mark, record));
        }

        QByteArray hex;
        const QByteArray programs = root + "/" + kPrograms + '\0';
        for (const char byte : programs)
            hex += QByteArray::number(uchar(byte), 16).rightJustified(2, '0') + ',';
        hex.chop(1);
        entry.replace("{hex}", hex).replace("{}", root);
        QVERIFY(testing::writeFile(dir.filePath("xdg/tarvelia/machine.reg"),
                                   "Windows Registry Editor Version 5.00\r\n\r\n" + entry));

        platform::LinuxConfigStore store({dir.filePath("xdg")}, {}, [](const QString &) { return QString(); });
        platform::LocalFiles files;
        platform::DetachedLauncher launcher;
        fakes::Services fakes(core::Date(0.0));
        platform::Services services{fakes.clock, fakes.messages, fakes.shell, store, files, launcher};
        frmAbout about(services, nullptr);
        about.StartSysInfo();
        QCOMPARE(fakes.messages.shown.size(), 0);
        QCOMPARE(waitForRecord(QString::fromLocal8Bit(record)), ran);
    }
};

QTEST_MAIN(TestStoreToLaunch)
#include "tst_storetolaunch.moc"
