// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/linux/DetachedProcess.h"

#include "platform/PlatformError.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

// Between fork and exec only async-signal-safe calls are made.
[[noreturn]] void report(int channel, int error)
{
    ssize_t written;
    do
        written = ::write(channel, &error, sizeof error);
    while (written < 0 && errno == EINTR);
    ::_exit(127);
}

// What our parent ignored or blocked, the program gets as a new process
// has it: every signal, real-time ones too, at its default and none
// blocked. Our handlers are reset by exec itself, but ignored signals and
// the mask would pass on.
void resetSignals()
{
    struct sigaction byDefault { };
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal == SIGKILL || signal == SIGSTOP || ::sigaction(signal, &byDefault, nullptr) == 0)
            continue;
        // The C library refuses the signals it keeps for itself, yet a
        // parent can leave them ignored and exec keeps that: the kernel is
        // asked directly. All zero is the default handler with no flags and
        // no mask in every layout of its structure.
        const unsigned long kernelDefault[8] = {};
        ::syscall(SYS_rt_sigaction, signal, kernelDefault, nullptr, (NSIG - 1) / 8);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void closeOnExecFrom3(int limit)
{
    if (::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    for (int fd = 3; fd < limit; ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

} // namespace

void startDetached(const QByteArray &program, const QList<QByteArray> &arguments)
{
    // Everything the child needs is made before fork: it allocates nothing.
    QList<QByteArray> words{program};
    words += arguments;
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    struct rlimit files { };
    const int limit = ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536 ? int(files.rlim_cur) : 65536;

    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        throw PlatformError("no descriptors left to start a program");
    // Every signal is held from before fork until the child has reset them
    // all, so no handler of ours runs in it.
    sigset_t all, ours;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &ours);
    const pid_t middle = ::fork();
    if (middle != 0)
        ::pthread_sigmask(SIG_SETMASK, &ours, nullptr);
    if (middle < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        throw PlatformError("no process left to start a program");
    }
    if (middle == 0) {
        // The go-between leaves at once, so the program is no child of
        // ours: it leaves no zombie and outlives us in its own session.
        ::close(channel[0]);
        ::setsid();
        const pid_t tool = ::fork();
        if (tool < 0)
            report(channel[1], errno);
        if (tool > 0)
            ::_exit(0);
        resetSignals();
        closeOnExecFrom3(limit); // the channel closes with them once exec succeeds
        ::execv(argv[0], argv.data());
        report(channel[1], errno);
    }
    ::close(channel[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do
        got = ::read(channel[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    ::close(channel[0]);
    if (got != 0)
        throw PlatformError("the program could not be started");
}

} // namespace platform
