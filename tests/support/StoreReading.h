// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

// Reading a store the way the launcher does, and the .reg fixtures.
#include "platform/store/ConfigStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace testing {

#ifdef TARVELIA_FIXTURES
inline QByteArray regFixture(const QString &name)
{
    QFile file(QStringLiteral(TARVELIA_FIXTURES "/reg/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}
#endif

struct Read {
    long result = -1;
    std::uint32_t type = 0;
    QByteArray data;
};

// A failed open returns its own code with type 0 and no data, and there is no handle to close.
// Past that point the key is closed whether or not the query succeeds.
inline Read readValue(platform::ConfigStore &store, const QString &key, const QString &name)
{
    Read r;
    platform::KeyHandle handle = 0;
    r.result = store.openKey(platform::kLocalMachine, key.toUtf8(), 0, 0x2003F, handle);
    if (r.result != platform::kStoreOk)
        return r;
    std::array<unsigned char, 1024> buffer{};
    std::uint32_t size = buffer.size();
    r.result = store.queryValue(handle, name.toUtf8(), r.type, buffer.data(), size);
    // The query leaves the length of the value in size. Passing it on keeps zero bytes inside the
    // data and the unused rest of the buffer out.
    if (r.result == platform::kStoreOk)
        r.data = QByteArray(reinterpret_cast<const char *>(buffer.data()), size);
    store.closeKey(handle);
    return r;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Missing parent folders are made first, since opening a file for writing does not create
    // them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace testing
