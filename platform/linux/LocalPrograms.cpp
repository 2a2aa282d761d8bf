// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/LocalPrograms.h"

#include "platform/PlatformError.h"
#include "platform/linux/DetachedProcess.h"
#include "platform/linux/LaunchPlan.h"
#include "platform/store/StoreText.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Finds files and programs on the local disk and starts programs from command texts. launch has
// exactLaunch plan the start, which asks the lookup from localProgramFiles for the executable, and
// passes the resulting bytes to startDetached. That lookup and findFile both rest on this check,
// which follows symbolic links.
bool isOrdinaryFile(const QString &path, bool executable)
{
    const std::optional<QByteArray> name = exactNarrow(path);
    // stat would stop at a NUL and test a different, shorter path.
    if (!name || name->isEmpty() || name->contains('\0'))
        return false;
    struct stat facts { };
    return ::stat(name->constData(), &facts) == 0 && S_ISREG(facts.st_mode)
        && (!executable || ::access(name->constData(), X_OK) == 0);
}

QString currentFolder()
{
    QByteArray folder(4096, '\0');
    while (!::getcwd(folder.data(), size_t(folder.size()))) {
        // ERANGE means the buffer is too small, so it doubles from 4096 to 8192 and on; any other
        // error gives an empty result.
        if (errno != ERANGE)
            return {};
        folder.resize(folder.size() * 2);
    }
    // Going through the C string drops the unused zero bytes after the path.
    return wide(QByteArray(folder.constData()));
}

} // namespace

QString LocalFiles::findFile(const QString &path)
{
    const QString local = localPath(untilNul(path));
    // The result is the last path component alone: "dir\tool.exe" gives "tool.exe".
    return isOrdinaryFile(local, false) ? local.section(u'/', -1) : QString();
}

void DetachedLauncher::launch(const QString &command, int)
{
    // Only the program the text names ever starts, without a shell, so
    // nothing in the store's text is interpreted as shell syntax.
    const auto exact = exactLaunch(command, localProgramFiles());
    if (!exact)
        throw PlatformError("the text names no program that can start");
    startDetached(exact->program, exact->arguments);
}

QString localPath(const QString &storePath)
{
    QString path = storePath;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString findOnPath(const QString &program, const std::optional<QString> &searchPath)
{
    if (program.isEmpty() || program.contains(u'/'))
        return {};
    QString folders;
    if (searchPath) {
        // A PATH that is set but empty is used as it is and finds nothing; the default is for an
        // unset one.
        folders = *searchPath;
    } else if (const QByteArray variable = qgetenv("PATH"); !variable.isNull()) {
        folders = wide(variable);
    } else {
        folders = QStringLiteral("/bin:/usr/bin"); // what the C library searches without PATH
    }
    for (const QString &folder : folders.split(u':', Qt::SkipEmptyParts)) {
        // Relative entries are passed over, so a hit is always an absolute path.
        if (!folder.startsWith(u'/'))
            continue;
        QString candidate = folder;
        if (!candidate.endsWith(u'/'))
            candidate += u'/';
        candidate += program;
        if (isOrdinaryFile(candidate, true))
            return candidate;
    }
    return {};
}

ProgramFiles localProgramFiles()
{
    return {
        [](const QString &program) -> QString {
            if (!program.contains(u'/'))
                return findOnPath(program);
            if (!isOrdinaryFile(program, true))
                return {};
            if (program.startsWith(u'/'))
                return program;
            // The plan promises an absolute path, so a relative one is joined to the current
            // folder; if that is unknown, no program is found.
            const QString folder = currentFolder();
            return folder.isEmpty() ? QString() : folder + u'/' + program;
        },
    };
}

} // namespace platform
