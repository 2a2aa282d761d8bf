// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Fuzz target: store bytes in a machine.reg, read by the Linux store, looked
// up by the About window's launcher, decided by the Linux launcher over a
// model file system. Whatever the bytes, a click ends in exactly one start
// or one message, and the program started is exactly the one the text names.
#include "tests/support/FakeServices.h"
#include "platform/linux/LaunchPlan.h"
#include "platform/linux/LinuxConfigStore.h"
#include "platform/linux/LocalPrograms.h"
#include "platform/store/StoreText.h"
#include "about_window/frmAbout.h"
#include "tests/fuzz/WidgetApplication.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstdint>

namespace {

// The model file system: path -> executable.
const QMap<QString, bool> &modelFiles()
{
    static const QMap<QString, bool> files{
        {QStringLiteral("/opt/my"), true},
        {QStringLiteral("/opt/my tools/tool"), true},
        {QStringLiteral("/opt/my tools/plain"), false},
        {QStringLiteral("/opt/my tools/MSINFO32.EXE"), false},
        {QStringLiteral("/opt/tools/MSINFO32.EXE"), true},
        {QStringLiteral("/usr/bin/hardinfo"), true},
        {QStringLiteral("/usr/bin/rec"), true},
    };
    return files;
}

platform::ProgramFiles modelProgramFiles()
{
    return {
        [](const QString &path) { return modelFiles().contains(path); },
        [](const QString &program) -> QString {
            const QString path = program.contains(u'/') ? program : QStringLiteral("/usr/bin/") + program;
            return modelFiles().value(path, false) ? path : QString();
        },
    };
}

class ModelFiles final : public platform::Files {
public:
    QString findFile(const QString &path) override
    {
        const QString local = platform::localPath(core::untilNul(path));
        return modelFiles().contains(local) ? local.section(u'/', -1) : QString();
    }
};

class ModelLauncher final : public platform::Launcher {
public:
    void launch(const QString &command, int) override
    {
        const auto plan = platform::planLaunch(command, modelProgramFiles());
        if (!plan)
            throw platform::PlatformError("nothing to start");
        commands << command;
        started << *plan;
    }
    QStringList commands;
    QList<platform::LaunchPlan> started;
};

// The rule, read from the text alone: the text (a C string, backslashes as
// separators) is the program's path, whole or quoted, or the path followed
// by an option; and a text that names a file as a whole is that file.
bool namesExactly(const QString &command, const QString &program)
{
    const QString text = platform::localPath(core::untilNul(command)).trimmed();
    if (modelFiles().contains(text))
        return program == text;
    const QString bare = program.startsWith(QStringLiteral("/usr/bin/")) ? program.mid(9) : QString();
    for (const QString &path : {program, bare}) {
        if (path.isEmpty())
            continue;
        if (text == path || text.startsWith(u'"' + path + u'"'))
            return true;
        if (text.startsWith(path + u' ') && !path.contains(u' ')
            && text.mid(path.size()).trimmed().startsWith(u'-'))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ensureWidgetApplication();
    static QTemporaryDir folder;
    static const bool made = QDir(folder.path()).mkpath(QStringLiteral("tarvelia"));
    QFile file(folder.filePath(QStringLiteral("tarvelia/machine.reg")));
    if (!made || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    platform::LinuxConfigStore store({folder.path()}, QStringLiteral("GNOME"), [](const QString &program) {
        return program == QLatin1String("hardinfo") ? QStringLiteral("/usr/bin/hardinfo") : QString();
    });
    fakes::Services fakes(core::Date(0.0));
    ModelFiles files;
    ModelLauncher launcher;
    platform::Services services{fakes.clock, fakes.messages, fakes.shell, store, files, launcher};
    frmAbout about(services, nullptr);
    about.StartSysInfo(); // must never throw

    if (fakes.messages.shown.size() + launcher.started.size() != 1)
        __builtin_trap(); // one start or one message
    if (!launcher.started.isEmpty() && !namesExactly(launcher.commands.first(), launcher.started.first().program))
        __builtin_trap(); // another program than the text names
    return 0;
}
