// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Fuzz target: the registry-export reader on arbitrary bytes, then every
// value read back through the store the way the launcher reads it; and the
// same bytes as narrow text, which wide text must carry exactly.
#include "platform/store/RegFile.h"
#include "platform/store/StoreText.h"

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (platform::narrow(platform::wide(bytes)) != bytes)
        __builtin_trap(); // narrow text that did not survive wide text
    platform::MemoryStore store;
    platform::readRegFile(bytes, store);
    const char *keys[] = {"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "SOFTWARE\\Microsoft\\Shared Tools Location",
                          "SOFTWARE\\Good", "a"};
    const char *names[] = {"PATH", "MSINFO", "", "a"};
    for (const char *key : keys) {
        platform::KeyHandle handle = 0;
        if (store.openKey(platform::kLocalMachine, key, 0, 0x2003F, handle) != platform::kStoreOk)
            continue;
        for (const char *name : names) {
            std::array<unsigned char, 1024> buffer{};
            std::uint32_t length = buffer.size();
            std::uint32_t type = 0;
            if (store.queryValue(handle, name, type, buffer.data(), length) == platform::kStoreOk
                && length > buffer.size())
                __builtin_trap(); // the store wrote past the caller's buffer
        }
        if (store.closeKey(handle) != platform::kStoreOk || store.closeKey(handle) == platform::kStoreOk)
            __builtin_trap(); // a key that did not close, or closed twice
    }
    return 0;
}
