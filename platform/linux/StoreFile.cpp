// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/StoreFile.h"

#include "platform/store/StoreText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) { }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

StoreFile outcome(StoreFile::Outcome what)
{
    StoreFile file;
    file.outcome = what;
    return file;
}

// Nobody but root and this user can change it.
bool trusted(const struct stat &facts)
{
    const bool owner = facts.st_uid == 0 || facts.st_uid == ::geteuid();
    const bool othersWrite = (facts.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    // In a sticky folder others may add entries but replace none of ours.
    return owner && (!othersWrite || (S_ISDIR(facts.st_mode) && (facts.st_mode & S_ISVTX)));
}

// The folders that hold `real` (a path without links), up to the root.
StoreFile::Outcome foldersOf(QByteArray real)
{
    for (;;) {
        const qsizetype slash = real.lastIndexOf('/');
        if (slash < 0)
            return StoreFile::Failed;
        real.truncate(std::max<qsizetype>(slash, 1));
        struct stat facts { };
        if (::lstat(real.constData(), &facts) != 0 || !S_ISDIR(facts.st_mode))
            return StoreFile::Failed;
        if (!trusted(facts))
            return StoreFile::Ignored;
        if (real == "/")
            return StoreFile::Read;
    }
}

} // namespace

StoreFile readStoreFile(const QString &path, qint64 budget, const QList<FileId> &seen)
{
    const std::optional<QByteArray> name = exactNarrow(path);
    if (!name || name->isEmpty() || name->contains('\0'))
        return outcome(StoreFile::Failed);
    // The place is judged by where the links lead.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(name->constData(), nullptr), &std::free);
    if (!resolved)
        return outcome(errno == ENOENT || errno == ENOTDIR ? StoreFile::Absent : StoreFile::Failed);
    const QByteArray real(resolved.get());

    const Descriptor fd(::open(real.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0)
        return outcome(errno == ENOENT ? StoreFile::Absent : StoreFile::Failed);
    struct stat facts { };
    if (::fstat(fd.get(), &facts) != 0)
        return outcome(StoreFile::Failed);
    StoreFile file;
    file.id = {static_cast<unsigned long long>(facts.st_dev), static_cast<unsigned long long>(facts.st_ino)};
    if (!S_ISREG(facts.st_mode) || !trusted(facts) || seen.contains(file.id))
        return outcome(StoreFile::Ignored);
    if (const StoreFile::Outcome folders = foldersOf(real); folders != StoreFile::Read)
        return outcome(folders);

    const qint64 cap = std::min(kMaxRegFileSize, budget);
    if (facts.st_size > cap)
        return outcome(StoreFile::Failed);
    // Read to the end, so a file that grew since fstat is still held to the cap.
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return outcome(StoreFile::Failed);
        if (got == 0)
            break;
        if (file.bytes.size() + got > cap)
            return outcome(StoreFile::Failed);
        file.bytes.append(chunk, qsizetype(got));
    }
    file.outcome = StoreFile::Read;
    return file;
}

} // namespace platform
