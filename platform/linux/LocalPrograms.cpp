#include "LocalPrograms.h"

#include "PlatformError.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

QString LocalFiles::findFile(const QString &path)
{
    const QFileInfo info(localPath(path));
    return info.isFile() ? info.fileName() : QString();
}

void DetachedLauncher::launch(const QString &command, int)
{
    // A path naming a program as a whole may hold blanks; anything else is
    // split into program and arguments without a shell, so nothing in the
    // store's text is ever interpreted as shell syntax.
    const QFileInfo whole(localPath(command));
    if (whole.isFile() && whole.isExecutable()) {
        if (!QProcess::startDetached(whole.filePath(), {}))
            throw PlatformError("the program could not be started");
        return;
    }
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty())
        throw PlatformError("nothing to start");
    const QString program = localPath(arguments.takeFirst());
    if (!QProcess::startDetached(program, arguments))
        throw PlatformError("the program could not be started");
}

QString localPath(const QString &storePath)
{
    QString path = storePath;
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace platform
