// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

// A temporary folder that goes with everything in it. QTemporaryDir cannot
// remove an entry whose name is not UTF-8 (it names entries by their text,
// and such a name's text leads to other bytes), nor look into a folder a
// test made unreadable; this one works on the bytes and gives itself back
// the rights it needs.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing {

// Empties the folder `fd` (which it closes) of every entry, by bytes.
inline void removeEntriesOf(int fd)
{
    DIR *const folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return;
    }
    while (const dirent *entry = ::readdir(folder)) {
        const char *const name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        struct stat facts { };
        if (::fstatat(::dirfd(folder), name, &facts, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(facts.st_mode)) {
            ::fchmodat(::dirfd(folder), name, 0700, 0);
            const int inner = ::openat(::dirfd(folder), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner >= 0)
                removeEntriesOf(inner);
            ::unlinkat(::dirfd(folder), name, AT_REMOVEDIR);
        } else {
            ::unlinkat(::dirfd(folder), name, 0);
        }
    }
    ::closedir(folder);
}

inline void removeTree(const QByteArray &path)
{
    ::chmod(path.constData(), 0700);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0)
        removeEntriesOf(fd);
    ::rmdir(path.constData());
}

class ScratchDir {
public:
    ScratchDir() { dir_.setAutoRemove(false); }
    ~ScratchDir()
    {
        if (dir_.isValid())
            removeTree(QFile::encodeName(dir_.path()));
    }
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

} // namespace testing
