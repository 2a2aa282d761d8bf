#include "DesktopServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

namespace platform {

Date SystemClock::today() const
{
    return Date::fromQDate(QDate::currentDate());
}

void QtMessageBoxes::show(QWidget *owner, const QString &text, int style,
                          const std::optional<QString> &title)
{
    const QMessageBox::Icon icon = (style & 0x70) == kStyleInformation ? QMessageBox::Information
                                                                       : QMessageBox::NoIcon;
    QMessageBox box(icon, title.value_or(QCoreApplication::applicationName()), text,
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void DesktopShell::open(QWidget *, const QString &, const QString &target, const QString &,
                        const QString &, int)
{
    // The desktop's opener has no verbs, owners or show commands. Its answer
    // is not examined: with no handler the click simply does nothing.
    QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode));
}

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

QByteArray narrow(const QString &text) { return text.toUtf8(); }
QString wide(const QByteArray &text) { return QString::fromUtf8(text); }

} // namespace platform
