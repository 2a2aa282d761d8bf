#include "AppInfo.h"
#include "DesktopServices.h"
#include "Fonts.h"
#include "Form1.h"
#include "LinuxConfigStore.h"
#ifdef _WIN32
#include "win32/Win32Services.h"
#endif

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QString::fromLatin1(app_info::kTitle));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(app_info::kVersionMajor)
                                                .arg(app_info::kVersionMinor)
                                                .arg(app_info::kVersionRevision));
    // No application display name: Qt would append it to every window title.
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("example.tarvelia.Tarvelia"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/example.tarvelia.Tarvelia-48.png")));
    platform::registerFontSubstitutions();

    platform::SystemClock clock;
    platform::QtMessageBoxes messages;
#ifdef _WIN32
    platform::win32::ShellExecuteShell shell;
    platform::win32::RegistryStore store;
    platform::win32::FindFirstFileFiles files;
    platform::win32::ProcessLauncher launcher;
#else
    platform::DesktopShell shell;
    platform::LinuxConfigStore store;
    platform::LocalFiles files;
    platform::DetachedLauncher launcher;
#endif
    platform::Services services{clock, messages, shell, store, files, launcher};

    Form1 window(services);
    window.show();
    return application.exec();
}
