// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Files.h"
#include "platform/Launcher.h"

// The file test and the program launcher on a Linux file system.
namespace platform {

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
