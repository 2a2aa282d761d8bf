// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Files.h"
#include "platform/Launcher.h"

#include <optional>

// The file test and the program launcher on a Linux file system. Paths
// reach the system as the exact narrow text they stand for (see
// StoreText.h); a text that stands for none names no file.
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

// The executable ordinary file `program` (a name without a slash) in the
// first folder of `searchPath` (PATH by default) that holds one, or "".
// Only absolute folders are searched: "." or any relative entry would make
// the answer depend on the folder the program was started in.
QString findOnPath(const QString &program, const std::optional<QString> &searchPath = std::nullopt);

} // namespace platform
