// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Services.h"
#include "platform/store/HandleTable.h"
#include "platform/store/StoreText.h"

// The desktop services on Windows, over the system calls themselves: the
// registry, the shell's open, the file test and process start. Built only
// for Windows.
namespace platform::win32 {

class RegistryStore final : public ConfigStore {
public:
    long openKey(KeyHandle root, const QByteArray &path, std::uint32_t options, std::uint32_t access,
                 KeyHandle &key) override;
    long queryValue(KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                    std::uint32_t &size) override;
    long closeKey(KeyHandle key) override;

private:
    // Registry handles are pointers on 64-bit Windows; the store's handles
    // are small numbers mapped onto them.
    HandleTable<void *> keys_;
};

class ShellExecuteShell final : public Shell {
public:
    void open(QWidget *owner, const QString &verb, const QString &target, const QString &parameters,
              const QString &directory, int showCommand) override;
};

class FindFirstFileFiles final : public Files {
public:
    QString findFile(const QString &path) override;
};

class ProcessLauncher final : public Launcher {
public:
    void launch(const QString &command, int windowStyle) override;
};

} // namespace platform::win32
