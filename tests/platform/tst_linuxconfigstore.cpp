// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/LinuxConfigStore.h"
#include "platform/linux/StoreFile.h"
#include "platform/store/StoreKeys.h"
#include "tests/support/StoreReading.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::LinuxConfigStore;

namespace {

const QString kTool = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kFolder = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
// Ends with the blank line that follows the version line, so a test can append a bracketed key
// straight after it.
const QByteArray kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

// Serves as the store's program search. An empty string means the program is not installed, so
// with this search a fallback answer is /usr/bin/hardinfo, which cannot be mistaken for the tool
// named in the fixture files.
QString hardinfoOnly(const QString &program)
{
    return program == QLatin1String("hardinfo") ? QStringLiteral("/usr/bin/hardinfo") : QString();
}

// Sets the exact mode whatever the umask is, which creating a file or folder would not do. The
// digits may include the sticky bit, as in 01777.
bool changeMode(const QString &path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }

// Uses lchown so that a link itself changes owner, not what it points to. Giving a file away takes
// root, so callers check for that first and skip otherwise.
bool giveAway(const QString &path) // to nobody
{
    return ::lchown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

// No descriptor left to open while it lives.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp()
    {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        // Starts from the saved limits so that the hard limit stays as it was. Lowering that too
        // would keep an ordinary user from raising the soft limit again in the destructor.
        struct rlimit none = saved_;
        none.rlim_cur = 0; // no descriptor number is below it
        ::setrlimit(RLIMIT_NOFILE, &none);
    }
    // Descriptors that were open before stay usable throughout, as the limit only stops new ones
    // from being made.
    ~DescriptorsUsedUp() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    struct rlimit saved_ { };
};

// A listening Unix socket at a path while it lives.
class Socket {
public:
    // Closing does not remove the socket's entry from the file system. That is left to the
    // temporary folder, which is declared before the socket in the test and so outlives it.
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool bindTo(const QByteArray &path)
    {
        // Zeroed in full, so the path copied in below is followed by a terminating NUL.
        struct sockaddr_un address { };
        address.sun_family = AF_UNIX;
        // The test is >= to leave a byte for the terminator: with the 108 bytes Linux gives
        // sun_path, a path of 107 bytes fits and one of 108 is refused.
        if (size_t(path.size()) >= sizeof address.sun_path)
            return false;
        std::copy(path.begin(), path.end(), address.sun_path);
        // Kept in the member before bind and listen are tried, so the destructor closes it even
        // when one of them fails.
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        return fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
            && ::listen(fd_, 1) == 0;
    }

private:
    int fd_ = -1;
};

// What `lookup` answers run as an ordinary user, for whom `reach` can be
// searched and `closed` cannot: as this one, or, for root, in a child that
// has become nobody. None, with `why` said, when no such user can be had.
std::optional<QByteArray> asOrdinaryUser(const QByteArray &reach, const QByteArray &closed,
                                         const std::function<QByteArray()> &lookup, QString &why)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    // The child leaves through _exit on each path, so its copies of the caller's objects are not
    // destroyed. Otherwise its copy of the QTemporaryDir would delete the folder the parent is
    // still using.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The order matters: groups go first and the user last, because a process that is no
        // longer root may not change its groups. Setting the real, effective and saved ids
        // together leaves no way back to root.
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0
                || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(2);
        // access() judges by the real user id, which is why that one had to change as well.
        // Without a way into the temporary folder, the lookup would find nothing for the wrong
        // reason.
        if (::access(reach.constData(), X_OK) != 0)
            ::_exit(3);
        // If the closed folder can be searched after all, the lookup would not meet the case under
        // test, so the child reports that instead of an answer.
        if (::access(closed.constData(), X_OK) == 0)
            ::_exit(4);
        const QByteArray answer = lookup();
        // A short write counts as a failure, so the parent does not take a truncated answer for a
        // whole one.
        const bool written = ::write(channel[1], answer.constData(), size_t(answer.size())) == answer.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray answer;
    char chunk[256];
    ssize_t got;
    // Reading ends when no writer is left, which is why the parent has closed its own copy of the
    // write end; with that open, this loop would wait forever. Reading before waitpid also lets a
    // child finish whose answer is larger than the pipe holds.
    while ((got = ::read(channel[0], chunk, sizeof chunk)) > 0)
        answer.append(chunk, qsizetype(got));
    ::close(channel[0]);
    int status = 0;
    // A failed fork arrives here too, with an empty answer, and child < 0 catches it before
    // waitpid could be called with -1, which would wait for any child.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // The codes are those the child exits with above. A child ended by a signal has no exit
        // code and gets -1, which falls through to the general message.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        why = code == 2 ? QStringLiteral("root could not become nobody")
            : code == 3 ? QStringLiteral("nobody cannot reach the temporary folder")
            : code == 4 ? QStringLiteral("a folder of mode 000 is searchable here (fakeroot, or a capability)")
                        : QStringLiteral("the lookup as nobody failed");
        return std::nullopt;
    }
    return answer;
}

// Values are compared with their closing NUL, so the length is given outright: 17 characters of
// path and one NUL make 18. Built without a length, the array would stop before the NUL.
const QByteArray kOldTool("/usr/bin/old-tool\0", 18);
const QByteArray kHardinfo("/usr/bin/hardinfo\0", 18);

} // namespace

// Qt Test runs each private slot as a test of its own. Where a slot has a partner ending in _data,
// it runs once for each row the partner adds, and QFETCH picks up that row's columns by name.
class TestLinuxConfigStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void earlierFoldersWin()
    {
        QTemporaryDir first, second;
        QVERIFY(testing::writeFile(first.filePath("tarvelia/machine.reg"), testing::regFixture("regedit4.reg")));
        QVERIFY(testing::writeFile(second.filePath("tarvelia/machine.reg"), testing::regFixture("regedit5.reg")));
        // The program search finds nothing here, so the desktop's tool cannot supply an answer and
        // what is read must come from the files.
        LinuxConfigStore store({first.path(), second.path()}, {}, [](const QString &) { return QString(); });
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, QByteArray("/usr/bin/old-tool\0", 18));
        // Both values are read from the same key, so folders are merged value by value; an earlier
        // folder does not hide the whole key. Type 4 is REG_DWORD.
        QCOMPARE(testing::readValue(store, kTool, "Count").type, 4u); // the later folder still adds its own
    }

    void aBadFileSpoilsNoGoodOne()
    {
        QTemporaryDir bad, good;
        // The broken file stands in the folder that takes precedence, so the good one is reached
        // only if the failure to parse does not end the lookup.
        QVERIFY(testing::writeFile(bad.filePath("tarvelia/machine.reg"), testing::regFixture("broken.reg")));
        QVERIFY(testing::writeFile(good.filePath("tarvelia/machine.reg"), testing::regFixture("regedit4.reg")));
        LinuxConfigStore store({bad.path(), good.path()}, {}, [](const QString &) { return QString(); });
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, QByteArray("/usr/bin/old-tool\0", 18));
    }

    void aFileOverOneMebibyteIsNotRead()
    {
        QTemporaryDir dir;
        QByteArray big = testing::regFixture("regedit4.reg");
        // The fixture stays intact at the front and a semicolon starts a comment in a .reg file,
        // so size is the one reason to refuse it: it is over the cap by the fixture's own length.
        big.append(QByteArray(platform::kMaxRegFileSize, ';'));
        QVERIFY(testing::writeFile(dir.filePath("tarvelia/machine.reg"), big));
        LinuxConfigStore store({dir.path()}, {}, [](const QString &) { return QString(); });
        QVERIFY(testing::readValue(store, kTool, "PATH").result != platform::kStoreOk);
    }

    // Each row: what stands where the store file goes. None is an ordinary
    // file, so the store answers as with no file (the desktop's tool), at
    // once: a pipe's open does not wait for a writer.
    void whatIsNoOrdinaryFileIsPassedOver_data()
    {
        QTest::addColumn<QString>("thing");
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a socket") << "socket";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a device, through a link") << "device";
    }
    void whatIsNoOrdinaryFileIsPassedOver()
    {
        QFETCH(QString, thing);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("tarvelia")));
        const QString path = dir.filePath("tarvelia/machine.reg");
        const QByteArray name = QFile::encodeName(path);
        // Declared out here and not in its branch, so that it is still listening when the store
        // looks at the path.
        Socket socket;
        if (thing == "pipe")
            QVERIFY(::mkfifo(name.constData(), 0600) == 0);
        else if (thing == "socket")
            QVERIFY(socket.bindTo(name));
        else if (thing == "folder")
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        LinuxConfigStore store({dir.path()}, {}, hardinfoOnly);
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, kHardinfo);
        // The outcome is Ignored and not Failed, which is what lets the desktop's tool answer
        // above; a failed read would have held it back.
        QCOMPARE(platform::readStoreFile(path).outcome, platform::StoreFile::Ignored);
    }

    void readsAfreshAtEveryLookup()
    {
        QTemporaryDir dir;
        // One store spans both lookups, so this also shows that a file's absence is not
        // remembered.
        LinuxConfigStore store({dir.path()}, {}, [](const QString &) { return QString(); });
        QVERIFY(testing::readValue(store, kTool, "PATH").result != platform::kStoreOk);
        QVERIFY(testing::writeFile(dir.filePath("tarvelia/machine.reg"), testing::regFixture("regedit4.reg")));
        QCOMPARE(testing::readValue(store, kTool, "PATH").result, platform::kStoreOk);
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
        // The new text is exactly as long as the old, so a store that noticed changes by file size
        // alone would go on answering /opt/a.
        QVERIFY(testing::writeFile(path, kHeader + key + "\"PATH\"=\"/opt/b\"\r\n"));
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, QByteArray("/opt/b\0", 7));
        QVERIFY(QFile::remove(path));
        QVERIFY(testing::readValue(store, kTool, "PATH").result != platform::kStoreOk);
    }

    // Each row: who could have written the store file or a folder above
    // it, and whose tool the store answers with: the file's, or, where the
    // file is no store file, the desktop's (hardinfo).
    void onlyFilesOnlyRootOrTheUserCouldWriteCount_data()
    {
        // The first word of change picks the file or folder to alter, and the second is an octal
        // mode or nobody. Rows about links are matched by their phrases instead, and the empty row
        // alters nothing.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("an ordinary file") << "" << kOldTool;
        QTest::newRow("a file anyone may write") << "file 0666" << kHardinfo;
        QTest::newRow("a file its group may write") << "file 0664" << kHardinfo;
        QTest::newRow("a file anyone may write, sticky") << "file 01666" << kHardinfo;
        QTest::newRow("its folder anyone may write") << "tarvelia 0777" << kHardinfo;
        QTest::newRow("the XDG folder anyone may write") << "xdg 0777" << kHardinfo;
        // In a sticky folder others may add entries but not remove or rename ours, so this row
        // still counts while plain 0777 does not. On the file itself, as in the row with 01666,
        // the bit protects nothing.
        QTest::newRow("the XDG folder anyone may write, sticky") << "xdg 01777" << kOldTool;
        QTest::newRow("a file of another user") << "file nobody" << kHardinfo;
        QTest::newRow("a folder of another user") << "xdg nobody" << kHardinfo;
        // A link is judged by the folder that holds it, and, where others may
        // add entries there, by whose it is.
        QTest::newRow("a link from an open folder to a good file") << "link from open" << kHardinfo;
        QTest::newRow("a link to a file in an open folder") << "link to open" << kHardinfo;
        QTest::newRow("our link to a folder, in a sticky folder") << "folder link in sticky" << kOldTool;
        QTest::newRow("our relative link, in a sticky folder") << "relative link in sticky" << kOldTool;
        QTest::newRow("another's link to a folder, in a sticky folder") << "folder link in sticky nobody" << kHardinfo;
        QTest::newRow("another's link to the file, in a sticky folder") << "file link in sticky nobody" << kHardinfo;
    }
    void onlyFilesOnlyRootOrTheUserCouldWriteCount()
    {
        QFETCH(QString, change);
        QFETCH(QByteArray, answer);
        QTemporaryDir dir;
        const QString xdg = dir.filePath("xdg"), folder = xdg + "/tarvelia", file = folder + "/machine.reg";
        QVERIFY(testing::writeFile(file, testing::regFixture("regedit4.reg")));
        // Fixed modes keep the rows independent of the umask. Under a umask of 002 the file would
        // start out as 0664, which one of the rows expects to be refused.
        QVERIFY(changeMode(file, 0644) && changeMode(folder, 0755) && changeMode(xdg, 0755));
        QString configDir = xdg;
        const QStringList words = change.split(u' ');
        // Splitting an empty string still gives one empty word, so words[0] exists in the row that
        // changes nothing.
        const QString place = words[0] == "file" ? file : words[0] == "tarvelia" ? folder : xdg;
        // Has to come before the general test for nobody below: some of these rows end in that
        // word too, and there the folder would be given away and no link made.
        if (change.contains("link in sticky")) {
            if (change.endsWith("nobody") && ::geteuid() != 0)
                QSKIP("giving a link away takes root");
            const QString sticky = dir.filePath("sticky");
            QVERIFY(QDir().mkpath(sticky) && changeMode(sticky, 01777));
            QString link = sticky + "/tarvelia";
            // Here the link to the file must lie directly in the sticky folder, so top/tarvelia is
            // itself a link to that folder. The lookup goes from top/tarvelia/machine.reg to
            // sticky/machine.reg and on to the real file.
            if (change.startsWith("file")) {
                link = sticky + "/machine.reg";
                QVERIFY(QFile::link(file, link));
                QVERIFY(QDir().mkpath(dir.filePath("top")) && QFile::link(sticky, dir.filePath("top/tarvelia")));
                configDir = dir.filePath("top");
            } else {
                // A relative target is resolved from the folder that holds the link, so from
                // sticky this leads to xdg/tarvelia beside it. Resolved from the working
                // directory, it would miss.
                const QByteArray target = change.startsWith("relative") ? "../xdg/tarvelia" : QFile::encodeName(folder);
                QVERIFY(::symlink(target.constData(), QFile::encodeName(link).constData()) == 0);
                configDir = sticky;
            }
            if (change.endsWith("nobody"))
                QVERIFY(giveAway(link));
        } else if (change.endsWith("nobody")) {
            if (::geteuid() != 0)
                QSKIP("giving a file away takes root");
            QVERIFY(giveAway(place));
        } else if (change == "link from open") {
            const QString open = dir.filePath("open");
            // Only the outer folder is opened up. The file and the tarvelia folder holding the
            // link keep tight modes, so the refusal has to come from a folder further up the path.
            QVERIFY(QDir().mkpath(open + "/tarvelia") && changeMode(open, 0777));
            QVERIFY(QFile::link(file, open + "/tarvelia/machine.reg"));
            configDir = open;
        } else if (change == "link to open") {
            const QString open = dir.filePath("open"), good = dir.filePath("good");
            QVERIFY(QDir().mkpath(open) && changeMode(open, 0777) && QDir().mkpath(good + "/tarvelia"));
            // The reverse case: the configured path has no open folder on it, but the file now
            // lives in one, so the folders at the link's target must be judged as well.
            QVERIFY(QFile::rename(file, open + "/machine.reg"));
            QVERIFY(QFile::link(open + "/machine.reg", good + "/tarvelia/machine.reg"));
            configDir = good;
        } else if (!change.isEmpty()) {
            // Base 8 is given because the words are octal modes: "01777" becomes the sticky bit
            // plus 0777.
            QVERIFY(changeMode(place, mode_t(words[1].toUInt(nullptr, 8))));
        }
        LinuxConfigStore store({configDir}, {}, hardinfoOnly);
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, answer);
    }

    // Each row: a store file that is there but cannot be read. The store
    // then names no tool at either location, not even the desktop's.
    void aFileThatCannotBeReadIsNoAbsentFile_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::newRow("no descriptor left") << "descriptors";
        QTest::newRow("a link to itself") << "loop";
        QTest::newRow("over the size cap") << "size";
        QTest::newRow("the lookup's cap: five different files of 1 MiB") << "five";
    }
    void aFileThatCannotBeReadIsNoAbsentFile()
    {
        QFETCH(QString, trouble);
        QTemporaryDir dir;
        const QString file = dir.filePath("tarvelia/machine.reg");
        QByteArray text = testing::regFixture("regedit4.reg");
        QStringList dirs{dir.path()};
        if (trouble == "loop") {
            // Following the link leads back to itself, so opening it fails although an entry is
            // there. That must not be taken for a missing file.
            QVERIFY(QDir().mkpath(dir.filePath("tarvelia")) && QFile::link(file, file));
        } else {
            if (trouble == "size")
                text.append(QByteArray(platform::kMaxRegFileSize, ';'));
            // Fills the text up to exactly the cap for one file. Each of the five is then
            // acceptable alone, and only their total can be too much.
            if (trouble == "five")
                text.append(QByteArray(platform::kMaxRegFileSize - text.size(), ';'));
            QVERIFY(testing::writeFile(file, text));
        }
        // Adds folders 1 to 4 to the one already listed, which makes five. Their contents are
        // equal, but they are separate files and each counts towards the total.
        for (int i = 1; trouble == "five" && i < 5; ++i) {
            dirs << dir.filePath(QString::number(i));
            QVERIFY(testing::writeFile(dirs.last() + "/tarvelia/machine.reg", text));
        }
        LinuxConfigStore store(dirs, {}, hardinfoOnly);
        std::optional<DescriptorsUsedUp> usedUp;
        // Done last, since writing the files above needs descriptors itself.
        if (trouble == "descriptors")
            usedUp.emplace();
        // Both results are taken before either is checked, so the limit is back to normal by the
        // time Qt Test may have to report a failure.
        const long first = testing::readValue(store, kTool, "PATH").result;
        const long second = testing::readValue(store, kFolder, "MSINFO").result;
        usedUp.reset();
        QVERIFY(first != platform::kStoreOk);
        QVERIFY(second != platform::kStoreOk);
    }

    // The same file named many times is read once, so it does not count
    // against the lookup's cap more than once.
    void aFileNamedTwiceIsReadOnce()
    {
        QTemporaryDir dir;
        QByteArray text = testing::regFixture("regedit4.reg");
        // Exactly at the cap for one file, so counting it even five times would already break the
        // lookup's total, as the test above shows.
        text.append(QByteArray(platform::kMaxRegFileSize - text.size(), ';'));
        QVERIFY(testing::writeFile(dir.filePath("tarvelia/machine.reg"), text));
        // A link inside the folder that points to the folder itself, giving the same file a second
        // path. Telling repeats by path alone would not be enough.
        QVERIFY(QFile::link(dir.path(), dir.filePath("again")));
        QStringList dirs;
        // Makes 200 entries, all leading to the one file: 200 MiB if each were counted.
        for (int i = 0; i < 100; ++i)
            dirs << dir.path() << dir.filePath("again");
        LinuxConfigStore store(dirs, {}, hardinfoOnly);
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, kOldTool);
    }

    // A key answers from the files as they were when it was opened; a key
    // opened later reads them afresh, whatever else is still open.
    void eachKeyOpenedReadsTheFilesAfresh()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("tarvelia/machine.reg");
        const QByteArray key = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n";
        QVERIFY(testing::writeFile(path, kHeader + key + "\"PATH\"=\"/opt/a\"\r\n"));
        LinuxConfigStore store({dir.path()}, {}, hardinfoOnly);
        // Stays open across the rewrite and the second lookup, so that the two views of the file
        // exist side by side.
        platform::KeyHandle held = 0;
        QCOMPARE(store.openKey(platform::kLocalMachine, kTool.toUtf8(), 0, 0x2003F, held), platform::kStoreOk);
        QVERIFY(testing::writeFile(path, kHeader + key + "\"PATH\"=\"/opt/b\"\r\n"));
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, QByteArray("/opt/b\0", 7));
        std::array<unsigned char, 1024> buffer{};
        // Goes in as the room in the buffer and comes back as the length of the value, which the
        // comparison below uses to cut the buffer.
        std::uint32_t size = buffer.size(), type = 0;
        QCOMPARE(store.queryValue(held, "PATH", type, buffer.data(), size), platform::kStoreOk);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer.data()), size), QByteArray("/opt/a\0", 7));
        QCOMPARE(store.closeKey(held), platform::kStoreOk);
        // A handle is spent once closed, and closing it again must be reported as an error.
        QVERIFY(store.closeKey(held) != platform::kStoreOk);
    }

    // Each row: PATH, and which folders (relative to the one the program
    // runs in) hold a hardinfo; the tool the store from the environment
    // answers with ("" for none). Relative entries are never searched.
    void theDesktopToolIsSoughtInAbsoluteFoldersOnly_data()
    {
        // {} stands for the test's temporary folder, whose name is not known until the row runs.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("holders");
        QTest::addColumn<QString>("tool");
        QTest::newRow("dot") << "." << QStringList{"."} << "";
        QTest::newRow("a relative folder") << "bin" << QStringList{"bin"} << "";
        // A lone colon makes two empty entries, which a shell would take as the current folder.
        // The store must not, even with a hardinfo lying there.
        QTest::newRow("an empty entry") << ":" << QStringList{"."} << "";
        QTest::newRow("dot before an absolute folder") << ".:{}/abs" << QStringList{".", "abs"} << "{}/abs/hardinfo";
        QTest::newRow("an absolute folder") << "{}/abs" << QStringList{"abs"} << "{}/abs/hardinfo";
    }
    void theDesktopToolIsSoughtInAbsoluteFoldersOnly()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, holders);
        QFETCH(QString, tool);
        QTemporaryDir dir;
        for (const QString &holder : holders) {
            const QString program = dir.filePath(holder + "/hardinfo");
            QVERIFY(testing::writeFile(program, "#!/bin/sh\n") && changeMode(program, 0755));
        }
        const QString before = QDir::currentPath();
        // The folder and these variables belong to the whole process, so they are saved here and
        // put back for the tests that run after this one.
        const QByteArray oldPath = qgetenv("PATH"), oldDirs = qgetenv("XDG_CONFIG_DIRS");
        QVERIFY(QDir::setCurrent(dir.path()));
        qputenv("PATH", QString(path).replace("{}", dir.path()).toUtf8());
        // This folder is never created, so store files installed on the machine running the test
        // cannot answer.
        qputenv("XDG_CONFIG_DIRS", dir.filePath("xdg").toUtf8());
        qputenv("XDG_CURRENT_DESKTOP", "");
        // Built only now, because this constructor takes its settings from the environment
        // prepared above.
        LinuxConfigStore store;
        const testing::Read r = testing::readValue(store, kTool, "PATH");
        // Restored before the checks, since a failed check returns from the test at once. The
        // process also leaves the temporary folder before that is deleted.
        QDir::setCurrent(before);
        qputenv("PATH", oldPath);
        qputenv("XDG_CONFIG_DIRS", oldDirs);
        if (tool.isEmpty())
            QVERIFY(r.result != platform::kStoreOk);
        else
            QCOMPARE(r.data, QString(tool).replace("{}", dir.path()).toUtf8() + '\0');
    }

    // The store keeps the keys of the lookup's one list, each of them.
    void everyKeyOfTheLookupIsServed()
    {
        QTemporaryDir dir;
        QByteArray file = kHeader;
        // Each key gets a Probe value with its own number, such as "key 0", so an answer from the
        // wrong key is caught as well as a missing one.
        for (qsizetype i = 0; i < platform::kStoreKeys.size(); ++i)
            file += "[HKEY_LOCAL_MACHINE\\" + platform::kStoreKeys[i].toUtf8() + "]\r\n\"Probe\"=\"key "
                + QByteArray::number(i) + "\"\r\n";
        QVERIFY(testing::writeFile(dir.filePath("tarvelia/machine.reg"), file));
        LinuxConfigStore store({dir.path()}, {}, hardinfoOnly);
        for (qsizetype i = 0; i < platform::kStoreKeys.size(); ++i)
            QCOMPARE(testing::readValue(store, platform::kStoreKeys[i], "Probe").data,
                     "key " + QByteArray::number(i) + '\0');
    }

    // Each row: what the file says; what the store answers at the two
    // locations with hardinfo installed ("" for absent).
    void theDesktopToolStandsInOnlyWhereNoFileNamesEither_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("location1");
        QTest::addColumn<QByteArray>("location2");
        QTest::newRow("no file") << QByteArray() << QByteArray("/usr/bin/hardinfo\0", 18) << QByteArray();
        QTest::newRow("only location 2 named") << QByteArray(
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n\"MSINFO\"=\"/opt/tools\"\r\n")
                                               << QByteArray() << QByteArray("/opt/tools\0", 11);
        QTest::newRow("only location 1 named")
            << QByteArray("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n\"PATH\"=\"/opt/x\"\r\n")
            << QByteArray("/opt/x\0", 7) << QByteArray();
        // A value called PATH under some other key does not name the tool, so the desktop's still
        // stands in.
        QTest::newRow("other keys only") << QByteArray(
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\r\n\"PATH\"=\"/opt/x\"\r\n")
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
        // The desktop is GNOME but only hardinfo can be found, so the answer also depends on
        // falling back from the desktop's own tool to the general one.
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
        // Of the four entries, rel, ./b and the empty one after the last colon are dropped, which
        // leaves /a. If nothing is left, as in the next row, the default applies as though the
        // variable were unset.
        QTest::newRow("relative entries ignored") << "rel:/a:./b:" << QStringList{"/a"};
        QTest::newRow("only relative entries") << "rel" << QStringList{"/etc/xdg"};
    }
    void configDirsFollowTheBaseDirectoryRules()
    {
        QFETCH(QString, variable);
        QFETCH(QStringList, dirs);
        QCOMPARE(LinuxConfigStore::configDirsFrom(variable), dirs);
    }

    // A folder this user cannot search holds no file for them: the lookup
    // goes on to the next folder, and to the desktop's tool after the last.
    void aFolderThatCannotBeSearchedIsPassedOver_data()
    {
        QTest::addColumn<bool>("later");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("a later folder names the tool") << true << QByteArray("/usr/bin/later-tool\0", 20);
        QTest::newRow("the desktop's tool") << false << kHardinfo;
    }
    void aFolderThatCannotBeSearchedIsPassedOver()
    {
        QFETCH(bool, later);
        QFETCH(QByteArray, answer);
        // As root, in /tmp: nobody may have no way into our own temporary folder.
        QTemporaryDir dir(::geteuid() == 0 ? QStringLiteral("/tmp/tst_linuxconfigstore-XXXXXX") : QString());
        // QTemporaryDir makes its folder for its owner alone, so it is opened up for the child
        // that becomes nobody.
        QVERIFY(dir.isValid() && changeMode(dir.path(), 0755));
        // A store file behind a folder no one else may search, as in /root.
        const QString locked = dir.filePath("locked");
        QVERIFY(testing::writeFile(locked + "/inside/tarvelia/machine.reg", testing::regFixture("regedit4.reg")));
        // Against nobody, 0700 is enough. An ordinary user owns this folder and would still get
        // in, so there the owner's rights must go too. The file is written beforehand, while that
        // is still possible.
        QVERIFY(changeMode(locked, ::geteuid() == 0 ? 0700 : 0000));
        // The second folder does not exist at all, so the lookup has to get past both a locked
        // folder and a missing one.
        QStringList dirs{locked + "/inside", dir.filePath("missing")};
        if (later) {
            dirs << dir.filePath("later");
            QVERIFY(testing::writeFile(dirs.last() + "/tarvelia/machine.reg",
                                       "REGEDIT4\n[HKEY_LOCAL_MACHINE\\" + kTool.toUtf8()
                                           + "]\n\"PATH\"=\"/usr/bin/later-tool\"\n"));
        }
        QString why;
        const auto answered = asOrdinaryUser(
            QFile::encodeName(dir.path()), QFile::encodeName(locked),
            [&] {
                // The store is made inside the callback so that the files are looked up by the
                // child, after it has given up root.
                LinuxConfigStore store(dirs, {}, hardinfoOnly);
                return testing::readValue(store, kTool, "PATH").data;
            },
            why);
        // Comes before the skip and the comparison, both of which may leave the test, because the
        // temporary folder cannot be emptied while this one is locked.
        changeMode(locked, 0700);
        if (!answered)
            QSKIP(qPrintable(why));
        QCOMPARE(*answered, answer);
    }

    // Files in /proc say they are empty and hold more: one that grew after
    // it was measured is still held to the cap.
    void aFileThatGrowsIsHeldToTheCap()
    {
        QFile variables(QStringLiteral("/proc/self/environ"));
        if (!variables.open(QIODevice::ReadOnly))
            QSKIP("no /proc");
        // Reading to the end is the way to learn the true length, as the size reported for the
        // file is 0.
        const qint64 size = variables.readAll().size();
        using platform::StoreFile;
        const StoreFile whole = platform::readStoreFile(variables.fileName(), size);
        QCOMPARE(whole.outcome, StoreFile::Read);
        QCOMPARE(whole.bytes.size(), size);
        // The cap is inclusive: if the file holds 100 bytes, a cap of 100 reads it whole and one
        // of 99 fails. Trusting the reported size of 0 would let both through.
        QCOMPARE(platform::readStoreFile(variables.fileName(), size - 1).outcome, StoreFile::Failed);
    }

    void onlyOrdinaryFilesAreRead()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("fifo");
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        using platform::StoreFile;
        QCOMPARE(platform::readStoreFile(fifo).outcome, StoreFile::Ignored); // at once: the open does not block
        // Endless when read, so it must be turned away for its kind; reading up to the cap would
        // end in Failed instead.
        QCOMPARE(platform::readStoreFile(QStringLiteral("/dev/zero")).outcome, StoreFile::Ignored);
        QCOMPARE(platform::readStoreFile(dir.path()).outcome, StoreFile::Ignored);
        QCOMPARE(platform::readStoreFile(dir.filePath("missing")).outcome, StoreFile::Absent);
        QVERIFY(testing::writeFile(dir.filePath("file"), "text"));
        QCOMPARE(platform::readStoreFile(dir.filePath("file")).bytes, QByteArray("text"));
    }

    // Each row: the desktop, the programs and panels installed, the command
    // the store answers with where no file names the tool.
    void desktopToolAnswersWhenNoFileDoes_data()
    {
        // The installed column mixes programs with panel entries ending in .desktop, because the
        // same list answers both of the store's questions.
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("command");
        // The panel entry decides between the two GNOME commands: with it the arguments are system
        // about, without it info-overview. A program that takes arguments is quoted, while one
        // without them is given as a bare path.
        QTest::newRow("GNOME 46 and later")
            << "ubuntu:GNOME" << QStringList{"gnome-control-center", "gnome-system-panel.desktop"}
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
        QTest::newRow("desktop's tool missing, hardinfo there")
            << "GNOME" << QStringList{"hardinfo"} << "/usr/bin/hardinfo";
        // hardinfo is listed first on purpose: the list is only asked whether it contains a name,
        // so the preference for hardinfo2 must come from the store.
        QTest::newRow("hardinfo2 before hardinfo")
            << "" << QStringList{"hardinfo", "hardinfo2"} << "/usr/bin/hardinfo2";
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
            QVERIFY(r.result != platform::kStoreOk);
            // With no tool installed there is no answer for a file to win over, so the last step
            // is left out for this row.
            return;
        }
        QCOMPARE(r.data, command.toUtf8() + '\0');

        // A file naming the tool wins over the desktop's.
        QVERIFY(testing::writeFile(empty.filePath("tarvelia/machine.reg"), testing::regFixture("regedit4.reg")));
        QCOMPARE(testing::readValue(store, kTool, "PATH").data, QByteArray("/usr/bin/old-tool\0", 18));
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLinuxConfigStore)
#include "tst_linuxconfigstore.moc"
