// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/ApplicationStart.h"
#include "app/DeferredIconStyle.h"
#include "app/FontSetup.h"
#include "app/NoDisplayGuard.h"
#include "app/WindowIcon.h"
#include "calendar_window/Form1.h"
#include "core/AppInfo.h"
#include "platform/DesktopServices.h"
#include "platform/PhysicalKeys.h"

#include <QApplication>

#include <optional>

int main(int, char *argv[])
{
    QCoreApplication::setApplicationName(QString::fromLatin1(core::kAppTitle));
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(core::kVersionMajor).arg(core::kVersionMinor).arg(core::kVersionRevision));
    // No application display name: Qt would append it to every window title.
    // The program takes no arguments: none reaches Qt, which would otherwise
    // read -reverse, -qwindowtitle, -qwindowgeometry and the like.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    std::optional<QApplication> application;
    {
        const NoDisplayGuard guard;
        makeApplication(application, qtArgc, qtArgv);
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("example.tarvelia.Tarvelia"));
    // Start-up reads no image file: nothing runs QImageReader, which loads
    // every image-format plugin (and the SVG and JPEG libraries) to read one.
    QApplication::setStyle(new DeferredIconStyle);
    QApplication::setWindowIcon(windowIcon());
    registerFontSubstitutions();
    useInstalledDesktopFamily();
    platform::matchLatinKeysByPlace();

    const auto desktop = platform::makeDesktopServices();
    Form1 window(desktop->services());
    window.show();
    return QApplication::exec();
}
