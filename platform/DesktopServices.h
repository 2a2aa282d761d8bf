#pragma once

#include "Services.h"

// The real services on a Qt desktop.
namespace platform {

class SystemClock final : public Clock {
public:
    Date today() const override;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget *owner, const QString &text, int style,
              const std::optional<QString> &title) override;
};

class DesktopShell final : public Shell {
public:
    void open(QWidget *owner, const QString &verb, const QString &target,
              const QString &parameters, const QString &directory, int showCommand) override;
};

class LocalFiles final : public Files {
public:
    QString findFile(const QString &path) override;
};

class DetachedLauncher final : public Launcher {
public:
    void launch(const QString &command, int windowStyle) override;
};

// Store paths use backslashes; on this file system they separate directories.
QString localPath(const QString &storePath);

} // namespace platform
