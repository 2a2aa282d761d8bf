// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "about_window/frmAbout.h"
#include "platform/store/StoreText.h"
#include "tests/support/FakeServices.h"

#include <QTest>

#include <stdexcept>

using platform::MemoryStore;

namespace {

const QString kKey1 = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kKey2 = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

MemoryStore::Value text(const QByteArray &bytes) { return {platform::kTypeText, bytes}; }

// A store location as a test row writes it: absent, or a value.
struct Location {
    // A default Location is absent, which the constant none relies on. Being present with no bytes
    // is a separate case: the value exists in the store, and the search ends there instead of
    // moving on to location 2.
    bool present = false;
    MemoryStore::Value value;
};

} // namespace

// Declares the type to Qt's meta-type system, through which addColumn and QFETCH carry a Location.
// The macro specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Location)

class TestSysInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: the two locations, the files that exist, the programs that
    // start; what is launched, whether the box shows, whether location 2 was read.
    void startSysInfo_data()
    {
        // The << chains below must follow the order and types of these columns, which QtTest
        // checks at run time. QFETCH finds a column by its name, so the names must match too.
        QTest::addColumn<Location>("first");
        QTest::addColumn<Location>("second");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("startable");
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<bool>("message");
        QTest::addColumn<bool>("secondRead");

        const Location none;
        const Location tool{true, text("/usr/bin/sysinfo-tool\0")};
        const Location folder{true, text("/opt/tools\0")};
        const Location folderWithSlash{true, text("/opt/tools\\\0")};
        const QStringList toolFile{"/opt/tools\\MSINFO32.EXE"};

        QTest::newRow("neither location")
            << none << none << QStringList{} << QStringList{} << QStringList{} << true << true;
        // Both programs could start here, so launching only the first shows that location 1 is
        // preferred and not merely the one that works.
        QTest::newRow("location 1 wins over 2")
            << tool << folder << toolFile << QStringList{"/usr/bin/sysinfo-tool", toolFile[0]}
            << QStringList{"/usr/bin/sysinfo-tool"} << false << false;
        // Location 2 would succeed here, with its file present and startable. An empty launch list
        // therefore shows that a failed start at location 1 ends the search.
        QTest::newRow("location 1 names a missing program: 2 is never read")
            << tool << folder << toolFile << QStringList{toolFile[0]} << QStringList{} << true << false;
        QTest::newRow("location 2 folder holds the tool")
            << none << folder << toolFile << toolFile << toolFile << false << true;
        // The separator is added without looking at the folder's end: "/opt/tools\" plus
        // "\MSINFO32.EXE" gives two backslashes, and the fakes compare paths as exact text.
        QTest::newRow("a folder ending in a backslash keeps it")
            << none << folderWithSlash << QStringList{"/opt/tools\\\\MSINFO32.EXE"}
            << QStringList{"/opt/tools\\\\MSINFO32.EXE"} << QStringList{"/opt/tools\\\\MSINFO32.EXE"} << false << true;
        // The tool is startable but not among the existing files, so the empty launch list shows
        // that the file test comes before the start.
        QTest::newRow("location 2 folder without the tool")
            << none << folder << QStringList{} << toolFile << QStringList{} << true << true;
        // With no bytes at all, GetKeyValue throws, as anEmptyValueRaisesOutOfGetKeyValue shows.
        // StartSysInfo has to turn that into the message, and location 2 stays unread although it
        // would work.
        QTest::newRow("an empty value at location 1 stops at once")
            << Location{true, text("")} << folder << toolFile << toolFile << QStringList{} << true << false;
        QTest::newRow("expandable text at location 1: the empty path fails")
            << Location{true, {platform::kTypeExpandText, "/usr/bin/sysinfo-tool\0"}} << folder << toolFile << toolFile
            << QStringList{} << true << false;
        // The single byte is the final zero, which is dropped, so the read succeeds with an empty
        // path. A found but empty value is not a missing one, hence no step to location 2.
        QTest::newRow("empty text at location 1: no fallback")
            << Location{true, text(QByteArray(1, '\0'))} << folder << toolFile << toolFile << QStringList{} << true
            << false;
        // A value larger than the 1024-byte buffer makes the read fail, and a failed read is what
        // sends the search on to location 2.
        QTest::newRow("location 1 over 1024 bytes counts as missing")
            << Location{true, text(QByteArray(1025, 'a'))} << folder << toolFile << toolFile << toolFile << false
            << true;
        // The limit is inclusive: 1023 letters and the final zero fill the 1024 bytes, and the
        // launched path is the 1023 letters.
        QTest::newRow("location 1 of exactly 1024 bytes is read")
            << Location{true, text(QByteArray(1023, 'a') + '\0')} << none << QStringList{}
            << QStringList{QString(1023, u'a')} << QStringList{QString(1023, u'a')} << false << false;
    }
    void startSysInfo()
    {
        QFETCH(Location, first);
        QFETCH(Location, second);
        QFETCH(QStringList, files);
        QFETCH(QStringList, startable);
        QFETCH(QStringList, launched);
        QFETCH(bool, message);
        QFETCH(bool, secondRead);

        fakes::Services fakes(core::Date::fromYmd(2026, 12, 22));
        // An absent location writes nothing, so in this new store its key is missing as well as
        // its value.
        if (first.present)
            fakes.store.setValue(kKey1, "PATH", first.value);
        if (second.present)
            fakes.store.setValue(kKey2, "MSINFO", second.value);
        // Existing files and startable programs are set separately, so a row can have a file that
        // does not start or a program whose file is not found.
        fakes.files.existing = QSet<QString>(files.begin(), files.end());
        fakes.launcher.startable = QSet<QString>(startable.begin(), startable.end());
        frmAbout about(fakes.services, nullptr);

        about.StartSysInfo(); // never throws

        QCOMPARE(fakes.launcher.launched, launched);
        for (int style : fakes.launcher.styles)
            QCOMPARE(style, 1);
        // One box at most, even where several steps fail on the way.
        QCOMPARE(fakes.messages.shown.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(fakes.messages.shown[0].text, kUnavailable);
            QCOMPARE(fakes.messages.shown[0].style, 0);
            QVERIFY(!fakes.messages.shown[0].title); // the box bears the application title
        }
        // The launch list cannot tell whether location 2 was consulted, so the log of opened keys
        // decides. Each logged open must also ask for the same root, options and read access.
        bool read2 = false;
        for (const fakes::OpenCall &open : fakes.store.opens) {
            QCOMPARE(open.root, platform::kLocalMachine);
            QCOMPARE(open.options, 0u);
            QCOMPARE(open.access, 0x20019u); // KEY_READ: read rights only
            read2 |= open.path == kKey2.toUtf8();
        }
        QCOMPARE(read2, secondRead);
        // Every key opened must be closed again, also in the rows where reading throws.
        QCOMPARE(fakes.store.openKeys, 0);
    }

    void errorsOfTheFileTestEndInTheMessage()
    {
        fakes::Services fakes(core::Date::fromYmd(2026, 12, 22));
        // Only location 2 is set, so the search passes location 1 and reaches the file test, which
        // the next line makes fail.
        fakes.store.setText(kKey2, "MSINFO", "/opt/tools");
        fakes.files.failOn = {"/opt/tools\\MSINFO32.EXE"};
        frmAbout about(fakes.services, nullptr);
        about.StartSysInfo();
        QCOMPARE(fakes.messages.shown.size(), 1);
        QVERIFY(fakes.launcher.launched.isEmpty());
    }

    void twoClicksStartTwoInstances()
    {
        fakes::Services fakes(core::Date::fromYmd(2026, 12, 22));
        fakes.store.setText(kKey1, "PATH", "/usr/bin/sysinfo-tool");
        fakes.launcher.startable = {"/usr/bin/sysinfo-tool"};
        frmAbout about(fakes.services, nullptr);
        // Each click searches and launches afresh; nothing remembers that an instance was already
        // started.
        about.cmdSysInfo_Click();
        about.cmdSysInfo_Click();
        QCOMPARE(fakes.launcher.launched.size(), 2);
    }

    // Each row: the stored value (or none), what GetKeyValue returns and leaves in KeyVal.
    void getKeyValue_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("keyVal");
        const uint sz = platform::kTypeText, num = platform::kTypeNumber;
        // The length is passed because QByteArray made from a plain C string stops at the first
        // zero byte and would lose the one under test.
        QTest::newRow("text with one final zero loses it") << true << sz << QByteArray("abc\0", 4) << true << "abc";
        QTest::newRow("text without a final zero is whole") << true << sz << QByteArray("abc") << true << "abc";
        QTest::newRow("of two final zeros only the last goes")
            << true << sz << QByteArray("ab\0\0", 4) << true << QString::fromUtf8("ab\0", 3);
        // Narrow text in the system's code page: UTF-8 here, 1251 on a Russian Windows.
        QTest::newRow("Cyrillic text") << true << sz << platform::narrow(QStringLiteral("Сведения")) + '\0' << true
                                       << "Сведения";
        // The lowest byte comes first: 0 + 1 * 256 + 0 + 0 = 256.
        QTest::newRow("number 0,1,0,0 is 256") << true << num << QByteArray("\0\1\0\0", 4) << true << "256";
        QTest::newRow("number 0,0,0,0 is 0") << true << num << QByteArray("\0\0\0\0", 4) << true << "0";
        QTest::newRow("number with the top bit set is unsigned")
            << true << num << QByteArray("\xff\xff\xff\xff", 4) << true << "4294967295";
        // Only four bytes are a number; data of any other length is read
        // and gives no text, as a value of another type (none raises).
        for (int length = 1; length <= 8; ++length)
            if (length != 4)
                QTest::addRow("number of %d bytes gives no text", length)
                    << true << num << QByteArray("\1\2\3\4\5\6\7\x80", length) << true << "before";
        // "before" is what getKeyValue() puts in the variable beforehand, so this row expects
        // success with KeyVal left as it was.
        QTest::newRow("binary is read without text")
            << true << uint(platform::kTypeBinary) << QByteArray("xy") << true << "before";
        QTest::newRow("exactly 1024 bytes") << true << sz << QByteArray(1024, 'z') << true << QString(1024, u'z');
        // One byte over the buffer is a failure, and a failure clears KeyVal, unlike the
        // successful read of an unsuited type above.
        QTest::newRow("1025 bytes fail and empty KeyVal") << true << sz << QByteArray(1025, 'z') << false << "";
        QTest::newRow("missing value empties KeyVal") << false << sz << QByteArray() << false << "";
    }
    void getKeyValue()
    {
        QFETCH(bool, present);
        QFETCH(uint, type);
        QFETCH(QByteArray, data);
        QFETCH(bool, result);
        QFETCH(QString, keyVal);
        fakes::Services fakes(core::Date::fromYmd(2026, 12, 22));
        fakes.store.setText(kKey1, "Other", "x"); // the key exists either way
        if (present)
            fakes.store.setValue(kKey1, "PATH", {type, data});
        frmAbout about(fakes.services, nullptr);
        // A non-empty start value tells a KeyVal that was cleared from one that was not touched.
        QString value = QStringLiteral("before");
        QCOMPARE(about.GetKeyValue(platform::kLocalMachine, kKey1, "path", value), result); // names ignore case
        QCOMPARE(value, keyVal);
        // One query with a 1024-byte buffer is expected in every row, even for a missing value:
        // there is no second attempt with a larger buffer.
        QCOMPARE(fakes.store.bufferSizes, QList<std::uint32_t>{1024});
        QCOMPARE(fakes.store.openKeys, 0);
    }

    void getKeyValueOnAMissingKey()
    {
        fakes::Services fakes(core::Date::fromYmd(2026, 12, 22));
        frmAbout about(fakes.services, nullptr);
        QString value = QStringLiteral("before");
        QVERIFY(!about.GetKeyValue(platform::kLocalMachine, kKey1, "PATH", value));
        QVERIFY(value.isEmpty());
        // When the key cannot be opened no value is queried, yet KeyVal is still emptied.
        QVERIFY(fakes.store.bufferSizes.isEmpty());
    }

    void anEmptyValueRaisesOutOfGetKeyValue_data()
    {
        QTest::addColumn<uint>("type");
        QTest::newRow("text") << uint(platform::kTypeText);
        QTest::newRow("number") << uint(platform::kTypeNumber);
    }
    void anEmptyValueRaisesOutOfGetKeyValue()
    {
        QFETCH(uint, type);
        fakes::Services fakes(core::Date::fromYmd(2026, 12, 22));
        fakes.store.setValue(kKey1, "PATH", {type, QByteArray()});
        frmAbout about(fakes.services, nullptr);
        QString value = QStringLiteral("before");
        // Zero bytes raise for both types instead of returning false. The checks after it require
        // KeyVal to keep its old text and the key to be closed while the exception passes through.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 about.GetKeyValue(platform::kLocalMachine, kKey1, "PATH", value));
        QCOMPARE(value, QStringLiteral("before"));
        QCOMPARE(fakes.store.openKeys, 0);
    }
};

QTEST_MAIN(TestSysInfo)
#include "tst_sysinfo.moc"
