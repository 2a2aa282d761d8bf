// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/store/HandleTable.h"
#include "platform/store/MemoryStore.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

// The Linux configuration store: tarvelia/machine.reg under each absolute
// folder of XDG_CONFIG_DIRS (earlier folders win), read afresh for every
// key opened. It serves the two keys that name the system-information
// tool; where no file names either of them, the desktop's own tool answers
// for location 1. When a file is there but cannot be read, every key
// fails to open: such a store names no tool, but not the desktop's either.
class LinuxConfigStore final : public ConfigStore {
public:
    // The path of an installed program, or "".
    using FindExecutable = std::function<QString(const QString &)>;
    // Whether a desktop entry (an application or settings panel) is installed.
    using HasApplication = std::function<bool(const QString &)>;

    LinuxConfigStore(); // from the environment
    LinuxConfigStore(QStringList configDirs, QString desktop, FindExecutable findExecutable,
                     HasApplication hasApplication = {});

    long openKey(KeyHandle root, const QByteArray &path, std::uint32_t options, std::uint32_t access,
                 KeyHandle &key) override;
    long queryValue(KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                    std::uint32_t &size) override;
    long closeKey(KeyHandle key) override;

    // The desktop's system-information command, or "" when none is installed.
    static QString desktopTool(const QString &desktop, const FindExecutable &findExecutable,
                               const HasApplication &hasApplication = {});

    // XDG_CONFIG_DIRS as the base-directory rules read it: relative entries
    // are ignored, and an empty list means /etc/xdg.
    static QStringList configDirsFrom(const QString &variable);

private:
    // The two keys as the files say now, or none when one could not be read.
    std::optional<MemoryStore> readValues() const;

    // An open key answers from what the files said when it was opened.
    struct OpenKey {
        MemoryStore values;
        KeyHandle key = 0;
    };

    QStringList configDirs_;
    QString desktop_;
    FindExecutable findExecutable_;
    HasApplication hasApplication_;
    HandleTable<OpenKey> open_;
};

} // namespace platform
