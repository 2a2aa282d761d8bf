// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// The Windows services against a real Windows API (Wine's): its registry,
// its file system, its process start and its shell, driven the way the
// About window drives them, with recording programs in place of the tools.
#include "about_window/frmAbout.h"
#include "core/AppInfo.h"
#include "platform/win32/Win32Services.h"
#include "tests/support/FakeServices.h"
#include "tests/support/LaunchTableData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <algorithm>
#include <stdexcept>

namespace {

// The registry keys the tests write, below HKEY_LOCAL_MACHINE. A test function or data row may
// fill any of them because cleanup() deletes all three afterwards, so each starts without them.
const wchar_t kScratchKey[] = L"SOFTWARE\\Tarvelia tests";
const wchar_t kToolKey[] = L"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const wchar_t kFolderKey[] = L"SOFTWARE\\Microsoft\\Shared Tools Location";
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Under Wine the build tree is on drive Z:.
QString fromBuildTree(const char *path) { return QStringLiteral("Z:") + QString::fromUtf8(path); }

// plant() returns paths in this form too, so they can be compared as plain text with a path joined
// by backslashes or with a command line the started program logged.
QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// A text as the registry stores it: UTF-16, NULs as given.
QByteArray utf16(const QString &text)
{
    // The count is in UTF-16 units, two bytes each, and no NUL is added: "C:\x.exe" gives 16
    // bytes, and with a NUL appended by the caller 18. A letter beyond the 16-bit range is two
    // units, so it takes four bytes.
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

// Written through the wide calls, so the value holds the very letters
// given, whatever the system's code page.
void setValue(const wchar_t *key, const wchar_t *name, DWORD type, const QByteArray &data)
{
    HKEY handle = nullptr;
    // An existing key is opened rather than replaced, so several values can be set under one key
    // by separate calls. A failed QCOMPARE returns from this helper only; the test is marked
    // failed, but its caller runs on.
    QCOMPARE(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
             ERROR_SUCCESS);
    // The size stored is exactly that of `data`, so a value can lack its NUL, carry two of them or
    // be empty. The result is kept until the handle is closed, because a failing QCOMPARE would
    // return before the close.
    const LONG result =
        RegSetValueExW(handle, name, 0, type, reinterpret_cast<const BYTE *>(data.constData()), DWORD(data.size()));
    RegCloseKey(handle);
    QCOMPARE(result, ERROR_SUCCESS);
}

// Both results are dropped: a key that the finished test never created is no error here.
void deleteKey(const wchar_t *key) { RegDeleteTreeW(HKEY_LOCAL_MACHINE, key), RegDeleteKeyW(HKEY_LOCAL_MACHINE, key); }

// What one copy of the recording program logged: a line per start.
struct Start {
    QString commandLine;
    // Neither a show command nor the -1 the recording program writes when it was given none, so an
    // unfilled Start cannot pass for a logged one.
    int show = -2;
};

// Reads the log that the recording program keeps beside itself. A log that does not exist gives an
// empty list, which the callers take as "never started".
QList<Start> startsOf(const QString &program)
{
    QFile log(program + QStringLiteral(".log"));
    QList<Start> starts;
    if (!log.open(QIODevice::ReadOnly))
        return starts;
    for (const QByteArray &line : log.readAll().split('\n')) {
        // The last tab separates the command line from the show number, since a command line may
        // hold tabs of its own. The empty piece after the final newline has no tab, so it adds no
        // start.
        const qsizetype tab = line.lastIndexOf('\t');
        if (tab > 0)
            starts.append({QString::fromUtf8(line.first(tab)), line.mid(tab + 1).toInt()});
    }
    return starts;
}

// The registry store, counting the keys opened through it and not closed.
class CountingRegistry final : public platform::ConfigStore {
public:
    long openKey(platform::KeyHandle root, const QByteArray &path, std::uint32_t options, std::uint32_t access,
                 platform::KeyHandle &key) override
    {
        // The result is passed on unchanged and only a successful open is counted: the comparison
        // adds 1 or 0. closeKey() subtracts the same way, so a failed close leaves the count
        // standing.
        const long result = registry_.openKey(root, path, options, access, key);
        openKeys += result == ERROR_SUCCESS;
        return result;
    }
    long queryValue(platform::KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                    std::uint32_t &size) override
    {
        return registry_.queryValue(key, name, type, data, size);
    }
    long closeKey(platform::KeyHandle key) override
    {
        const long result = registry_.closeKey(key);
        openKeys -= result == ERROR_SUCCESS;
        return result;
    }
    // Zero when each opened key has been closed. Neither cleanup() nor a test resets it, so a key
    // left open in one test also shows in the checks of later ones.
    int openKeys = 0;

private:
    platform::win32::RegistryStore registry_;
};

} // namespace

// Drives frmAbout and the single services with the real registry, file search, launcher and shell;
// only the clock and the message boxes are fakes. One object serves every test function, so the
// planted programs, their logs and the open-key count last from one row to the next, while
// cleanup() clears the registry keys and the recorded messages. Tests that share a planted program
// therefore compare the growth of its log, not its length.
class TestWin32Services : public QObject {
    Q_OBJECT

    fakes::Clock clock_{core::Date::fromYmd(2026, 12, 24)};
    // Records the messages instead of showing them, so a start that fails can be checked without
    // anyone closing a box.
    fakes::MessageBoxes messages_;
    platform::win32::ShellExecuteShell shell_;
    CountingRegistry store_;
    platform::win32::FindFirstFileFiles files_;
    platform::win32::ProcessLauncher launcher_;
    // Built from the six members above. Members are initialised in the order they are declared, so
    // this one has to stay below them.
    platform::Services services_{clock_, messages_, shell_, store_, files_, launcher_};

    // One folder for the whole run. Tests that need a folder without earlier files or logs make a
    // temporary one inside it.
    QTemporaryDir dir_;

    // A copy of the recording program at `path` below the test's folder.
    QString plant(const QString &path)
    {
        const QString target = dir_.filePath(path);
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so an existing copy is kept, along with the log beside
        // it. That makes repeated calls for one path harmless, but the log may already hold starts
        // from earlier rows.
        if (!QFile::exists(target) && !QFile::copy(fromBuildTree(TARVELIA_RECORDER), target))
            qFatal("cannot copy the recording program to %s", qPrintable(target));
        return native(target);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The prefix's code page, as the test run asked for it (a Russian
        // or a Western system): the letters below arrive intact in both.
        const auto codePage = uint(qEnvironmentVariableIntValue("TARVELIA_CODE_PAGE"));
        // An unset variable reads as 0, which stands for 1251 here. A mismatch fails
        // initTestCase(), and QtTest then runs none of the test functions, so no result comes from
        // the wrong code page.
        QCOMPARE(GetACP(), codePage ? codePage : 1251u);
    }

    void cleanup()
    {
        // QtTest calls this after every data row, also a failed one. Without it, location 1 from
        // one startSysInfo() row would still be set in the rows that expect it to be absent.
        deleteKey(kScratchKey);
        deleteKey(kToolKey);
        deleteKey(kFolderKey);
        messages_.shown.clear();
    }

    // GetKeyValue over the real registry: what the query hands back for
    // each kind and length of value, and how a missing key or value fails.
    void getKeyValue_data()
    {
        // `present` says whether the value is written at all, `read` is the result GetKeyValue
        // should return, and `text` is what the caller's string should hold afterwards. That
        // string starts as "before", so `before` in the last column means it was left alone, and
        // an empty text means it was cleared.
        QTest::addColumn<bool>("present");
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("text");

        const QString before = QStringLiteral("before");
        const QChar nul(u'\0');
        QTest::newRow("text with its NUL")
            << true << uint(REG_SZ) << utf16(QStringLiteral("C:\\x.exe") + nul) << true << QStringLiteral("C:\\x.exe");
        QTest::newRow("text without a NUL")
            << true << uint(REG_SZ) << utf16(QStringLiteral("C:\\x.exe")) << true << QStringLiteral("C:\\x.exe");
        // Only the terminator goes: "ab" and two NULs are stored as four units and come back as
        // three.
        QTest::newRow("two NULs: one dropped")
            << true << uint(REG_SZ) << utf16(QStringLiteral("ab") + nul + nul) << true << QStringLiteral("ab") + nul;
        QTest::newRow("only a NUL") << true << uint(REG_SZ) << utf16(nul) << true << QString();
        // Letters of no single code page: Cyrillic, Greek, a letter beyond
        // the 16-bit range.
        QTest::newRow("letters of any code page")
            << true << uint(REG_SZ) << utf16(QStringLiteral("C:\\Сервис\\Ωμέγα 𝔸") + nul) << true
            << QStringLiteral("C:\\Сервис\\Ωμέγα 𝔸");
        // The bytes are little-endian: 0 + 1 * 256 = 256. The explicit length 4 is needed because
        // the data begins with a NUL, where a plain literal would end.
        QTest::newRow("number 256") << true << uint(REG_DWORD) << QByteArray("\0\1\0\0", 4) << true
                                    << QStringLiteral("256");
        QTest::newRow("number 0") << true << uint(REG_DWORD) << QByteArray("\0\0\0\0", 4) << true
                                  << QStringLiteral("0");
        // The number is taken as unsigned; read as signed, the same four bytes would give -1.
        QTest::newRow("number, top bit set")
            << true << uint(REG_DWORD) << QByteArray("\xff\xff\xff\xff", 4) << true << QStringLiteral("4294967295");
        // 19 bytes are the 18 characters and the literal's own NUL. The call succeeds for this
        // type but leaves the caller's string as it was.
        QTest::newRow("expandable text: read, no text")
            << true << uint(REG_EXPAND_SZ) << QByteArray("%SystemRoot%\\x.exe", 19) << true << before;
        // For binary data the limit counts bytes: 1024 are read and 1025 are refused. The refusal
        // also clears the caller's string, whereas the successful read leaves it alone.
        QTest::newRow("binary of 1024 bytes") << true << uint(REG_BINARY) << QByteArray(1024, 'a') << true << before;
        QTest::newRow("binary of 1025 bytes")
            << true << uint(REG_BINARY) << QByteArray(1025, 'a') << false << QString();
        // The limit of 1024 counts a text's characters, its NUL included, as
        // a single-byte code page did: Cyrillic letters count one each.
        QTest::newRow("text of 1024 characters")
            << true << uint(REG_SZ) << utf16(QString(1023, u'a') + nul) << true << QString(1023, u'a');
        // 1023 letters and the NUL make 1024 characters but 2048 bytes of UTF-16. The row passes
        // only if the limit is applied to characters and not to the stored bytes.
        QTest::newRow("Cyrillic text of 1024 characters")
            << true << uint(REG_SZ) << utf16(QString(1023, u'я') + nul) << true << QString(1023, u'я');
        QTest::newRow("text of 1025 characters")
            << true << uint(REG_SZ) << utf16(QString(1024, u'a') + nul) << false << QString();
        QTest::newRow("Cyrillic text of 1025 characters")
            << true << uint(REG_SZ) << utf16(QString(1024, u'я') + nul) << false << QString();
        // Nothing is written for this row, so its type and data are placeholders.
        QTest::newRow("no such value") << false << uint(REG_SZ) << QByteArray() << false << QString();
    }

    void getKeyValue()
    {
        QFETCH(bool, present);
        QFETCH(uint, type);
        QFETCH(QByteArray, data);
        QFETCH(bool, read);
        QFETCH(QString, text);

        // Without this second value the "no such value" row would already fail at opening the key,
        // and the failing query would go untested.
        setValue(kScratchKey, L"other", REG_SZ, utf16(QStringLiteral("x"))); // the key exists
        if (present)
            setValue(kScratchKey, L"value", type, data);
        frmAbout about(services_, nullptr);
        QString value = QStringLiteral("before");
        QCOMPARE(about.GetKeyValue(platform::kLocalMachine, QString::fromWCharArray(kScratchKey),
                                   QStringLiteral("value"), value),
                 read);
        QCOMPARE(value, text);
        // Holds for the failing rows too: a refused or missing value must not leave its key open.
        QCOMPARE(store_.openKeys, 0);
    }

    void getKeyValueOfAMissingKeyFails()
    {
        frmAbout about(services_, nullptr);
        QString value = QStringLiteral("before");
        // The subkey "none" is never created, so the open itself fails. The caller's string is
        // cleared all the same, as it is for a missing value.
        QVERIFY(!about.GetKeyValue(platform::kLocalMachine, QStringLiteral("SOFTWARE\\Tarvelia tests\\none"),
                                   QStringLiteral("value"), value));
        QCOMPARE(value, QString());
    }

    void getKeyValueOfAnEmptyValueRaises()
    {
        // Zero bytes, without even a NUL. This differs from the "only a NUL" row, which reads
        // successfully as an empty text.
        setValue(kScratchKey, L"value", REG_SZ, QByteArray());
        frmAbout about(services_, nullptr);
        QString value;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 about.GetKeyValue(platform::kLocalMachine, QString::fromWCharArray(kScratchKey),
                                                   QStringLiteral("value"), value));
        QCOMPARE(store_.openKeys, 0); // closed before the error left
    }

    void fileTest_data()
    {
        // `make` is what is put on disk ("file", "dir" or nothing), `ask` the path searched for,
        // and `found` the name returned: the bare file name without its folder, or "" for no
        // match.
        QTest::addColumn<QString>("make");
        QTest::addColumn<QString>("ask");
        QTest::addColumn<QString>("found");

        QTest::newRow("ordinary file") << "file"
                                       << "tool dir\\MSINFO32.EXE"
                                       << "MSINFO32.EXE";
        QTest::newRow("directory of that name") << "dir"
                                                << "tool dir\\MSINFO32.EXE"
                                                << "";
        QTest::newRow("missing") << ""
                                 << "tool dir\\MSINFO32.EXE"
                                 << "";
        QTest::newRow("missing folder") << ""
                                        << "no dir\\MSINFO32.EXE"
                                        << "";
        QTest::newRow("Cyrillic folder") << "file"
                                         << "папка\\MSINFO32.EXE"
                                         << "MSINFO32.EXE";
    }

    void fileTest()
    {
        QFETCH(QString, make);
        QFETCH(QString, ask);
        QFETCH(QString, found);

        QTemporaryDir here(dir_.filePath(QStringLiteral("files-XXXXXX")));
        // The folder created follows the one asked for, except in the "missing folder" row: it
        // asks below "no dir" while only "tool dir" exists.
        const QString folder = ask.contains(u'п') ? QStringLiteral("папка") : QStringLiteral("tool dir");
        const QString path = here.filePath(folder + QStringLiteral("/MSINFO32.EXE"));
        // The parent folder is made for every row, so "missing" tests an absent file in a folder
        // that exists.
        QDir().mkpath(QFileInfo(path).path());
        if (make == u"file") {
            QFile file(path);
            // Opening for writing creates the file, and it stays empty: the search depends on the
            // name, not the contents.
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (make == u"dir") {
            QVERIFY(QDir().mkpath(path));
        }
        QCOMPARE(files_.findFile(native(here.path()) + u'\\' + ask), found);
    }

    // The program a path with blanks names starts, and none of the programs
    // that its blank-separated prefixes would name, shown normally.
    void launchStartsExactlyTheNamedProgram_data()
    {
        // %1 stands for the test's folder. `arguments` is the raw rest of the command line, with
        // its leading blank and its quotes, because it is compared with the logged line as it
        // stands.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("arguments");

        QTest::newRow("path with blanks") << "%1\\sys tools\\msinfo tool.exe"
                                          << "sys tools\\msinfo tool.exe"
                                          << "";
        QTest::newRow("quoted, with arguments") << "\"%1\\sys tools\\msinfo tool.exe\" /report \"a b\""
                                                << "sys tools\\msinfo tool.exe"
                                                << " /report \"a b\"";
        QTest::newRow("Cyrillic, with arguments") << "\"%1\\Сервис\\сведения.exe\" /отчёт"
                                                  << "Сервис\\сведения.exe"
                                                  << " /отчёт";
    }

    void launchStartsExactlyTheNamedProgram()
    {
        QFETCH(QString, command);
        QFETCH(QString, program);
        QFETCH(QString, arguments);

        const QString tool = plant(program);
        // The programs reached if the path were cut at a blank: "...\sys" gives sys.exe, and
        // "...\sys tools\msinfo" gives msinfo.exe. No test may ever start them, so their logs are
        // expected to be empty, not merely unchanged.
        const QStringList traps{plant(QStringLiteral("sys.exe")), plant(QStringLiteral("sys tools\\msinfo.exe"))};
        const qsizetype before = startsOf(tool).size();
        launcher_.launch(command.arg(native(dir_.path())), platform::kWindowNormalFocus);

        // The program logs from its own process, so its line may come after launch() has returned;
        // the log is polled for up to 60 seconds. The count is relative because the first two rows
        // use the same program: the second finds one start already logged.
        QTRY_COMPARE_WITH_TIMEOUT(startsOf(tool).size(), before + 1, 60000);
        const Start start = startsOf(tool).last();
        // The name is expected in quotes even where the command had none, and the arguments
        // unchanged down to each blank and quote.
        QCOMPARE(start.commandLine, u'"' + tool + u'"' + arguments);
        // The recording program logs the show command only if the start information marks it as
        // set, so this also checks that the launcher set that mark.
        QCOMPARE(start.show, SW_SHOWNORMAL);
        // One process start starts one program: the traps were not it.
        for (const QString &trap : traps)
            QVERIFY2(startsOf(trap).isEmpty(), qPrintable(trap));
    }

    // The table both systems share (tests/support/LaunchTable.h), each row
    // in a folder of its own: what each text starts, with which arguments
    // as the started program reads them, or that it raises.
    void theCommandTableStartsWhatItNames_data() { testing::addLaunchTableRows(); }
    void theCommandTableStartsWhatItNames()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, command);
        QFETCH(QString, started);
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        // A new folder means new copies without logs, so the check below can expect exactly one
        // start instead of comparing counts.
        QTemporaryDir row(dir_.filePath(QStringLiteral("table-XXXXXX")));
        QVERIFY(row.isValid());
        const QString folder = row.path();
        // Turns a table path into one below this row's folder: "bin\rec.exe" becomes
        // folder/bin/rec.exe.
        const auto local = [&folder](const QString &file) -> QString {
            return folder + u'/' + QString(file).replace(u'\\', u'/');
        };
        for (const QString &file : files) {
            QVERIFY(QDir().mkpath(QFileInfo(local(file)).path()));
            QVERIFY(QFile::copy(fromBuildTree(TARVELIA_RECORDER), local(file)));
        }
        // Hides the function of the same name above: this one reads the ".args" log, where the
        // arguments are already split, and not the raw command line. A missing log counts as no
        // starts.
        const auto startsOf = [&](const QString &file) {
            QFile log(local(file) + QStringLiteral(".args"));
            return log.open(QIODevice::ReadOnly) ? testing::startsIn(log.readAll()) : QList<QStringList>{};
        };
        // Large enough for the longest value an environment variable can have, 32767 characters,
        // and a NUL.
        std::vector<wchar_t> savedPath(32768, L'\0');
        const bool hadPath = GetEnvironmentVariableW(L"PATH", savedPath.data(), DWORD(savedPath.size())) > 0;
        const QString savedFolder = QDir::currentPath();
        // Only the bare-name rows set this. PATH becomes the single folder {}\bin, while the
        // current folder becomes {}, where another rec.exe lies: a launcher that looked in the
        // current folder would start that one and be caught below.
        if (!path.isEmpty()) {
            SetEnvironmentVariableW(L"PATH", reinterpret_cast<const wchar_t *>(native(local(path)).utf16()));
            QDir::setCurrent(folder);
        }
        bool raised = false;
        try {
            launcher_.launch(command.replace(QStringLiteral("{}"), native(folder)), platform::kWindowNormalFocus);
        } catch (const platform::PlatformError &) {
            raised = true;
        }
        // PATH and the current folder belong to the whole process, so both are put back before the
        // checks, which may return early. A null value removes PATH again if there was none.
        // Leaving the folder also matters for its removal, since Windows does not delete a
        // process's current folder.
        SetEnvironmentVariableW(L"PATH", hadPath ? savedPath.data() : nullptr);
        QDir::setCurrent(savedFolder);
        // An empty `started` in the table means that the launch must raise; any other row must
        // not.
        QCOMPARE(raised, started.isEmpty());
        if (!raised)
            QTRY_COMPARE_WITH_TIMEOUT(startsOf(started), QList<QStringList>{arguments}, 60000);
        // One start starts one program, and a failed one none.
        for (const QString &file : files)
            if (file != started)
                QVERIFY2(startsOf(file).isEmpty(), qPrintable(file));
    }

    void launchOfAMissingProgramFails_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("missing, with blanks") << "%1\\sys tools\\missing tool.exe";
        QTest::newRow("empty") << "";
        QTest::newRow("a folder") << "%1\\sys tools";
    }

    void launchOfAMissingProgramFails()
    {
        QFETCH(QString, command);
        const QString trap = plant(QStringLiteral("sys.exe"));
        // Besides a second decoy this creates the folder "sys tools", so the "a folder" row names
        // a folder that really exists and the "missing" row lacks only the file.
        plant(QStringLiteral("sys tools\\msinfo.exe"));
        // The "empty" row has no %1 to fill, and arg() on a text without a place marker only
        // prints a warning.
        if (command.contains(u'%'))
            command = command.arg(native(dir_.path()));
        QVERIFY_THROWS_EXCEPTION(platform::PlatformError, launcher_.launch(command, platform::kWindowNormalFocus));
        QVERIFY(startsOf(trap).isEmpty());
    }

    // The whole road from the button: both store locations, neither.
    void startSysInfo_data()
    {
        QTest::addColumn<QString>("first");   // location 1, or "" for none
        QTest::addColumn<QString>("second");  // location 2, or "" for none
        QTest::addColumn<QString>("started"); // the program that starts, or "" for the message

        // With both locations set, the first one wins.
        QTest::newRow("location 1") << "%1\\sys tools\\msinfo tool.exe"
                                    << "%1\\folder"
                                    << "sys tools\\msinfo tool.exe";
        QTest::newRow("location 2") << ""
                                    << "%1\\folder"
                                    << "folder\\MSINFO32.EXE";
        // The backslash at the end must not keep the tool from being found: the same program
        // starts as in the row before.
        QTest::newRow("location 2 ending in a backslash") << ""
                                                          << "%1\\folder\\"
                                                          << "folder\\MSINFO32.EXE";
        // Location 1 is not tested for its file before the launch is tried, and its failure does
        // not fall back to location 2, although that one holds a working tool. The user gets the
        // message.
        QTest::newRow("location 1 missing its program") << "%1\\sys tools\\gone.exe"
                                                        << "%1\\folder"
                                                        << "";
        // The folder exists and holds a program, but not one named MSINFO32.EXE.
        QTest::newRow("location 2 without the tool") << ""
                                                     << "%1\\sys tools"
                                                     << "";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
        QTest::newRow("location 1 in Cyrillic") << "%1\\Сервис\\сведения.exe"
                                                << ""
                                                << "Сервис\\сведения.exe";
        QTest::newRow("location 2 in Cyrillic") << ""
                                                << "%1\\Папка"
                                                << "Папка\\MSINFO32.EXE";
    }

    void startSysInfo()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, started);

        const QString base = native(dir_.path());
        // All four are planted for every row, whichever is expected, so that a start of the wrong
        // one leaves a trace.
        const QStringList tools{
            plant(QStringLiteral("sys tools\\msinfo tool.exe")), plant(QStringLiteral("folder\\MSINFO32.EXE")),
            plant(QStringLiteral("Сервис\\сведения.exe")), plant(QStringLiteral("Папка\\MSINFO32.EXE"))};
        const QString trap = plant(QStringLiteral("sys.exe"));
        QList<qsizetype> before;
        for (const QString &tool : tools)
            before.append(startsOf(tool).size());
        // An empty column writes no value at all. cleanup() has removed the previous row's keys,
        // so that location is then truly absent.
        if (!first.isEmpty())
            setValue(kToolKey, L"PATH", REG_SZ, utf16(first.arg(base) + QChar(u'\0')));
        if (!second.isEmpty())
            setValue(kFolderKey, L"MSINFO", REG_SZ, utf16(second.arg(base) + QChar(u'\0')));

        frmAbout about(services_, nullptr);
        about.cmdSysInfo_Click();
        about.cmdSysInfo_Click(); // each click starts one more

        if (started.isEmpty()) {
            // One message for each of the two clicks; cleanup() emptied the list after the
            // previous row.
            QCOMPARE(messages_.shown.size(), 2);
            QCOMPARE(messages_.shown[0].text, kUnavailable);
        } else {
            QCOMPARE(messages_.shown.size(), 0);
            const qsizetype index = tools.indexOf(base + u'\\' + started);
            // indexOf gives -1 for a name that is not among the planted tools; stopping here keeps
            // that from being used as an index.
            QVERIFY(index >= 0);
            QTRY_COMPARE_WITH_TIMEOUT(startsOf(tools[index]).size(), before[index] + 2, 60000);
        }
        // The expected tool was checked above and is skipped. When the message is expected,
        // `started` is empty and all four logs must be unchanged.
        for (qsizetype i = 0; i < tools.size(); ++i) {
            if (!started.isEmpty() && tools[i] == base + u'\\' + started)
                continue;
            QCOMPARE(startsOf(tools[i]).size(), before[i]);
        }
        QVERIFY(startsOf(trap).isEmpty());
    }

    // The two links reach the handlers the system has for https and mailto,
    // with the address, its "/." and the Cyrillic subject intact, and the
    // show command each asks for.
    void linksReachTheRegisteredHandlers()
    {
        const QString browser = plant(QStringLiteral("handlers\\browser.exe"));
        const QString mail = plant(QStringLiteral("handlers\\mail client.exe"));
        for (const auto &[scheme, handler] : {std::pair{"https", browser}, std::pair{"mailto", mail}}) {
            const std::wstring classes =
                std::wstring(L"SOFTWARE\\Classes\\") + QString::fromLatin1(scheme).toStdWString();
            // A value of this name, even with an empty text, is what marks a class as a URL scheme
            // for Windows.
            setValue(classes.c_str(), L"URL Protocol", REG_SZ, utf16(QString(QChar(u'\0'))));
            // The null name sets the key's default value, where the shell looks for the command;
            // it puts the address in place of %1. The quotes around the program are needed because
            // "mail client.exe" has a blank in its name.
            setValue((classes + L"\\shell\\open\\command").c_str(), nullptr, REG_SZ,
                     utf16(u'"' + handler + QStringLiteral("\" \"%1\"") + QChar(u'\0')));
        }

        frmAbout about(services_, nullptr);
        about.lblDescription_Click();
        about.lblDisclaimer_Click();

        // No other test plants or starts these two programs, so their logs begin empty and a plain
        // count of 1 will do.
        QTRY_COMPARE_WITH_TIMEOUT(startsOf(browser).size(), 1, 60000);
        QTRY_COMPARE_WITH_TIMEOUT(startsOf(mail).size(), 1, 60000);
        QCOMPARE(startsOf(browser)[0].commandLine,
                 u'"' + browser + QStringLiteral("\" \"https://tarvelia.example/.\""));
        QCOMPARE(startsOf(browser)[0].show, SW_SHOW);
        QCOMPARE(startsOf(mail)[0].commandLine,
                 u'"' + mail + QStringLiteral("\" \"mailto:hello@tarvelia.example?Subject=Письмо\""));
        QCOMPARE(startsOf(mail)[0].show, SW_SHOWNORMAL);
    }

    // The version record that Windows shows in the file's properties.
    void versionRecord()
    {
        const std::wstring exe = native(fromBuildTree(TARVELIA_EXE)).toStdWString();
        const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), nullptr);
        QVERIFY(size > 0);
        // VerQueryValueW hands out pointers into this buffer and copies nothing, so it must stay
        // alive and unresized while `fixed`, `translation` and `value` are in use.
        QByteArray record(qsizetype(size), '\0');
        QVERIFY(GetFileVersionInfoW(exe.c_str(), 0, size, record.data()));

        VS_FIXEDFILEINFO *fixed = nullptr;
        UINT length = 0;
        QVERIFY(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
        QCOMPARE(fixed->dwSignature, 0xFEEF04BDu);
        // Major.minor.0.revision of the project's version (1.2.0.3 for 1.2.3).
        const DWORD high = DWORD(core::kVersionMajor) << 16 | DWORD(core::kVersionMinor);
        // The upper 16 bits stay 0 and are the third part of the number. For 1.2.3, `high` is
        // 0x00010002 and `low` is 3, which reads as 1.2.0.3.
        const auto low = DWORD(core::kVersionRevision);
        QCOMPARE(fixed->dwFileVersionMS, high);
        QCOMPARE(fixed->dwFileVersionLS, low);
        QCOMPARE(fixed->dwProductVersionMS, high);
        QCOMPARE(fixed->dwProductVersionLS, low);
        QCOMPARE(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
        QCOMPARE(fixed->dwFileType, DWORD(VFT_APP));

        struct Translation {
            WORD language, codePage;
        } *translation = nullptr;
        QVERIFY(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation),
                               &length));
        // The block is an array of such pairs, so a length of 4 bytes means exactly one
        // translation.
        QCOMPARE(length, UINT(sizeof(Translation)));
        QCOMPARE(translation->language, WORD(0x0409));
        QCOMPARE(translation->codePage, WORD(1200));

        // Minor in two digits, revision in four: 1.02.0003 for 1.2.3.
        const QString version = QStringLiteral("%1.%2.%3")
                                    .arg(core::kVersionMajor)
                                    .arg(core::kVersionMinor, 2, 10, QLatin1Char('0'))
                                    .arg(core::kVersionRevision, 4, 10, QLatin1Char('0'));
        const std::pair<const wchar_t *, QString> texts[] = {
            {L"ProductName", QStringLiteral("Tarvelia")},
            {L"InternalName", QStringLiteral("Tarvelia")},
            {L"OriginalFilename", QStringLiteral("Tarvelia.exe")},
            {L"FileVersion", version},
            {L"ProductVersion", version},
            // What Explorer's Details and the Task Manager show beside them.
            {L"FileDescription", QStringLiteral("Tarvelia")},
            {L"CompanyName", QStringLiteral("The Tarvelia developers")},
            {L"LegalCopyright", QStringLiteral("Copyright 2026 The Tarvelia developers")},
        };
        for (const auto &[name, expected] : texts) {
            // The table's name is the translation checked above in hexadecimal: 0409 for the
            // language and 04B0, which is 1200, for the code page. If one changes, the other must
            // follow or the texts are not found.
            const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
            wchar_t *value = nullptr;
            QVERIFY(VerQueryValueW(record.data(), query.c_str(), reinterpret_cast<void **>(&value), &length));
            QCOMPARE(QString::fromWCharArray(value), expected);
        }
    }

    // The icon Explorer, the Start menu and the installed-apps list show:
    // one group, every size Windows asks for, the largest as PNG; the shell
    // hands it out at the system's large and small sizes.
    void iconGroup()
    {
        const std::wstring exe = native(fromBuildTree(TARVELIA_EXE)).toStdWString();
        // Index -1 asks for the number of icons and extracts none.
        QCOMPARE(ExtractIconExW(exe.c_str(), -1, nullptr, nullptr, 0), 1u);
        HICON large = nullptr, small = nullptr;
        // One icon is asked for in two sizes, so two handles count as success. Both belong to the
        // caller and are destroyed below.
        QCOMPARE(ExtractIconExW(exe.c_str(), 0, &large, &small, 1), 2u);
        QVERIFY(large && small);
        DestroyIcon(large);
        DestroyIcon(small);

        // Mapped as data only: the resources can be read, but no code of the program runs.
        HMODULE module =
            LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        QVERIFY(module);
        const auto resource = [module](LPCWSTR name, LPCWSTR type) {
            HRSRC found = FindResourceW(module, name, type);
            const auto *bytes = found ? static_cast<const uchar *>(LockResource(LoadResource(module, found))) : nullptr;
            // The bytes are copied, so `group` and the images do not depend on the module staying
            // loaded. A resource that is not found gives an empty array, which the callers check.
            return bytes ? QByteArray(reinterpret_cast<const char *>(bytes), SizeofResource(module, found))
                         : QByteArray();
        };
        const QByteArray group = resource(MAKEINTRESOURCEW(1), RT_GROUP_ICON);
        QVERIFY(group.size() >= 6);
        QList<int> sides;
        QList<int> pngs;
        // The group starts with a 6-byte header whose last two bytes are the number of entries,
        // low byte first. The casts to uchar keep bytes above 127 from turning negative.
        for (int i = 0; i < (uchar(group[4]) | uchar(group[5]) << 8); ++i) {
            // Entries of 14 bytes follow the header, so the third one starts at 6 + 14 * 2 = 34.
            // Byte 0 is the width, and bytes 12 and 13 are the number of the RT_ICON resource with
            // the image itself.
            const QByteArray entry = group.mid(6 + 14 * i, 14);
            // A single byte cannot hold 256, so the format writes that width as 0.
            const int side = uchar(entry[0]) ? uchar(entry[0]) : 256;
            sides.append(side);
            const QByteArray image = resource(MAKEINTRESOURCEW(uchar(entry[12]) | uchar(entry[13]) << 8), RT_ICON);
            QVERIFY(!image.isEmpty());
            if (image.startsWith("\x89PNG"))
                pngs.append(side);
        }
        FreeLibrary(module);
        // The order of the entries in the group is left free; only the set of sizes is compared,
        // and a duplicate would show as an extra element.
        std::sort(sides.begin(), sides.end());
        QCOMPARE(sides, (QList<int>{16, 20, 24, 32, 40, 48, 64, 256}));
        QCOMPARE(pngs, QList<int>{256});
    }

    // The manifest as the loader reads it: its own scaling on every
    // monitor (with the older setting as fallback) and long paths.
    void manifest_data()
    {
        QTest::addColumn<QString>("space");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        const QString settings2005 = QStringLiteral("http://schemas.microsoft.com/SMI/2005/WindowsSettings");
        const QString settings2016 = QStringLiteral("http://schemas.microsoft.com/SMI/2016/WindowsSettings");
        QTest::newRow("dpiAwareness") << settings2016 << "dpiAwareness"
                                      << "PerMonitorV2";
        QTest::newRow("dpiAware") << settings2005 << "dpiAware"
                                  << "true/pm";
        QTest::newRow("longPathAware") << settings2016 << "longPathAware"
                                       << "true";
    }

    void manifest()
    {
        QFETCH(QString, space);
        QFETCH(QString, name);
        QFETCH(QString, value);
        const std::wstring exe = native(fromBuildTree(TARVELIA_EXE)).toStdWString();
        ACTCTXW request{};
        request.cbSize = sizeof request;
        // Without this flag lpResourceName would be ignored. With it, the manifest is taken from
        // resource 1 of the program file named in lpSource.
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = exe.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);
        HANDLE context = CreateActCtxW(&request);
        // CreateActCtxW reports failure with INVALID_HANDLE_VALUE, not with null, so testing the
        // handle for null would miss it.
        QVERIFY2(context != INVALID_HANDLE_VALUE, "no manifest the loader accepts");
        wchar_t read[256] = {};
        SIZE_T written = 0;
        // The length given is 255 of the 256 zeroed elements, so the last one stays a NUL and the
        // text always ends.
        const bool found = QueryActCtxSettingsW(0, context, reinterpret_cast<const wchar_t *>(space.utf16()),
                                                reinterpret_cast<const wchar_t *>(name.utf16()), read, 255, &written);
        // Released before the check, so that a setting that is not found does not leave the
        // context open.
        ReleaseActCtx(context);
        QVERIFY(found);
        QCOMPARE(QString::fromWCharArray(read), value);
    }
};

QTEST_MAIN(TestWin32Services)
#include "tst_win32services.moc"
