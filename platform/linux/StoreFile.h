// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Larger store files are not read.
inline constexpr qint64 kMaxRegFileSize = 1024 * 1024;

// What identifies one version of a file: a rewrite changes it.
struct FileStamp {
    unsigned long long device = 0, inode = 0;
    long long size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

struct StoreFile {
    FileStamp stamp;
    QByteArray bytes;
};

// Opens `path` without blocking and reads it through that one descriptor,
// only when it is an ordinary file within the size cap: a FIFO, a device
// or a file swapped in after a check can neither hang nor flood the reader.
std::optional<StoreFile> readStoreFile(const QString &path);

} // namespace platform
