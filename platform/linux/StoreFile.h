// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// Larger store files are not read, nor more than kMaxLookupBytes of all
// the files of one lookup together.
inline constexpr qint64 kMaxRegFileSize = 1024 * 1024;
inline constexpr qint64 kMaxLookupBytes = 4 * kMaxRegFileSize;

// Which file a path led to: the same file named twice is read once.
struct FileId {
    unsigned long long device = 0, inode = 0;
    friend bool operator==(const FileId &, const FileId &) = default;
};

struct StoreFile {
    enum Outcome {
        Absent,  // nothing by that name
        Ignored, // no store file: not an ordinary file, one others than root
                 // and this user could have written, or one already read
        Failed,  // there, but it could not be read, or it passes a cap
        Read,
    };
    Outcome outcome = Absent;
    QByteArray bytes;
    FileId id;
};

// Reads `path` when it leads to an ordinary file of at most kMaxRegFileSize
// and `budget` bytes, owned by root or this user and writable by its owner
// alone, in folders of which the same holds (or that are sticky, like /tmp,
// where only an entry's owner can replace it), all the way from /. The path
// is walked by descriptors from / down, each folder opened in the one above
// and judged by what was opened, each link judged by the folder that holds
// it (in a sticky folder, only root's and this user's links lead on); the
// file is opened in the last folder without blocking, and what is judged is
// what is read. A folder this user cannot search holds no file (Absent); a
// pipe, socket, device or folder is no store file; a file among `seen` is
// not read again.
StoreFile readStoreFile(const QString &path, qint64 budget = kMaxRegFileSize, const QList<FileId> &seen = {});

} // namespace platform
