// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// The Windows services against a real Windows API (Wine's): its registry,
// its file system, its process start and its shell, driven the way the
// About window drives them, with recording programs in place of the tools.
#include "about_window/frmAbout.h"
#include "platform/win32/Win32Services.h"
#include "tests/support/FakeServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <stdexcept>

namespace {

const char kScratchKey[] = "SOFTWARE\\Tarvelia tests";
const char kToolKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const char kFolderKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Under Wine the build tree is on drive Z:.
QString fromBuildTree(const char *path) { return QStringLiteral("Z:") + QString::fromUtf8(path); }

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

void setValue(const char *key, const char *name, DWORD type, const QByteArray &data)
{
    HKEY handle = nullptr;
    QCOMPARE(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr),
             ERROR_SUCCESS);
    const LONG result =
        RegSetValueExA(handle, name, 0, type, reinterpret_cast<const BYTE *>(data.constData()), DWORD(data.size()));
    RegCloseKey(handle);
    QCOMPARE(result, ERROR_SUCCESS);
}

void deleteKey(const char *key) { RegDeleteTreeA(HKEY_LOCAL_MACHINE, key), RegDeleteKeyA(HKEY_LOCAL_MACHINE, key); }

// What one copy of the recording program logged: a line per start.
struct Start {
    QString commandLine;
    int show = -2;
};

QList<Start> startsOf(const QString &program)
{
    QFile log(program + QStringLiteral(".log"));
    QList<Start> starts;
    if (!log.open(QIODevice::ReadOnly))
        return starts;
    for (const QByteArray &line : log.readAll().split('\n')) {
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
    int openKeys = 0;

private:
    platform::win32::RegistryStore registry_;
};

} // namespace

class TestWin32Services : public QObject {
    Q_OBJECT

    fakes::Clock clock_{core::Date::fromYmd(2026, 12, 24)};
    fakes::MessageBoxes messages_;
    platform::win32::ShellExecuteShell shell_;
    CountingRegistry store_;
    platform::win32::FindFirstFileFiles files_;
    platform::win32::ProcessLauncher launcher_;
    platform::Services services_{clock_, messages_, shell_, store_, files_, launcher_};

    QTemporaryDir dir_;

    // A copy of the recording program at `path` below the test's folder.
    QString plant(const QString &path)
    {
        const QString target = dir_.filePath(path);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::exists(target) && !QFile::copy(fromBuildTree(TARVELIA_RECORDER), target))
            qFatal("cannot copy the recording program to %s", qPrintable(target));
        return native(target);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The narrow texts below are in the ANSI code page of a Russian system.
        QCOMPARE(GetACP(), 1251u);
    }

    void cleanup()
    {
        deleteKey(kScratchKey);
        deleteKey(kToolKey);
        deleteKey(kFolderKey);
        messages_.shown.clear();
    }

    // GetKeyValue over the real registry: what the query hands back for
    // each kind and length of value, and how a missing key or value fails.
    void getKeyValue_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("text");

        const QString before = QStringLiteral("before");
        QTest::newRow("text with its NUL")
            << true << uint(REG_SZ) << QByteArray("C:\\x.exe", 9) << true << QStringLiteral("C:\\x.exe");
        QTest::newRow("text without a NUL")
            << true << uint(REG_SZ) << QByteArray("C:\\x.exe") << true << QStringLiteral("C:\\x.exe");
        QTest::newRow("two NULs: one dropped")
            << true << uint(REG_SZ) << QByteArray("ab\0\0", 4) << true << QStringLiteral("ab") + QChar(u'\0');
        QTest::newRow("code page 1251") << true << uint(REG_SZ) << QByteArray("C:\\\xd1\xe5\xf0\xe2\xe8\xf1\0", 10)
                                        << true << QStringLiteral("C:\\Сервис");
        QTest::newRow("number 256") << true << uint(REG_DWORD) << QByteArray("\0\1\0\0", 4) << true
                                    << QStringLiteral("256");
        QTest::newRow("number 0") << true << uint(REG_DWORD) << QByteArray("\0\0\0\0", 4) << true
                                  << QStringLiteral("0");
        QTest::newRow("number, top bit set")
            << true << uint(REG_DWORD) << QByteArray("\xff\xff\xff\xff", 4) << true << QStringLiteral("4294967295");
        QTest::newRow("expandable text: read, no text")
            << true << uint(REG_EXPAND_SZ) << QByteArray("%SystemRoot%\\x.exe", 19) << true << before;
        QTest::newRow("binary of 1024 bytes") << true << uint(REG_BINARY) << QByteArray(1024, 'a') << true << before;
        QTest::newRow("binary of 1025 bytes")
            << true << uint(REG_BINARY) << QByteArray(1025, 'a') << false << QString();
        QTest::newRow("text of 1024 bytes")
            << true << uint(REG_SZ) << QByteArray(1023, 'a') + '\0' << true << QString(1023, u'a');
        QTest::newRow("text of 1025 bytes")
            << true << uint(REG_SZ) << QByteArray(1024, 'a') + '\0' << false << QString();
        QTest::newRow("no such value") << false << uint(REG_SZ) << QByteArray() << false << QString();
    }

    void getKeyValue()
    {
        QFETCH(bool, present);
        QFETCH(uint, type);
        QFETCH(QByteArray, data);
        QFETCH(bool, read);
        QFETCH(QString, text);

        setValue(kScratchKey, "other", REG_SZ, QByteArray("x", 2)); // the key exists
        if (present)
            setValue(kScratchKey, "value", type, data);
        frmAbout about(services_, nullptr);
        QString value = QStringLiteral("before");
        QCOMPARE(about.GetKeyValue(platform::kLocalMachine, QString::fromLatin1(kScratchKey), QStringLiteral("value"),
                                   value),
                 read);
        QCOMPARE(value, text);
        QCOMPARE(store_.openKeys, 0);
    }

    void getKeyValueOfAMissingKeyFails()
    {
        frmAbout about(services_, nullptr);
        QString value = QStringLiteral("before");
        QVERIFY(!about.GetKeyValue(platform::kLocalMachine, QStringLiteral("SOFTWARE\\Tarvelia tests\\none"),
                                   QStringLiteral("value"), value));
        QCOMPARE(value, QString());
    }

    void getKeyValueOfAnEmptyValueRaises()
    {
        setValue(kScratchKey, "value", REG_SZ, QByteArray());
        frmAbout about(services_, nullptr);
        QString value;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 about.GetKeyValue(platform::kLocalMachine, QString::fromLatin1(kScratchKey),
                                                   QStringLiteral("value"), value));
        QCOMPARE(store_.openKeys, 0); // closed before the error left
    }

    void fileTest_data()
    {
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
    }

    void fileTest()
    {
        QFETCH(QString, make);
        QFETCH(QString, ask);
        QFETCH(QString, found);

        QTemporaryDir here(dir_.filePath(QStringLiteral("files-XXXXXX")));
        const QString path = here.filePath(QStringLiteral("tool dir/MSINFO32.EXE"));
        QDir().mkpath(QFileInfo(path).path());
        if (make == u"file") {
            QFile file(path);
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
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("arguments");

        QTest::newRow("path with blanks") << "%1\\sys tools\\msinfo tool.exe"
                                          << "sys tools\\msinfo tool.exe"
                                          << "";
        QTest::newRow("quoted, with arguments") << "\"%1\\sys tools\\msinfo tool.exe\" /report \"a b\""
                                                << "sys tools\\msinfo tool.exe"
                                                << " /report \"a b\"";
    }

    void launchStartsExactlyTheNamedProgram()
    {
        QFETCH(QString, command);
        QFETCH(QString, program);
        QFETCH(QString, arguments);

        const QString tool = plant(program);
        const QStringList traps{plant(QStringLiteral("sys.exe")), plant(QStringLiteral("sys tools\\msinfo.exe"))};
        const qsizetype before = startsOf(tool).size();
        launcher_.launch(command.arg(native(dir_.path())), platform::kWindowNormalFocus);

        QTRY_COMPARE_WITH_TIMEOUT(startsOf(tool).size(), before + 1, 60000);
        const Start start = startsOf(tool).last();
        QCOMPARE(start.commandLine, u'"' + tool + u'"' + arguments);
        QCOMPARE(start.show, SW_SHOWNORMAL);
        // One process start starts one program: the traps were not it.
        for (const QString &trap : traps)
            QVERIFY2(startsOf(trap).isEmpty(), qPrintable(trap));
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
        plant(QStringLiteral("sys tools\\msinfo.exe"));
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

        QTest::newRow("location 1") << "%1\\sys tools\\msinfo tool.exe"
                                    << "%1\\folder"
                                    << "sys tools\\msinfo tool.exe";
        QTest::newRow("location 2") << ""
                                    << "%1\\folder"
                                    << "folder\\MSINFO32.EXE";
        QTest::newRow("location 2 ending in a backslash") << ""
                                                          << "%1\\folder\\"
                                                          << "folder\\MSINFO32.EXE";
        QTest::newRow("location 1 missing its program") << "%1\\sys tools\\gone.exe"
                                                        << "%1\\folder"
                                                        << "";
        QTest::newRow("location 2 without the tool") << ""
                                                     << "%1\\sys tools"
                                                     << "";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }

    void startSysInfo()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, started);

        const QString base = native(dir_.path());
        const QStringList tools{plant(QStringLiteral("sys tools\\msinfo tool.exe")),
                                plant(QStringLiteral("folder\\MSINFO32.EXE"))};
        const QString trap = plant(QStringLiteral("sys.exe"));
        QList<qsizetype> before;
        for (const QString &tool : tools)
            before.append(startsOf(tool).size());
        if (!first.isEmpty())
            setValue(kToolKey, "PATH", REG_SZ, first.arg(base).toLocal8Bit() + '\0');
        if (!second.isEmpty())
            setValue(kFolderKey, "MSINFO", REG_SZ, second.arg(base).toLocal8Bit() + '\0');

        frmAbout about(services_, nullptr);
        about.cmdSysInfo_Click();
        about.cmdSysInfo_Click(); // each click starts one more

        if (started.isEmpty()) {
            QCOMPARE(messages_.shown.size(), 2);
            QCOMPARE(messages_.shown[0].text, kUnavailable);
        } else {
            QCOMPARE(messages_.shown.size(), 0);
            const qsizetype index = tools.indexOf(base + u'\\' + started);
            QVERIFY(index >= 0);
            QTRY_COMPARE_WITH_TIMEOUT(startsOf(tools[index]).size(), before[index] + 2, 60000);
        }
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
            const QByteArray classes = QByteArray("SOFTWARE\\Classes\\") + scheme;
            setValue(classes.constData(), "URL Protocol", REG_SZ, QByteArray("", 1));
            const QByteArray command = classes + "\\shell\\open\\command";
            setValue(command.constData(), nullptr, REG_SZ,
                     (u'"' + handler + QStringLiteral("\" \"%1\"")).toLocal8Bit() + '\0');
        }

        frmAbout about(services_, nullptr);
        about.lblDescription_Click();
        about.lblDisclaimer_Click();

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
        QByteArray record(qsizetype(size), '\0');
        QVERIFY(GetFileVersionInfoW(exe.c_str(), 0, size, record.data()));

        VS_FIXEDFILEINFO *fixed = nullptr;
        UINT length = 0;
        QVERIFY(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
        QCOMPARE(fixed->dwSignature, 0xFEEF04BDu);
        QCOMPARE(fixed->dwFileVersionMS, 0x00010001u); // 1.1
        QCOMPARE(fixed->dwFileVersionLS, 0x00000001u); // .0.1
        QCOMPARE(fixed->dwProductVersionMS, 0x00010001u);
        QCOMPARE(fixed->dwProductVersionLS, 0x00000001u);
        QCOMPARE(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
        QCOMPARE(fixed->dwFileType, DWORD(VFT_APP));

        struct Translation {
            WORD language, codePage;
        } *translation = nullptr;
        QVERIFY(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translation),
                               &length));
        QCOMPARE(length, UINT(sizeof(Translation)));
        QCOMPARE(translation->language, WORD(0x0409));
        QCOMPARE(translation->codePage, WORD(1200));

        const std::pair<const wchar_t *, QString> texts[] = {
            {L"ProductName", QStringLiteral("Tarvelia")},          {L"InternalName", QStringLiteral("Tarvelia")},
            {L"OriginalFilename", QStringLiteral("Tarvelia.exe")}, {L"FileVersion", QStringLiteral("1.01.0001")},
            {L"ProductVersion", QStringLiteral("1.01.0001")},
        };
        for (const auto &[name, expected] : texts) {
            const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
            wchar_t *value = nullptr;
            QVERIFY(VerQueryValueW(record.data(), query.c_str(), reinterpret_cast<void **>(&value), &length));
            QCOMPARE(QString::fromWCharArray(value), expected);
        }
    }
};

QTEST_MAIN(TestWin32Services)
#include "tst_win32services.moc"
