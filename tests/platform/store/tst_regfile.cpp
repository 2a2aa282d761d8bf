// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/store/RegFile.h"
#include "tests/support/StoreReading.h"

#include <QTest>

using core::MemoryStore;

namespace {

const QString kTool = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");

} // namespace

class TestRegFile : public QObject {
    Q_OBJECT

private slots:
    // Each row: a fixture, a key and value, and what reading it gives (type 0: absent).
    void readsValues_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("text gains one zero") << "regedit5.reg" << kTool << "PATH" << 1u
                                             << QByteArray("/usr/bin/sysinfo-tool --all\0", 28);
        QTest::newRow("escapes") << "regedit5.reg" << kTool << "Quoted" << 1u
                                 << QByteArray("say \"hi\" to C:\\Tools\0", 21);
        QTest::newRow("dword, least significant first") << "regedit5.reg" << kTool << "Count" << 4u
                                                        << QByteArray("\0\1\0\0", 4);
        QTest::newRow("hex") << "regedit5.reg" << kTool << "Blob" << 3u << QByteArray("\x01\x02\xff", 3);
        QTest::newRow("hex(2) over two lines") << "regedit5.reg" << kTool << "Expand" << 2u
                                               << QByteArray("A\0B\0C\0\0\0", 8);
        QTest::newRow("default value") << "regedit5.reg" << kTool << "" << 1u << QByteArray("default\0", 8);
        QTest::newRow("names ignore case") << "regedit5.reg" << kTool.toUpper() << "path" << 1u
                                           << QByteArray("/usr/bin/sysinfo-tool --all\0", 28);
        QTest::newRow("second key") << "regedit5.reg" << "SOFTWARE\\Microsoft\\Shared Tools Location" << "MSINFO"
                                    << 1u << QByteArray("/opt/tools\0", 11);
        QTest::newRow("other roots are not the machine's")
            << "regedit5.reg" << "Software\\Elsewhere" << "PATH" << 0u << QByteArray();
        QTest::newRow("REGEDIT4 with CRLF") << "regedit4.reg" << kTool << "PATH" << 1u
                                            << QByteArray("/usr/bin/old-tool\0", 18);
        QTest::newRow("UTF-16LE with its mark") << "utf16.reg" << kTool << "PATH" << 1u
                                                << QByteArray("/opt/Сведения/tool").append('\0');
        QTest::newRow("no header, no values") << "not-a-reg.reg" << kTool << "PATH" << 0u << QByteArray();
        QTest::newRow("empty file") << "empty.reg" << kTool << "PATH" << 0u << QByteArray();
        QTest::newRow("broken: a good line after junk is kept")
            << "broken.reg" << "SOFTWARE\\Good" << "Kept" << 1u << QByteArray("still here\0", 11);
        QTest::newRow("broken: key without its bracket holds nothing")
            << "broken.reg" << "SOFTWARE\\Broken" << "InBrokenKey" << 0u << QByteArray();
        QTest::newRow("broken: truncated string") << "broken.reg" << "SOFTWARE\\Good" << "Truncated" << 0u << QByteArray();
        QTest::newRow("broken: bad hex") << "broken.reg" << "SOFTWARE\\Good" << "BadHex" << 0u << QByteArray();
        QTest::newRow("broken: dword too long") << "broken.reg" << "SOFTWARE\\Good" << "BadDword" << 0u << QByteArray();
        QTest::newRow("broken: a huge line reads, but too long for the buffer")
            << "broken.reg" << "SOFTWARE\\Good" << "Wide" << 0u << QByteArray();
    }
    void readsValues()
    {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(uint, type);
        QFETCH(QByteArray, data);
        MemoryStore store;
        core::readRegFile(testing::regFixture(file), store);
        const testing::Read r = testing::readValue(store, key, name);
        if (type == 0) {
            QVERIFY(r.result != core::kStoreOk);
            return;
        }
        QCOMPARE(r.result, core::kStoreOk);
        QCOMPARE(r.type, type);
        QCOMPARE(r.data, data);
    }

    void dataLongerThanTheBufferFails()
    {
        MemoryStore store;
        core::readRegFile(testing::regFixture("broken.reg"), store);
        QVERIFY(store.hasValue("SOFTWARE\\Good", "Wide"));
        QCOMPARE(testing::readValue(store, "SOFTWARE\\Good", "Wide").result, core::kStoreMoreData);
    }

};

QTEST_GUILESS_MAIN(TestRegFile)
#include "tst_regfile.moc"
