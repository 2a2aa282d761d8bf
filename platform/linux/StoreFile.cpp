// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/StoreFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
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

} // namespace

std::optional<StoreFile> readStoreFile(const QString &path)
{
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return std::nullopt;
    struct stat facts {};
    if (::fstat(fd.get(), &facts) != 0 || !S_ISREG(facts.st_mode) || facts.st_size > kMaxRegFileSize)
        return std::nullopt;

    StoreFile file;
    file.stamp = {static_cast<unsigned long long>(facts.st_dev), static_cast<unsigned long long>(facts.st_ino),
                  static_cast<long long>(facts.st_size), static_cast<long long>(facts.st_mtim.tv_sec),
                  static_cast<long long>(facts.st_mtim.tv_nsec)};
    // Read to the end, so a file that grew since fstat is still held to the cap.
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        if (file.bytes.size() + got > kMaxRegFileSize)
            return std::nullopt;
        file.bytes.append(chunk, qsizetype(got));
    }
    return file;
}

} // namespace platform
