// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// The system-information launcher of the About window: finds the tool in
// the configuration store and starts it, or says it is unavailable.
#include "about_window/frmAbout.h"

#include "platform/store/StoreKeys.h"
#include "platform/store/StoreText.h"

#include <array>
#include <stdexcept>

namespace {

const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Read rights only (KEY_READ: query, enumerate, notify, read control). The
// write rights of 0x2003F are never used, and a standard account is refused
// them under HKEY_LOCAL_MACHINE, so the tool would never be found there.
constexpr std::uint32_t kKeyRead = 0x20019;
constexpr std::size_t kBufferSize = 1024;

} // namespace

bool frmAbout::GetKeyValue(platform::KeyHandle KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                           QString &KeyVal)
{
    platform::ConfigStore &store = services_.store;
    platform::KeyHandle key = 0;
    if (store.openKey(KeyRoot, platform::narrow(KeyName), 0, kKeyRead, key) != platform::kStoreOk) {
        KeyVal.clear();
        return false;
    }

    std::array<unsigned char, kBufferSize * platform::kStoreBytesPerUnit> buffer{};
    std::uint32_t size = kBufferSize;
    std::uint32_t type = 0;
    const long result = store.queryValue(key, platform::narrow(SubKeyRef), type, buffer.data(), size);
    // A size past the buffer is a store out of contract: a failed read.
    if (result != platform::kStoreOk || size > buffer.size()) {
        KeyVal.clear();
        store.closeKey(key);
        return false;
    }
    if (size == 0) {
        store.closeKey(key);
        throw std::invalid_argument("empty value");
    }

    // Only the one final zero byte is dropped; zero bytes before it stay.
    const std::size_t length = buffer[size - 1] == 0 ? size - 1 : size;
    const QByteArray text(reinterpret_cast<const char *>(buffer.data()), qsizetype(length));

    switch (type) {
    case platform::kTypeText: KeyVal = platform::wide(text); break;
    case platform::kTypeNumber:
        // The four bytes are read as an unsigned number, so a top bit set
        // gives a large positive text, never a negative one. Data of any
        // other length is no number: KeyVal is left as it was.
        if (size == 4) {
            const std::uint32_t number = std::uint32_t(buffer[0]) | std::uint32_t(buffer[1]) << 8
                | std::uint32_t(buffer[2]) << 16 | std::uint32_t(buffer[3]) << 24;
            KeyVal = QString::number(number);
        }
        break;
    default: break; // read, but no text
    }
    store.closeKey(key);
    return true;
}

void frmAbout::StartSysInfo()
{
    try {
        QString SysInfoPath;
        bool found = GetKeyValue(platform::kLocalMachine, platform::kToolKey, platform::kToolValue, SysInfoPath);
        if (!found && GetKeyValue(platform::kLocalMachine, platform::kFolderKey, platform::kFolderValue, SysInfoPath)) {
            SysInfoPath += platform::kToolFile; // nothing trimmed
            found = !services_.files.findFile(SysInfoPath).isEmpty();
        }
        if (found) {
            services_.launcher.launch(SysInfoPath, platform::kWindowNormalFocus);
            return;
        }
    } catch (...) {
        // Whatever the store, the file test or the launcher raise ends in
        // the message of a tool not found.
    }
    services_.messages.show(this, kUnavailable, platform::kStyleOkOnly);
}
