// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

#include <cstdint>

// The system configuration store in the shape of the registry calls
// (result codes, handles, buffers the caller owns), so that the launcher
// reads the registry on Windows and its stand-in on Linux alike. The
// numbers are the registry's own, so that its results pass through
// unchanged (the Windows store checks them against the system's names).
namespace platform {

using KeyHandle = std::uint32_t;
inline constexpr KeyHandle kLocalMachine = 0x80000002u;
inline constexpr long kStoreOk = 0;
inline constexpr long kStoreNotFound = 2;
inline constexpr long kStoreMoreData = 234;
// The store is there but could not be read: it names no tool, nor none.
// (The system's read-fault code.)
inline constexpr long kStoreUnreadable = 30;
inline constexpr std::uint32_t kTypeText = 1;
inline constexpr std::uint32_t kTypeExpandText = 2;
inline constexpr std::uint32_t kTypeBinary = 3;
inline constexpr std::uint32_t kTypeNumber = 4;
inline constexpr std::uint32_t kStoreBytesPerUnit = 3;

class ConfigStore {
public:
    virtual ~ConfigStore() = default;
    // Key paths and value names are narrow text (see StoreText.h).
    virtual long openKey(KeyHandle root, const QByteArray &path, std::uint32_t options, std::uint32_t access,
                         KeyHandle &key) = 0;
    // `size` holds the limit on entry and the data's length in bytes on a
    // successful return; data over the limit fails with kStoreMoreData. The
    // limit counts bytes, and for a store that keeps its texts in UTF-16
    // (the registry) a text's units: the buffer holds kStoreBytesPerUnit
    // bytes for each, enough for any unit as narrow text.
    virtual long queryValue(KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                            std::uint32_t &size) = 0;
    virtual long closeKey(KeyHandle key) = 0;
};

} // namespace platform
