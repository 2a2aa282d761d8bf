// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/store/RegFile.h"
#include "platform/store/StoreText.h"
#include "tests/support/StoreReading.h"

#include <QTest>

using platform::MemoryStore;

namespace {

// The path below the machine root. The tests that build their own file text put HKEY_LOCAL_MACHINE
// and a backslash in front of it, while lookups pass it as it stands.
const QString kTool = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");

} // namespace

// Parses registry exports into a fresh in-memory store and compares what a lookup returns, byte
// for byte, with what the file spelled out. Most checks come in pairs: a slot ending in _data
// fills a table, and Qt Test runs the slot of the same name once per row. Some inputs are fixture
// files and the rest are built in place, so that an entry can be placed, cut or broken exactly.
// Expected text includes its closing zero byte, since that is part of the stored data.
class TestRegFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: a fixture, a key and value, and what reading it gives (type 0: absent).
    void readsValues_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        // The rows must stream an unsigned literal such as 1u here, because Qt Test checks each
        // cell against the column's declared type.
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("data");
        // The length is passed explicitly because a QByteArray made from a bare literal stops at
        // the first zero byte. The text has 27 characters, so 28 includes the closing zero.
        QTest::newRow("text gains one zero")
            << "regedit5.reg" << kTool << "PATH" << 1u << QByteArray("/usr/bin/sysinfo-tool --all\0", 28);
        QTest::newRow("escapes") << "regedit5.reg" << kTool << "Quoted" << 1u
                                 << QByteArray("say \"hi\" to C:\\Tools\0", 21);
        // The bytes 0, 1, 0, 0 are the number 0x00000100, or 256. A reader that stored the most
        // significant byte first would give 0, 0, 1, 0 instead.
        QTest::newRow("dword, least significant first")
            << "regedit5.reg" << kTool << "Count" << 4u << QByteArray("\0\1\0\0", 4);
        QTest::newRow("hex") << "regedit5.reg" << kTool << "Blob" << 3u << QByteArray("\x01\x02\xff", 3);
        // Hex data is kept as written, not turned into narrow text: three two-byte characters and
        // a two-byte zero make 8 bytes.
        QTest::newRow("hex(2) over two lines")
            << "regedit5.reg" << kTool << "Expand" << 2u << QByteArray("A\0B\0C\0\0\0", 8);
        QTest::newRow("default value") << "regedit5.reg" << kTool << "" << 1u << QByteArray("default\0", 8);
        // Both the key and the value name differ in case from the other rows, so this row fails if
        // either comparison is case-sensitive.
        QTest::newRow("names ignore case")
            << "regedit5.reg" << kTool.toUpper() << "path" << 1u << QByteArray("/usr/bin/sysinfo-tool --all\0", 28);
        QTest::newRow("second key") << "regedit5.reg"
                                    << "SOFTWARE\\Microsoft\\Shared Tools Location"
                                    << "MSINFO" << 1u << QByteArray("/opt/tools\0", 11);
        QTest::newRow("other roots are not the machine's") << "regedit5.reg"
                                                           << "Software\\Elsewhere"
                                                           << "PATH" << 0u << QByteArray();
        QTest::newRow("REGEDIT4 with CRLF")
            << "regedit4.reg" << kTool << "PATH" << 1u << QByteArray("/usr/bin/old-tool\0", 18);
        // The expected value goes through narrow() because the store holds narrow text whatever
        // the file's encoding. The closing zero is added by hand, as the source string has none.
        QTest::newRow("UTF-16LE with its mark") << "utf16.reg" << kTool << "PATH" << 1u
                                                << platform::narrow(QStringLiteral("/opt/Сведения/tool")).append('\0');
        QTest::newRow("no header, no values") << "not-a-reg.reg" << kTool << "PATH" << 0u << QByteArray();
        QTest::newRow("empty file") << "empty.reg" << kTool << "PATH" << 0u << QByteArray();
        // This row and the ones after it share one damaged fixture: a bad entry must be dropped on
        // its own, without taking the good ones with it.
        QTest::newRow("broken: a good line after junk is kept") << "broken.reg"
                                                                << "SOFTWARE\\Good"
                                                                << "Kept" << 1u << QByteArray("still here\0", 11);
        QTest::newRow("broken: key without its bracket holds nothing") << "broken.reg"
                                                                       << "SOFTWARE\\Broken"
                                                                       << "InBrokenKey" << 0u << QByteArray();
        QTest::newRow("broken: truncated string") << "broken.reg"
                                                  << "SOFTWARE\\Good"
                                                  << "Truncated" << 0u << QByteArray();
        QTest::newRow("broken: bad hex") << "broken.reg"
                                         << "SOFTWARE\\Good"
                                         << "BadHex" << 0u << QByteArray();
        QTest::newRow("broken: dword too long") << "broken.reg"
                                                << "SOFTWARE\\Good"
                                                << "BadDword" << 0u << QByteArray();
        // Type 0 here means only that the read fails. The value is in the store, as
        // dataLongerThanTheBufferFails() shows.
        QTest::newRow("broken: a huge line reads, but too long for the buffer") << "broken.reg"
                                                                                << "SOFTWARE\\Good"
                                                                                << "Wide" << 0u << QByteArray();
    }
    void readsValues()
    {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(uint, type);
        QFETCH(QByteArray, data);
        MemoryStore store;
        platform::readRegFile(testing::regFixture(file), store);
        const testing::Read r = testing::readValue(store, key, name);
        // Any failure code satisfies a type 0 row, and its data column is not compared.
        if (type == 0) {
            QVERIFY(r.result != platform::kStoreOk);
            return;
        }
        QCOMPARE(r.result, platform::kStoreOk);
        QCOMPARE(r.type, type);
        QCOMPARE(r.data, data);
    }

    // Each row: a value line as a registry export writes it, and the bytes
    // the store holds for it. Text in another code page than UTF-8 stays
    // its own bytes.
    void keepsTheBytesOfTheFile_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("Windows-1251 in a quoted string")
            << QByteArray("\"PATH\"=\"/w/\xCF\xF0\xEE\xE3\"") << QByteArray("/w/\xCF\xF0\xEE\xE3\0", 8);
        // The same 8 bytes as the row above, but here the closing zero is written in the file as
        // 00, so the reader must not add a second one.
        QTest::newRow("Windows-1251 as hex(1)")
            << QByteArray("\"PATH\"=hex(1):2f,77,2f,cf,f0,ee,e3,00") << QByteArray("/w/\xCF\xF0\xEE\xE3\0", 8);
        // 0xD0 opens a two-byte UTF-8 sequence, but a backslash follows. Decoding before
        // unescaping could damage the byte or the escape; the result must be /w/, 0xD0, a quote, x
        // and the zero, 7 bytes.
        QTest::newRow("a sequence cut short, then an escape")
            << QByteArray("\"PATH\"=\"/w/\xD0\\\"x\"") << QByteArray("/w/\xD0\"x\0", 7);
        QTest::newRow("UTF-8") << QByteArray("\"PATH\"=\"/opt/Сведения\"") << QByteArray("/opt/Сведения").append('\0');
    }
    void keepsTheBytesOfTheFile()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, data);
        MemoryStore store;
        platform::readRegFile("REGEDIT4\n[HKEY_LOCAL_MACHINE\\" + kTool.toUtf8() + "]\n" + line + "\n", store);
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, data);
    }

    // Each row: a file whose last entry is the tool's path. Cut anywhere
    // before that entry's end (as a reader sees a file being rewritten in
    // place), the entry is absent, never a shorter value; the entries
    // before it stay.
    void aFileCutShortGivesOnlyWholeEntries_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("hex(1) on one line")
            << QByteArray("\"PATH\"=hex(1):2f,77,2f,61,62,63,00\r\n") << QByteArray("/w/abc\0", 7);
        // A cut right after a continued line leaves only complete-looking lines, yet the value
        // must still be absent because its data was to go on.
        QTest::newRow("hex(1) over three lines")
            << QByteArray("\"PATH\"=hex(1):2f,77,\\\r\n  2f,61,\\\r\n  62,63,00\r\n") << QByteArray("/w/abc\0", 7);
        QTest::newRow("a quoted string") << QByteArray("\"PATH\"=\"/w/abc\"\n") << QByteArray("/w/abc\0", 7);
        // The empty entry is a signal to the test below, which then builds the whole file in
        // UTF-16LE.
        QTest::newRow("UTF-16LE") << QByteArray() << QByteArray("/w/abc\0", 7);
    }
    void aFileCutShortGivesOnlyWholeEntries()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, data);
        // The head ends with a line break, so "Before" is already a finished entry at the earliest
        // cut.
        const QByteArray head = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\" + kTool.toUtf8()
            + "]\r\n\"Before\"=\"kept\"\r\n";
        QByteArray file = head + entry;
        qsizetype entryStart = head.size();
        if (entry.isEmpty()) { // the same file as UTF-16LE with its mark
            const QString text = QString::fromUtf8(head + "\"PATH\"=\"/w/abc\"\r\n");
            file = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
            // Two bytes for the mark, then two for each UTF-16 unit of the head. Cuts advance by
            // single bytes, so some also split a character in half.
            entryStart = 2 + 2 * QString::fromUtf8(head).size();
        }
        // The first pass holds none of the entry and the last holds the complete file. Each pass
        // needs its own store, or a value from an earlier one could hide a failure.
        for (qsizetype cut = entryStart; cut <= file.size(); ++cut) {
            MemoryStore store;
            platform::readRegFile(file.first(cut), store);
            const testing::Read r = testing::readValue(store, kTool, "PATH");
            // Only the full file may yield the value. A cut that loses just the final line feed
            // must still read as absent, so the line end counts as part of the entry.
            if (cut == file.size())
                QCOMPARE(r.data, data);
            else if (r.result == platform::kStoreOk)
                QFAIL(qPrintable(QStringLiteral("cut at %1 of %2 reads \"%3\"")
                                     .arg(cut)
                                     .arg(file.size())
                                     .arg(QString::fromUtf8(r.data.toPercentEncoding()))));
            QCOMPARE(testing::readValue(store, kTool, "Before").data, QByteArray("kept\0", 5));
        }
    }

    void dataLongerThanTheBufferFails()
    {
        MemoryStore store;
        platform::readRegFile(testing::regFixture("broken.reg"), store);
        // Checking presence first shows that the failure below comes from the length, not from the
        // reader having dropped the line.
        QVERIFY(store.hasValue("SOFTWARE\\Good", "Wide"));
        QCOMPARE(testing::readValue(store, "SOFTWARE\\Good", "Wide").result, platform::kStoreMoreData);
    }

    // Each row: two entries, the first ending in a backslash; what the two
    // names read then (empty: absent). Only hex data continues on the next
    // line: a backslash that ends a string, escaped or not, leaves the next
    // entry whole.
    void onlyHexDataContinuesOnTheNextLine_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("next");
        // 2f,77 and 61,00 join into the four bytes of "/wa" and its zero. The indentation must not
        // get in the way of the hex digits.
        QTest::newRow("hex data continues, the next line's blanks dropped")
            << QByteArray("\"PATH\"=hex(1):2f,77,\\\n    61,00\n\"Next\"=\"x\"\n") << QByteArray("/wa\0", 4)
            << QByteArray("x\0", 2);
        QTest::newRow("a string ending in an escaped backslash")
            << QByteArray("\"PATH\"=\"C:\\\\Tools\\\\\"\n\"Next\"=\"x\"\n") << QByteArray("C:\\Tools\\\0", 10)
            << QByteArray("x\0", 2);
        // The string has no closing quote, so PATH is absent. Joining the lines at the backslash
        // would swallow "Next" as well.
        QTest::newRow("a string cut at a backslash")
            << QByteArray("\"PATH\"=\"C:\\\\Tools\\\n\"Next\"=\"x\"\n") << QByteArray() << QByteArray("x\0", 2);
        QTest::newRow("a number followed by a backslash")
            << QByteArray("\"PATH\"=dword:00000001\\\n\"Next\"=\"x\"\n") << QByteArray() << QByteArray("x\0", 2);
    }
    void onlyHexDataContinuesOnTheNextLine()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, next);
        MemoryStore store;
        platform::readRegFile("REGEDIT4\n[HKEY_LOCAL_MACHINE\\" + kTool.toUtf8() + "]\n" + lines, store);
        // Only the data is compared, so an absent value shows up as empty bytes. A stored empty
        // string would differ, since it carries a zero byte.
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, first);
        QCOMPARE(testing::readValue(store, kTool, "Next").data, next);
    }
};

QTEST_GUILESS_MAIN(TestRegFile)
#include "tst_regfile.moc"
