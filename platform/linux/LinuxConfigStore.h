// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/store/MemoryStore.h"
#include "platform/linux/StoreFile.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace platform {

// The Linux configuration store: tarvelia/machine.reg under each absolute
// folder of XDG_CONFIG_DIRS (earlier folders win), looked at afresh at the
// start of every lookup. It serves the two keys that name the
// system-information tool; where no file names either of them, the
// desktop's own tool answers for location 1.
class LinuxConfigStore final : public core::ConfigStore {
public:
    // The path of an installed program, or "".
    using FindExecutable = std::function<QString(const QString &)>;
    // Whether a desktop entry (an application or settings panel) is installed.
    using HasApplication = std::function<bool(const QString &)>;

    LinuxConfigStore(); // from the environment
    LinuxConfigStore(QStringList configDirs, QString desktop, FindExecutable findExecutable,
                     HasApplication hasApplication = {});

    long openKey(core::KeyHandle root, const QByteArray &path, std::uint32_t options, std::uint32_t access,
                 core::KeyHandle &key) override;
    long queryValue(core::KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                    std::uint32_t &size) override;
    long closeKey(core::KeyHandle key) override;

    // The desktop's system-information command, or "" when none is installed.
    static QString desktopTool(const QString &desktop, const FindExecutable &findExecutable,
                               const HasApplication &hasApplication = {});

    // XDG_CONFIG_DIRS as the base-directory rules read it: relative entries
    // are ignored, and an empty list means /etc/xdg.
    static QStringList configDirsFrom(const QString &variable);

private:
    // What one folder's file gave, kept while the file stays the same so a
    // lookup reads each file at most once and an unchanged file not again.
    struct FolderFile {
        FileStamp stamp;
        core::MemoryStore values;
    };

    void reload();
    const core::MemoryStore *valuesOf(std::size_t folder);

    QStringList configDirs_;
    QString desktop_;
    FindExecutable findExecutable_;
    HasApplication hasApplication_;
    std::vector<std::optional<FolderFile>> files_;
    core::MemoryStore store_;
    int openHandles_ = 0;
};

} // namespace platform
