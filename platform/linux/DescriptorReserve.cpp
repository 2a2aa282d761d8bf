// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/DescriptorReserve.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

// Keeps up to count_ descriptors occupied by opening /dev/null; release() closes them to make
// room, and retake() opens new ones until the count is reached or an open fails.
DescriptorReserve::DescriptorReserve(int count) : count_(count) { retake(); }

DescriptorReserve::~DescriptorReserve() { release(); }

void DescriptorReserve::release()
{
    for (const int fd : fds_)
        ::close(fd);
    fds_.clear();
}

void DescriptorReserve::retake()
{
    while (held() < count_) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        fds_.push_back(fd);
    }
}

} // namespace platform
