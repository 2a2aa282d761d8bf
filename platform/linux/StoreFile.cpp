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

#include <utility>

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
    Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) { }
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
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

StoreFile::Outcome missingOr(StoreFile::Outcome other)
{
    return errno == ENOENT || errno == ENOTDIR ? StoreFile::Absent : other;
}

// The folder that holds the last name of `real` (a path without links),
// reached from / down, each folder opened relative to the one above and
// judged by its descriptor: a folder renamed or swapped meanwhile is never
// the one read from. Sets `outcome` when there is none to read in.
Descriptor folderOf(const QList<QByteArray> &names, StoreFile::Outcome &outcome)
{
    Descriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (qsizetype i = 0;; ++i) {
        struct stat facts { };
        if (folder.get() < 0 || ::fstat(folder.get(), &facts) != 0) {
            outcome = missingOr(StoreFile::Failed);
            return Descriptor(-1);
        }
        if (!trusted(facts)) {
            outcome = StoreFile::Ignored;
            return Descriptor(-1);
        }
        if (i + 1 >= names.size())
            return folder;
        folder =
            Descriptor(::openat(folder.get(), names[i].constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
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
        return outcome(missingOr(StoreFile::Failed));
    const QList<QByteArray> names = QByteArray(resolved.get()).split('/').sliced(1);
    if (names.size() == 1 && names[0].isEmpty())
        return outcome(StoreFile::Ignored); // the root folder
    StoreFile::Outcome none = StoreFile::Failed;
    const Descriptor folder = folderOf(names, none);
    if (folder.get() < 0)
        return outcome(none);

    // Only an ordinary file is opened: a pipe, socket, device or folder is
    // passed over unopened, as one swapped in before the open is after it.
    const char *const last = names.last().constData();
    struct stat facts { };
    if (::fstatat(folder.get(), last, &facts, AT_SYMLINK_NOFOLLOW) != 0)
        return outcome(missingOr(StoreFile::Failed));
    if (!S_ISREG(facts.st_mode))
        return outcome(StoreFile::Ignored);
    const Descriptor fd(::openat(folder.get(), last, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0)
        return outcome(errno == ENXIO || errno == ELOOP ? StoreFile::Ignored : missingOr(StoreFile::Failed));
    if (::fstat(fd.get(), &facts) != 0)
        return outcome(StoreFile::Failed);
    StoreFile file;
    file.id = {static_cast<unsigned long long>(facts.st_dev), static_cast<unsigned long long>(facts.st_ino)};
    if (!S_ISREG(facts.st_mode) || !trusted(facts) || seen.contains(file.id))
        return outcome(StoreFile::Ignored);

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
