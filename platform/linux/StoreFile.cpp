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
#include <vector>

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

// A folder that cannot be searched holds, for this user, no file.
StoreFile::Outcome missingOrUnsearchable(StoreFile::Outcome other)
{
    return errno == EACCES ? StoreFile::Absent : missingOr(other);
}

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

// The names of a path, without the empty ones and ".".
void prependNames(QList<QByteArray> &pending, const QByteArray &path)
{
    QList<QByteArray> names;
    for (const QByteArray &name : path.split('/'))
        if (!name.isEmpty() && name != ".")
            names << name;
    pending = names + pending;
}

// Walks a path from / down by descriptors, as the system would resolve it,
// but judging each step: every folder by its own facts, every link by the
// folder that holds it. A folder is opened relative to the one above and
// without following a link, so one swapped in meanwhile is never the one
// walked through; a link is read from its folder and judged there.
class Walk {
public:
    explicit Walk(const QByteArray &path)
    {
        prependNames(pending_, path);
        enter(Descriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)));
    }

    // The folder that holds the file the path leads to, with its name in
    // `last`; none, with `outcome` set, when there is none to read in.
    const Descriptor *folderOfFile(QByteArray &last)
    {
        while (outcome_ == StoreFile::Read) {
            if (pending_.isEmpty()) {
                outcome_ = StoreFile::Ignored; // a folder, not a file
                break;
            }
            const QByteArray name = pending_.takeFirst();
            if (name == "..") {
                if (folders_.size() > 1)
                    folders_.pop_back();
                continue;
            }
            if (pending_.isEmpty()) {
                struct stat facts { };
                if (::fstatat(here(), name.constData(), &facts, AT_SYMLINK_NOFOLLOW) != 0)
                    outcome_ = missingOrUnsearchable(StoreFile::Failed);
                else if (S_ISLNK(facts.st_mode))
                    follow(name, facts);
                else if (!S_ISREG(facts.st_mode))
                    outcome_ = StoreFile::Ignored;
                else {
                    last = name;
                    return &folders_.back();
                }
                continue;
            }
            Descriptor next(::openat(here(), name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (next.get() >= 0) {
                enter(std::move(next));
                continue;
            }
            if (errno != ENOTDIR && errno != ELOOP) {
                outcome_ = missingOrUnsearchable(StoreFile::Failed);
                continue;
            }
            // A link, or something that is no folder.
            struct stat facts { };
            if (::fstatat(here(), name.constData(), &facts, AT_SYMLINK_NOFOLLOW) != 0)
                outcome_ = missingOrUnsearchable(StoreFile::Failed);
            else if (S_ISLNK(facts.st_mode))
                follow(name, facts);
            else
                outcome_ = StoreFile::Absent; // a file where a folder should be
        }
        return nullptr;
    }

    StoreFile::Outcome outcome() const { return outcome_; }

private:
    int here() const { return folders_.back().get(); }

    void enter(Descriptor folder)
    {
        struct stat facts { };
        if (folder.get() < 0 || ::fstat(folder.get(), &facts) != 0) {
            outcome_ = missingOrUnsearchable(StoreFile::Failed);
            return;
        }
        if (!trusted(facts)) {
            outcome_ = StoreFile::Ignored;
            return;
        }
        folders_.push_back(std::move(folder));
    }

    // The folder holding the link is trusted, or the walk would not be in
    // it; where others may add entries to it (a sticky folder), a link of
    // theirs leads wherever they like.
    void follow(const QByteArray &name, const struct stat &facts)
    {
        struct stat folder { };
        if (::fstat(here(), &folder) != 0) {
            outcome_ = StoreFile::Failed;
            return;
        }
        const bool othersMayWrite = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
        if (othersMayWrite && facts.st_uid != 0 && facts.st_uid != ::geteuid()) {
            outcome_ = StoreFile::Ignored;
            return;
        }
        if (++links_ > kMaxLinks) {
            outcome_ = StoreFile::Failed; // a loop, as the system sees it
            return;
        }
        // A link's size may be 0 (those of /proc), or have changed since.
        QByteArray target(std::max<qsizetype>(qsizetype(facts.st_size) + 1, 256), '\0');
        ssize_t length;
        while ((length = ::readlinkat(here(), name.constData(), target.data(), size_t(target.size()))) == target.size()
               && target.size() < 65536)
            target.resize(target.size() * 2);
        if (length < 0 || length >= target.size()) {
            outcome_ = length < 0 ? missingOrUnsearchable(StoreFile::Failed) : StoreFile::Failed;
            return;
        }
        target.truncate(length);
        if (target.isEmpty()) {
            outcome_ = StoreFile::Absent;
            return;
        }
        if (target.startsWith('/'))
            folders_.erase(folders_.begin() + 1, folders_.end());
        prependNames(pending_, target);
    }

    std::vector<Descriptor> folders_; // from / down to the folder the walk is in
    QList<QByteArray> pending_;
    StoreFile::Outcome outcome_ = StoreFile::Read; // Read while the walk goes on
    int links_ = 0;
};

} // namespace

StoreFile readStoreFile(const QString &path, qint64 budget, const QList<FileId> &seen)
{
    const std::optional<QByteArray> name = exactNarrow(path);
    if (!name || name->isEmpty() || name->contains('\0'))
        return outcome(StoreFile::Failed);
    QByteArray absolute = *name;
    if (!absolute.startsWith('/')) {
        const std::unique_ptr<char, decltype(&std::free)> here(::getcwd(nullptr, 0), &std::free);
        if (!here)
            return outcome(StoreFile::Failed);
        absolute.prepend(QByteArray(here.get()) + '/');
    }
    Walk walk(absolute);
    QByteArray lastName;
    const Descriptor *const folder = walk.folderOfFile(lastName);
    if (!folder)
        return outcome(walk.outcome());

    // Only an ordinary file is opened: a pipe, socket, device or folder is
    // passed over unopened, as one swapped in before the open is after it.
    const char *const last = lastName.constData();
    struct stat facts { };
    const Descriptor fd(::openat(folder->get(), last, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW));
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
