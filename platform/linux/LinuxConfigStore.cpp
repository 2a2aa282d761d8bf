// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/LinuxConfigStore.h"

#include "platform/linux/LocalPrograms.h"
#include "platform/linux/StoreFile.h"
#include "platform/store/RegFile.h"
#include "platform/store/StoreKeys.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

// Answers registry-style key reads from the machine.reg files of the configuration folders.
// openKey() reads the files anew, merges them into one MemoryStore and keeps that with the handle
// it gives out; queryValue() reads from it and closeKey() lets it go. An open key therefore keeps
// the values of its opening, and a changed file shows at the next openKey(). Where the files set
// neither the tool nor the folder value, the command of an installed desktop tool is filled in.
LinuxConfigStore::LinuxConfigStore()
    : LinuxConfigStore(
        configDirsFrom(wide(qgetenv("XDG_CONFIG_DIRS"))), qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
        [](const QString &program) { return findOnPath(program); },
        [](const QString &entry) {
            return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry).isEmpty();
        })
{ }

// findExecutable must be callable, as it is called unchecked; an empty hasApplication only rules
// out the tools that need a settings panel.
LinuxConfigStore::LinuxConfigStore(QStringList configDirs, QString desktop, FindExecutable findExecutable,
                                   HasApplication hasApplication)
    : configDirs_(std::move(configDirs)),
      desktop_(std::move(desktop)),
      findExecutable_(std::move(findExecutable)),
      hasApplication_(std::move(hasApplication))
{ }

// Empty and relative entries are dropped: "/a::b:/c" gives /a and /c. When nothing is left, as
// with an unset variable, /etc/xdg stands in.
QStringList LinuxConfigStore::configDirsFrom(const QString &variable)
{
    QStringList dirs;
    for (const QString &dir : variable.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir))
            dirs << dir;
    return dirs.isEmpty() ? QStringList{QStringLiteral("/etc/xdg")} : dirs;
}

QString LinuxConfigStore::desktopTool(const QString &desktop, const FindExecutable &findExecutable,
                                      const HasApplication &hasApplication)
{
    // The first row of the desktop's name whose program is installed (and
    // whose settings panel is, where one is named) answers.
    struct Tool {
        const char *desktop;
        const char *program;
        const char *arguments;
        const char *panel; // a desktop entry the arguments need, or null
    };
    // Rows of one desktop are tried from the top, so the GNOME row that needs a panel must stand
    // before the one that does not.
    static const Tool tools[] = {
        // GNOME 46 moved the overview into the System panel's About page.
        {"GNOME", "gnome-control-center", " system about", "gnome-system-panel.desktop"},
        {"GNOME", "gnome-control-center", " info-overview", nullptr},
        {"KDE", "kinfocenter", "", nullptr}, // Plasma 5 and 6
        {"XFCE", "xfce4-about", "", nullptr},
        {"X-CINNAMON", "cinnamon-settings", " info", nullptr},
        {"CINNAMON", "cinnamon-settings", " info", nullptr},
        {"MATE", "mate-system-monitor", " --show-system-tab", nullptr},
        {"LXQT", "lxqt-about", "", nullptr},
    };
    auto command = [&](const char *program, const char *arguments) -> QString {
        const QString path = findExecutable(QString::fromLatin1(program));
        if (path.isEmpty())
            return {};
        // Quoted when it has arguments, so that the command names the program
        // whatever its arguments look like.
        return *arguments ? u'"' + path + u'"' + QString::fromLatin1(arguments) : path;
    };
    // With "ubuntu:GNOME", UBUNTU matches no row; GNOME then gives the quoted path of
    // gnome-control-center with " system about" if the panel's entry exists, else with "
    // info-overview".
    for (const QString &name : desktop.toUpper().split(QLatin1Char(':'), Qt::SkipEmptyParts))
        for (const Tool &tool : tools)
            if (name == QLatin1String(tool.desktop)
                && (!tool.panel || (hasApplication && hasApplication(QString::fromLatin1(tool.panel)))))
                if (QString found = command(tool.program, tool.arguments); !found.isEmpty())
                    return found;
    // On any desktop: hardinfo's successor, then hardinfo.
    if (QString found = command("hardinfo2", ""); !found.isEmpty())
        return found;
    return command("hardinfo", "");
}

std::optional<MemoryStore> LinuxConfigStore::readValues() const
{
    // Only the keys of the lookup are kept: a large file costs its reading,
    // not memory.
    static const QStringList servedKeys = [] {
        QStringList keys;
        for (const QString &key : kStoreKeys)
            keys << MemoryStore::normalisedPath(key);
        return keys;
    }();
    const auto served = [](const QString &key) { return servedKeys.contains(MemoryStore::normalisedPath(key)); };

    QList<MemoryStore> found; // in the order of the folders
    QList<FileId> seen;
    // One budget for all folders: what an earlier file used is gone for the later ones.
    qint64 budget = kMaxLookupBytes;
    for (const QString &folder : configDirs_) {
        const StoreFile file = readStoreFile(folder + QStringLiteral("/tarvelia/machine.reg"), budget, seen);
        // One failed file ends the whole lookup, even when other folders were read; the outcomes
        // skipped below only leave their own folder out.
        if (file.outcome == StoreFile::Failed)
            return std::nullopt;
        if (file.outcome != StoreFile::Read)
            continue;
        seen << file.id;
        budget -= file.bytes.size();
        readRegFile(file.bytes, found.emplace_back(), served);
    }
    // If /a comes before /b and both set a value, /b is merged first and /a replaces it; what only
    // /b sets remains.
    MemoryStore values;
    // Later folders first, so that the earlier ones overwrite them.
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        values.merge(*it);
    // Either value in the files is enough to keep the desktop tool out. The tool goes into this
    // result only, not into a file.
    if (!values.hasValue(kToolKey, kToolValue) && !values.hasValue(kFolderKey, kFolderValue)) {
        const QString tool = desktopTool(desktop_, findExecutable_, hasApplication_);
        if (!tool.isEmpty())
            values.setText(kToolKey, kToolValue, tool);
    }
    return values;
}

long LinuxConfigStore::openKey(KeyHandle root, const QByteArray &path, std::uint32_t options, std::uint32_t access,
                               KeyHandle &key)
{
    std::optional<MemoryStore> values = readValues();
    if (!values)
        return kStoreUnreadable;
    // The inner key belongs to this MemoryStore alone, so the two are kept together and the caller
    // gets a handle of open_ instead.
    OpenKey opened{std::move(*values), 0};
    const long result = opened.values.openKey(root, path, options, access, opened.key);
    if (result != kStoreOk)
        return result;
    key = open_.open(std::move(opened));
    return kStoreOk;
}

long LinuxConfigStore::queryValue(KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                                  std::uint32_t &size)
{
    OpenKey *const opened = open_.find(key);
    if (!opened)
        return kStoreNotFound;
    return opened->values.queryValue(opened->key, name, type, data, size);
}

long LinuxConfigStore::closeKey(KeyHandle key) { return open_.close(key) ? kStoreOk : kStoreNotFound; }

} // namespace platform
