// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/PlatformError.h"
#include "platform/linux/DetachedProcess.h"
#include "platform/linux/LocalPrograms.h"
#include "tests/support/LaunchTableData.h"
#include "tests/support/ScratchDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

using platform::DetachedLauncher;
using platform::LocalFiles;

namespace {

// A stand-in program that writes its name and arguments, one call a line.
QString writeScript(const QString &path, const QString &marker, bool executable = true)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The shell expansion strips the folder from the script's own path and joins the arguments
    // with blanks, so /tmp/x/tool started with --opt and /etc/x records "tool:--opt /etc/x".
    // Argument boundaries are lost this way: "a b" and "a", "b" look the same. Appending keeps a
    // second start visible as a second line. The marker stands in single quotes, so its path must
    // hold none.
    file.write(QStringLiteral("#!/bin/sh\necho \"${0##*/}:$*\" >> '%1'\n").arg(marker).toUtf8());
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A signal's action as the kernel holds it, whatever its layout: saved and
// put back whole.
struct KernelAction {
    // Room to spare for the kernel's structure: on x86-64 its handler, flags, restorer and mask
    // take 32 of these 64 bytes. The zeroes matter where an action is built by hand, as they stand
    // for no flags and an empty mask.
    unsigned long words[8] = {};
};

// Ignores a signal as a parent of Tarvelia may have, the two the C library
// keeps for itself included (its sigaction refuses them, the kernel does not).
bool ignoreSignal(int signal, KernelAction &saved)
{
    // With no new action this call only reads the present one, which must happen before it is
    // replaced below. The last argument is the size of the kernel's signal set, which has to match
    // exactly: 64 signals give 8 bytes.
    if (::syscall(SYS_rt_sigaction, signal, nullptr, saved.words, (NSIG - 1) / 8) != 0)
        return false;
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    if (::sigaction(signal, &ignore, nullptr) == 0)
        return true;
#if defined(__mips__)
    return false; // its kernel structure has the flags first
#else
    // Reached when the C library refused the signal. The handler is the first word of the kernel's
    // structure here, so setting that word alone is enough to ignore the signal.
    KernelAction ignored;
    ignored.words[0] = reinterpret_cast<unsigned long>(SIG_IGN);
    return ::syscall(SYS_rt_sigaction, signal, ignored.words, nullptr, (NSIG - 1) / 8) == 0;
#endif
}

// Polls because a detached program cannot be waited for as a child. A hundred rounds of 20 ms give
// it about two seconds; after that the result is empty, which fails the caller's comparison.
QString waitForText(const QString &path)
{
    for (int i = 0; i < 100; ++i) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll());
            // A finished line is the sign that the writer got that far; an existing but still
            // empty file is read again. One newline suffices, so a program that writes several
            // lines must put its file in place whole.
            if (text.count(u'\n') >= 1)
                return text;
        }
        QTest::qWait(20);
    }
    return {};
}

} // namespace

// Most tests here put small shell scripts into a scratch folder, have the platform code start or
// find them, and judge by what the scripts write. PATH, the current folder and signal actions
// belong to the whole process, so a test that changes them puts them back before its comparisons:
// a failed check returns from the test at once and would leave them changed for the next row.
class TestDesktopServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileTestFindsOrdinaryFilesOnly()
    {
        QTemporaryDir dir;
        // Opening for writing creates the file, and the temporary object closes it at the end of
        // the statement, leaving an empty file behind.
        QFile(dir.filePath("MSINFO32.EXE")).open(QIODevice::WriteOnly);
        QDir(dir.path()).mkdir("folder");
        QFile::link(dir.filePath("MSINFO32.EXE"), dir.filePath("link"));
        LocalFiles files;
        // A backslash counts as a folder separator, and the answer is the bare file name, not the
        // path.
        QCOMPARE(files.findFile(dir.path() + "\\MSINFO32.EXE"), QStringLiteral("MSINFO32.EXE"));
        // A link to an ordinary file is accepted and reported under its own name, not that of its
        // target.
        QCOMPARE(files.findFile(dir.filePath("link")), QStringLiteral("link"));
        QVERIFY(files.findFile(dir.filePath("folder")).isEmpty());
        QVERIFY(files.findFile(dir.filePath("missing")).isEmpty());
        QVERIFY(files.findFile(QString()).isEmpty());
    }

    // The table both systems share: what each text starts, with which
    // arguments, or that it raises the error behind the message.
    void theCommandTableStartsWhatItNames_data() { testing::addLaunchTableRows(); }
    // Every file of the row becomes a recorder that logs its arguments beside itself, so a start
    // of the wrong program shows as well as a missing start of the right one.
    void theCommandTableStartsWhatItNames()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, command);
        QFETCH(QString, started);
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        testing::ScratchDir dir;
        // Copies the name because replace() changes its string in place. Table names use
        // backslashes: "a\b.exe" lands at a/b.exe in the scratch folder.
        const auto local = [&dir](const QString &file) { return dir.filePath(QString(file).replace(u'\\', u'/')); };
        for (const QString &file : files) {
            QVERIFY(QDir().mkpath(QFileInfo(local(file)).path()));
            QFile recorder(local(file));
            QVERIFY(recorder.open(QIODevice::WriteOnly));
            // Ends each argument with the byte 037 (octal) and each start with a newline. Unlike a
            // list joined by blanks, this keeps empty arguments and arguments with blanks apart.
            recorder.write("#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\037' \"$a\"; done; echo; } >> \"$0.args\"\n");
            recorder.close();
            QVERIFY(recorder.setPermissions(recorder.permissions() | QFileDevice::ExeOwner));
        }
        // A log that does not exist means the program was not started, which gives an empty list
        // rather than an error.
        const auto startsOf = [&](const QString &file) {
            QFile log(local(file) + QStringLiteral(".args"));
            return log.open(QIODevice::ReadOnly) ? testing::startsIn(log.readAll()) : QList<QStringList>{};
        };
        const QByteArray savedPath = qgetenv("PATH");
        const QString savedFolder = QDir::currentPath();
        // Rows without a path keep the surrounding PATH and current folder. The others search the
        // scratch folder, which also becomes the current one.
        if (!path.isEmpty()) {
            qputenv("PATH", QFile::encodeName(local(path)));
            QDir::setCurrent(dir.path());
        }
        DetachedLauncher launcher;
        bool raised = false;
        try {
            launcher.launch(command.replace(QStringLiteral("{}"), dir.path()), 1);
        } catch (const platform::PlatformError &) {
            raised = true;
        }
        // Restored before the first check, since a failing QCOMPARE leaves the function.
        qputenv("PATH", savedPath);
        QDir::setCurrent(savedFolder);
        QCOMPARE(raised, started.isEmpty());
        // The recorder writes in its own time, so the comparison is repeated until it holds or
        // times out. The expected list has one element: two starts would not match.
        if (!raised)
            QTRY_COMPARE(startsOf(started), QList<QStringList>{arguments});
        // One start starts one program, and a failed one none.
        for (const QString &file : files)
            if (file != started)
                QVERIFY2(startsOf(file).isEmpty(), qPrintable(file));
    }

    // Each row: the programs in a scratch folder ("+x" executable), the
    // command text ({} is the folder), and which of them runs with which
    // arguments, or "" when the text names nothing that can start and
    // the launcher raises the error behind the message.
    void launcherStartsOnlyTheNamedProgram_data()
    {
        QTest::addColumn<QStringList>("programs");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("ran");
        // An executable "my" beside a folder "my tools" is the trap in these rows: cutting the
        // text at its first blank would start "my" with "tools/missing-tool" as an argument.
        const QStringList prefix{"my +x", "my tools/"};
        const auto with = [&prefix](const char *more) { return prefix + QStringList{QString::fromUtf8(more)}; };
        QTest::newRow("a blank path naming a missing tool, an executable prefix")
            << prefix << "{}/my tools/missing-tool"
            << "";
        QTest::newRow("a blank path naming a file that is not executable")
            << with("my tools/plain") << "{}/my tools/plain"
            << "";
        QTest::newRow("a folder with a blank whose MSINFO32.EXE is not executable")
            << with("my tools/MSINFO32.EXE") << "{}/my tools\\MSINFO32.EXE"
            << "";
        QTest::newRow("text after a NUL is no argument")
            << QStringList{"rec +x"} << QStringLiteral("rec") + QChar(u'\0') + " --x"
            << "rec:";
        QTest::newRow("program plus options") << QStringList{"tool +x"} << "\"{}/tool\" --opt /etc/x"
                                              << "tool:--opt /etc/x";
        QTest::newRow("a quoted path with blanks")
            << QStringList{"my tools/tool +x", "my +x"} << "\"{}/my tools/tool\" --x"
            << "tool:--x";
        QTest::newRow("a whole path with blanks and backslashes")
            << with("my tools/MSINFO32.EXE +x") << "{}/my tools\\MSINFO32.EXE"
            << "MSINFO32.EXE:";
        // If a shell read this text, $(touch ...) would create the file "pwned", whose absence the
        // test checks at its end. The quotes around |x are removed, the rest arrives as written.
        QTest::newRow("shell syntax stays plain arguments")
            << QStringList{"tool +x"} << "\"{}/tool\" -a;b $(touch {}/pwned) \"|x\""
            << "tool:-a;b $(touch {}/pwned) |x";
        // The no-break space belongs to the name. Treating it as a blank to trim or split at would
        // run "my" instead, and the record would read "my:".
        QTest::newRow("a name ending in a no-break space") << QStringList{"my +x", "my\u00A0 +x"} << "{}/my\u00A0"
                                                           << "my\u00A0:";
        QTest::newRow("a bare name is looked up on PATH") << QStringList{"rec +x"} << "\"rec\" -v"
                                                          << "rec:-v";
        QTest::newRow("empty") << QStringList{} << ""
                               << "";
        QTest::newRow("blanks") << QStringList{} << "   "
                                << "";
        QTest::newRow("an unclosed quote") << QStringList{"tool +x"} << "\"{}/tool --x"
                                           << "";
        QTest::newRow("missing program") << QStringList{} << "/nonexistent/tool --x"
                                         << "";
        QTest::newRow("a quote glued to more of the name") << QStringList{"tool +x"} << "\"{}/tool\"x --x"
                                                           << "";
    }
    void launcherStartsOnlyTheNamedProgram()
    {
        QFETCH(QStringList, programs);
        QFETCH(QString, command);
        QFETCH(QString, ran);
        QTemporaryDir dir;
        const QString record = dir.filePath("ran");
        for (const QString &entry : programs) {
            // The mark is three characters long, so "tool +x" becomes "tool". Chopping exactly
            // three keeps a no-break space that ends the name.
            const bool executable = entry.endsWith(QStringLiteral(" +x"));
            const QString name = executable ? entry.chopped(3) : entry;
            // For "my tools/" the path part is the folder itself, so this one call makes both
            // plain folders and the parents of files.
            QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path()));
            if (!name.endsWith(u'/'))
                writeScript(dir.filePath(name), record, executable);
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()));
        DetachedLauncher launcher;
        const QString text = QString(command).replace(QStringLiteral("{}"), dir.path());
        bool raised = false;
        try {
            launcher.launch(text, 1);
        } catch (const platform::PlatformError &) {
            raised = true;
        }
        qputenv("PATH", path);
        if (ran.isEmpty()) {
            QVERIFY(raised);
            // Nothing signals that a program did not start, so a wrongly started one gets 100 ms
            // to leave its record before the file's absence counts.
            QTest::qWait(100);
            if (QFile::exists(record))
                QFAIL(qPrintable(QStringLiteral("started: ") + waitForText(record)));
        } else {
            QVERIFY(!raised);
            QCOMPARE(waitForText(record), QString(ran).replace(QStringLiteral("{}"), dir.path()) + u'\n');
        }
        QVERIFY(!QFile::exists(dir.filePath("pwned")));
    }

    // Each row: PATH ({} is a scratch folder, the current one while the
    // search runs), the entries made there ("+x" executable, "/" a
    // folder), and what the search for "tool" finds.
    void programsAreSoughtInAbsoluteFoldersOnly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("found");
        // The tool lies in the current folder, so it would be found if "." were followed. The
        // empty result shows that the entry is skipped.
        QTest::newRow("dot") << "." << QStringList{"tool +x"} << "";
        // A lone colon makes two empty entries, which by Unix custom mean the current folder; they
        // must not lead to the tool there.
        QTest::newRow("an empty entry") << ":" << QStringList{"tool +x"} << "";
        QTest::newRow("a relative folder") << "bin" << QStringList{"bin/tool +x"} << "";
        QTest::newRow("dot, then an absolute folder") << ".:{}/a" << QStringList{"tool +x", "a/tool +x"} << "{}/a/tool";
        QTest::newRow("the first absolute folder wins")
            << "{}/a:{}/b" << QStringList{"a/tool +x", "b/tool +x"} << "{}/a/tool";
        QTest::newRow("a trailing slash") << "{}/a/" << QStringList{"a/tool +x"} << "{}/a/tool";
        QTest::newRow("a file that is not executable is passed over")
            << "{}/a:{}/b" << QStringList{"a/tool", "b/tool +x"} << "{}/b/tool";
        // Folders normally carry execute permission too, so a test of permission alone would stop
        // at a/tool.
        QTest::newRow("a folder of the name is passed over")
            << "{}/a:{}/b" << QStringList{"a/tool/", "b/tool +x"} << "{}/b/tool";
    }
    void programsAreSoughtInAbsoluteFoldersOnly()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, entries);
        QFETCH(QString, found);
        QTemporaryDir dir;
        for (const QString &entry : entries) {
            const bool executable = entry.endsWith(QStringLiteral(" +x"));
            const QString name = executable ? entry.chopped(3) : entry;
            QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path()));
            if (name.endsWith(u'/'))
                QVERIFY(QDir(dir.path()).mkpath(name));
            else
                writeScript(dir.filePath(name), dir.filePath("ran"), executable);
        }
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const QString result = platform::findOnPath(QStringLiteral("tool"), QString(path).replace("{}", dir.path()));
        QDir::setCurrent(before);
        QCOMPARE(result, QString(found).replace("{}", dir.path()));
    }

    // A started program is no child of ours (no zombie, whatever it does),
    // runs in a session of its own (a Ctrl+C on us does not reach it) and
    // holds no descriptor of ours beyond 0-2, even one not marked to close.
    void aStartedProgramIsOnItsOwn()
    {
        QTemporaryDir dir;
        const int open = ::open("/dev/null", O_RDONLY); // without O_CLOEXEC
        // Descriptors 0-2 are left to the program, so the check means something only for a higher
        // number.
        QVERIFY(open > 2);
        const QString record = dir.filePath("ran");
        QFile script(dir.filePath("tool"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Splits the process's stat line into the shell's positional parameters: the fourth is the
        // parent, the sixth the session. This holds because the name "tool" has no blank. A
        // descriptor still open under our number adds a third word, "inherited".
        script.write(QStringLiteral("#!/bin/sh\nset -- $(cat /proc/$$/stat)\n"
                                    "echo \"$4 $6 $([ -e /proc/$$/fd/%1 ] && echo inherited)\" > '%2'\n")
                         .arg(open)
                         .arg(record)
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        platform::startDetached(QFile::encodeName(script.fileName()), {});
        ::close(open);
        const QStringList facts = waitForText(record).trimmed().split(u' ');
        QCOMPARE(facts.size(), 2); // parent, session, and nothing inherited
        QVERIFY(facts[0].toLongLong() != ::getpid());
        QVERIFY(facts[1].toLongLong() != ::getsid(0));
    }

    // Each row: signals ignored or blocked where Tarvelia was started (by a
    // shell, a session manager); the started program has none of them
    // ignored and none blocked, real-time signals included.
    void aStartedProgramGetsEverySignalAsNew_data()
    {
        QTest::addColumn<QList<int>>("ignored");
        QTest::addColumn<QList<int>>("blocked");
        QTest::newRow("terminal and job control ignored")
            << QList<int>{SIGHUP, SIGQUIT, SIGTTIN, SIGTTOU, SIGWINCH, SIGPIPE} << QList<int>{};
        QTest::newRow("timer, file size and user signals ignored")
            << QList<int>{SIGALRM, SIGXFSZ, SIGUSR2} << QList<int>{};
        QTest::newRow("real-time signals ignored") << QList<int>{SIGRTMIN + 1, SIGRTMAX} << QList<int>{};
        // With glibc SIGRTMIN is 34, as 32 and 33 are kept by the library. These two take the
        // direct system call in ignoreSignal().
        QTest::newRow("the C library's own signals ignored") << QList<int>{SIGRTMIN - 2, SIGRTMIN - 1} << QList<int>{};
        QTest::newRow("signals blocked") << QList<int>{} << QList<int>{SIGUSR1, SIGALRM, SIGTERM, SIGCHLD};
        QTest::newRow("real-time signals blocked") << QList<int>{} << QList<int>{SIGRTMIN + 1, SIGRTMAX};
    }
    void aStartedProgramGetsEverySignalAsNew()
    {
        QFETCH(QList<int>, ignored);
        QFETCH(QList<int>, blocked);
        QTemporaryDir dir;
        const QString record = dir.filePath("ran");
        const QString program = dir.filePath("tool");
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Read by the shell itself: while it waits for a child, it blocks signals.
        script.write(QStringLiteral("#!/bin/sh\nwhile read -r line; do case $line in Sig[BI]*) echo $line;; esac; done"
                                    " < /proc/$$/status > '%1.new'\nmv '%1.new' '%1'\n")
                         .arg(record)
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

        QList<KernelAction> saved(ignored.size());
        for (qsizetype i = 0; i < ignored.size(); ++i)
            QVERIFY(ignoreSignal(ignored[i], saved[i]));
        sigset_t block, before;
        sigemptyset(&block);
        for (const int signal : blocked)
            sigaddset(&block, signal);
        ::pthread_sigmask(SIG_BLOCK, &block, &before);
        // Ignored signals and the blocked mask pass through fork and exec, so the start has to
        // happen while both are in force.
        platform::startDetached(QFile::encodeName(program), {});
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        // Goes straight to the kernel, as the saved words are in its layout and the C library
        // would refuse its own two signals.
        for (qsizetype i = 0; i < ignored.size(); ++i)
            ::syscall(SYS_rt_sigaction, ignored[i], saved[i].words, nullptr, (NSIG - 1) / 8);

        // Each mask has one bit per signal in 16 hexadecimal digits. SIGHUP, number 1, left
        // ignored would show as SigIgn: 0000000000000001.
        QCOMPARE(waitForText(record), QStringLiteral("SigBlk: 0000000000000000\nSigIgn: 0000000000000000\n"));
    }

    // Each row: what stands at the program's path; it cannot start, and
    // the error says so.
    void aProgramThatCannotStartRaises_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("a missing interpreter") << QByteArray("#!/nonexistent/sh\n");
        QTest::newRow("a file without execute permission") << QByteArray("#!/bin/sh\n");
    }
    void aProgramThatCannotStartRaises()
    {
        QFETCH(QByteArray, script);
        QTemporaryDir dir;
        QFile file(dir.filePath("tool"));
        if (!script.isEmpty()) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(script);
            file.close();
            // Gives execute permission to the script with the missing interpreter alone, so that
            // its start fails for the interpreter and the last row's for the permission.
            if (script.contains("nonexistent"))
                file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        }
        // The failure must surface in the calling process as an exception, although the program
        // would have run detached from it.
        QVERIFY_THROWS_EXCEPTION(platform::PlatformError,
                                 platform::startDetached(QFile::encodeName(file.fileName()), {"--x"}));
    }
};

QTEST_GUILESS_MAIN(TestDesktopServices)
#include "tst_localprograms.moc"
