/*
 * Checks how .reg text becomes stored values and how the Linux store chooses between machine.reg
 * files and a desktop's own tool. The table tests parse a fixture straight into a memory store;
 * the others lay out temporary folders with tarvelia/machine.reg inside and give those folders to
 * a LinuxConfigStore. Both kinds end in the same read helper, which goes through the open, query
 * and close calls of the store interface. Folder order matters: the first folder holding a value
 * supplies it. The store is expected to notice files written after it was constructed.
 */
#include "RegFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include <sys/stat.h>

using platform::LinuxConfigStore;
using platform::MemoryStore;

namespace {

const QString kTool = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");

// A missing fixture aborts the run. Returning no bytes instead would let the rows that expect an
// absent value pass without testing anything.
QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(TARVELIA_FIXTURES "/reg/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Reads one value the way the launcher does.
struct Read {
    long result = -1;
    std::uint32_t type = 0;
    QByteArray data;
};

// The result is that of the first call to fail, or success. Type and data mean something only on
// success, so callers look at the result first.
Read read(platform::ConfigStore &store, const QString &key, const QString &name)
{
    Read r;
    platform::KeyHandle handle = 0;
    r.result = store.openKey(platform::kLocalMachine, key.toUtf8(), 0, 0x2003F, handle);
    if (r.result != platform::kStoreOk)
        return r;
    // This size is the limit the "Wide" tests depend on: a larger buffer could let that value
    // through and turn the expected failure into a success.
    std::array<unsigned char, 1024> buffer{};
    std::uint32_t size = buffer.size();
    r.result = store.queryValue(handle, name.toUtf8(), r.type, buffer.data(), size);
    if (r.result == platform::kStoreOk)
        r.data = QByteArray(reinterpret_cast<const char *>(buffer.data()), size);
    store.closeKey(handle);
    return r;
}

// The file object closes as the helper returns, so the bytes have been flushed by the time a store
// looks for them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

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
        // The text has 27 characters and the count is 28, so exactly one closing zero is expected.
        // The explicit count is needed because QByteArray would otherwise stop at the first zero.
        QTest::newRow("text gains one zero") << "regedit5.reg" << kTool << "PATH" << 1u
                                             << QByteArray("/usr/bin/sysinfo-tool --all\0", 28);
        QTest::newRow("escapes") << "regedit5.reg" << kTool << "Quoted" << 1u
                                 << QByteArray("say \"hi\" to C:\\Tools\0", 21);
        // The bytes 00 01 00 00 are the number 256 with its lowest byte first; the reverse order
        // would give 00 00 01 00.
        QTest::newRow("dword, least significant first") << "regedit5.reg" << kTool << "Count" << 4u
                                                        << QByteArray("\0\1\0\0", 4);
        QTest::newRow("hex") << "regedit5.reg" << kTool << "Blob" << 3u << QByteArray("\x01\x02\xff", 3);
        // Eight bytes are expected: A, B and C each followed by a zero, then a two-byte
        // terminator. They come back as bytes, not turned into UTF-8 as the plain texts are.
        QTest::newRow("hex(2) over two lines") << "regedit5.reg" << kTool << "Expand" << 2u
                                               << QByteArray("A\0B\0C\0\0\0", 8);
        // An empty name asks for the key's default value.
        QTest::newRow("default value") << "regedit5.reg" << kTool << "" << 1u << QByteArray("default\0", 8);
        QTest::newRow("names ignore case") << "regedit5.reg" << kTool.toUpper() << "path" << 1u
                                           << QByteArray("/usr/bin/sysinfo-tool --all\0", 28);
        QTest::newRow("second key") << "regedit5.reg" << "SOFTWARE\\Microsoft\\Shared Tools Location" << "MSINFO"
                                    << 1u << QByteArray("/opt/tools\0", 11);
        QTest::newRow("other roots are not the machine's")
            << "regedit5.reg" << "Software\\Elsewhere" << "PATH" << 0u << QByteArray();
        QTest::newRow("REGEDIT4 with CRLF") << "regedit4.reg" << kTool << "PATH" << 1u
                                            << QByteArray("/usr/bin/old-tool\0", 18);
        // The file is UTF-16 but the value is expected in UTF-8. The zero is appended separately,
        // as the constructor without a count leaves it out.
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
        // Type 0 here stands for a failed read, not for a value that was dropped;
        // dataLongerThanTheBufferFails tells the two apart.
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
        platform::readRegFile(fixture(file), store);
        const Read r = read(store, key, name);
        // For an absent value any failure code will do, and the data column is not compared.
        if (type == 0) {
            QVERIFY(r.result != platform::kStoreOk);
            return;
        }
        QCOMPARE(r.result, platform::kStoreOk);
        QCOMPARE(r.type, type);
        QCOMPARE(r.data, data);
    }

    void dataLongerThanTheBufferFails()
    {
        MemoryStore store;
        platform::readRegFile(fixture("broken.reg"), store);
        // Finding the value in the store first shows that the parser kept it, so the failure below
        // comes from the buffer's size and not from a missing value.
        QVERIFY(store.hasValue("SOFTWARE\\Good", "Wide"));
        QCOMPARE(read(store, "SOFTWARE\\Good", "Wide").result, platform::kStoreMoreData);
    }

    void earlierFoldersWin()
    {
        QTemporaryDir first, second;
        writeFile(first.filePath("tarvelia/machine.reg"), fixture("regedit4.reg"));
        writeFile(second.filePath("tarvelia/machine.reg"), fixture("regedit5.reg"));
        // The program finder finds nothing, so whatever is read must have come from the files.
        // PATH is in both folders and shows the order; Count comes from the second one.
        LinuxConfigStore store({first.path(), second.path()}, {}, [](const QString &) { return QString(); });
        QCOMPARE(read(store, kTool, "PATH").data, QByteArray("/usr/bin/old-tool\0", 18));
        QCOMPARE(read(store, kTool, "Count").type, 4u); // the later folder still adds its own
    }

    void aBadFileSpoilsNoGoodOne()
    {
        QTemporaryDir bad, good;
        writeFile(bad.filePath("tarvelia/machine.reg"), fixture("broken.reg"));
        writeFile(good.filePath("tarvelia/machine.reg"), fixture("regedit4.reg"));
        // The broken file's folder is listed first, so the good file must still be reached after
        // it.
        LinuxConfigStore store({bad.path(), good.path()}, {}, [](const QString &) { return QString(); });
        QCOMPARE(read(store, kTool, "PATH").data, QByteArray("/usr/bin/old-tool\0", 18));
    }

    void aFileOverOneMebibyteIsNotRead()
    {
        QTemporaryDir dir;
        QByteArray big = fixture("regedit4.reg");
        // The padding alone is as long as the limit, so with the fixture in front the file is over
        // it. The fixture has a PATH value, so reading even the beginning of the file would make
        // the test fail.
        big.append(QByteArray(platform::kMaxRegFileSize, ';'));
        writeFile(dir.filePath("tarvelia/machine.reg"), big);
        LinuxConfigStore store({dir.path()}, {}, [](const QString &) { return QString(); });
        QVERIFY(read(store, kTool, "PATH").result != platform::kStoreOk);
    }

    void aPipeInPlaceOfTheFileDoesNotHang()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("tarvelia"));
        // Nobody writes to this pipe, so an ordinary blocking open for reading would wait forever.
        // A regression here shows as a test that never ends rather than as a failed comparison.
        QVERIFY(mkfifo(QFile::encodeName(dir.filePath("tarvelia/machine.reg")).constData(), 0600) == 0);
        LinuxConfigStore store({dir.path()}, {}, [](const QString &) { return QString(); });
        QVERIFY(read(store, kTool, "PATH").result != platform::kStoreOk);
    }

    // One store object is asked before and after the file appears; if it remembered the first
    // miss, the second lookup would fail.
    void readsAfreshAtEveryLookup()
    {
        QTemporaryDir dir;
        LinuxConfigStore store({dir.path()}, {}, [](const QString &) { return QString(); });
        QVERIFY(read(store, kTool, "PATH").result != platform::kStoreOk);
        writeFile(dir.filePath("tarvelia/machine.reg"), fixture("regedit4.reg"));
        QCOMPARE(read(store, kTool, "PATH").result, platform::kStoreOk);
    }

    // Each row: the desktop, the programs installed, the command the store answers with.
    void desktopToolAnswersWhenNoFileDoes_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("command");
        // The desktop is a list parted by colons, and GNOME counts though it comes second. Both
        // programs are installed, so the row also shows that the desktop's own tool goes before
        // hardinfo.
        QTest::newRow("GNOME") << "ubuntu:GNOME" << QStringList{"gnome-control-center", "hardinfo"}
                               << "/usr/bin/gnome-control-center info-overview";
        QTest::newRow("KDE") << "KDE" << QStringList{"kinfocenter"} << "/usr/bin/kinfocenter";
        QTest::newRow("XFCE") << "XFCE" << QStringList{"xfce4-about"} << "/usr/bin/xfce4-about";
        QTest::newRow("Cinnamon") << "X-Cinnamon" << QStringList{"cinnamon-settings"} << "/usr/bin/cinnamon-settings info";
        QTest::newRow("MATE") << "MATE" << QStringList{"mate-system-monitor"}
                              << "/usr/bin/mate-system-monitor --show-system-tab";
        QTest::newRow("LXQt") << "LXQt" << QStringList{"lxqt-about"} << "/usr/bin/lxqt-about";
        QTest::newRow("desktop's tool missing, hardinfo there") << "GNOME" << QStringList{"hardinfo"}
                                                               << "/usr/bin/hardinfo";
        QTest::newRow("no desktop") << "" << QStringList{"hardinfo"} << "/usr/bin/hardinfo";
        // An empty command marks a row where the lookup must fail.
        QTest::newRow("nothing installed") << "KDE" << QStringList{} << "";
    }
    void desktopToolAnswersWhenNoFileDoes()
    {
        QFETCH(QString, desktop);
        QFETCH(QStringList, installed);
        QFETCH(QString, command);
        QTemporaryDir empty;
        // The list is captured by value, so the finder does not depend on the test's own variable.
        // A null string reports a program as not installed.
        auto find = [installed](const QString &program) {
            return installed.contains(program) ? QStringLiteral("/usr/bin/") + program : QString();
        };
        LinuxConfigStore store({empty.path()}, desktop, find);
        const Read r = read(store, kTool, "PATH");
        if (command.isEmpty()) {
            QVERIFY(r.result != platform::kStoreOk);
            return;
        }
        // The desktop's command is expected with a closing zero, the same form as a text read from
        // a file.
        QCOMPARE(r.data, command.toUtf8() + '\0');

        // A file naming the tool wins over the desktop's.
        writeFile(empty.filePath("tarvelia/machine.reg"), fixture("regedit4.reg"));
        QCOMPARE(read(store, kTool, "PATH").data, QByteArray("/usr/bin/old-tool\0", 18));
    }
};

QTEST_GUILESS_MAIN(TestRegFile)
#include "tst_regfile.moc"
