#pragma once

#include "MemoryStore.h"

#include <QStringList>

#include <functional>

namespace platform {

// Larger store files are not read.
inline constexpr qint64 kMaxRegFileSize = 1024 * 1024;

// The Linux configuration store: tarvelia/machine.reg under each folder of
// XDG_CONFIG_DIRS (earlier folders win), read afresh at the start of every
// lookup. Where no file names a system-information tool, the desktop's own
// tool answers for it.
class LinuxConfigStore final : public core::ConfigStore {
public:
    using FindExecutable = std::function<QString(const QString &)>;

    LinuxConfigStore(); // from the environment
    LinuxConfigStore(QStringList configDirs, QString desktop, FindExecutable findExecutable);

    long openKey(core::KeyHandle root, const QByteArray &path, std::uint32_t options, std::uint32_t access,
                 core::KeyHandle &key) override;
    long queryValue(core::KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                    std::uint32_t &size) override;
    long closeKey(core::KeyHandle key) override;

    // The desktop's system-information command, or "" when none is installed.
    static QString desktopTool(const QString &desktop, const FindExecutable &findExecutable);

private:
    void reload();

    QStringList configDirs_;
    QString desktop_;
    FindExecutable findExecutable_;
    core::MemoryStore store_;
    int openHandles_ = 0;
};

} // namespace platform
