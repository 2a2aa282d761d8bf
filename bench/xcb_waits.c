// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

/* Preloaded into a program (LD_PRELOAD), logs every X reply its threads
 * wait for, one line each to the file named by BENCH_XCB_WAITS: the
 * monotonic time the wait began, how long it took (both seconds), whether
 * the reply had still to come (1: a round trip the program stopped for; 0:
 * it was in already, asked for ahead of the wait) and the first function
 * outside libxcb that waited. Every reply function of libxcb's, and of its
 * extensions' libraries and Xlib, ends in xcb_wait_for_reply or
 * xcb_wait_for_reply64 through the dynamic linker, where the preload takes
 * it. With BENCH_XCB_WAITS_STACKS set, each round trip's line is followed
 * by the stack that waited. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct xcb_connection_t xcb_connection_t;
typedef struct {
    unsigned int sequence;
} cookie_t;

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static int log_fd(void)
{
    static int fd = -2;
    if (fd == -2) {
        const char *path = getenv("BENCH_XCB_WAITS");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    return fd;
}

/* The first function on the stack outside this file and libxcb. */
static const char *caller(void)
{
    void *frames[16];
    const int depth = backtrace(frames, 16);
    for (int i = 1; i < depth; ++i) {
        Dl_info info;
        if (!dladdr(frames[i], &info) || !info.dli_fname)
            continue;
        const char *file = strrchr(info.dli_fname, '/');
        file = file ? file + 1 : info.dli_fname;
        if (strncmp(file, "libxcb.so", 9) == 0 || strstr(file, "xcb_waits"))
            continue;
        return info.dli_sname ? info.dli_sname : file;
    }
    return "?";
}

static void note(double began, int stopped)
{
    const int fd = log_fd();
    if (fd < 0)
        return;
    char line[400];
    const int length = snprintf(line, sizeof line, "%.6f %.6f %d %s\n", began, now() - began, stopped, caller());
    if (length > 0 && write(fd, line, (size_t)length) < 0)
        return;
    if (stopped && getenv("BENCH_XCB_WAITS_STACKS")) {
        void *frames[32];
        backtrace_symbols_fd(frames, backtrace(frames, 32), fd);
    }
}

static void *next(const char *name)
{
    void *found = dlsym(RTLD_NEXT, name);
    if (!found)
        abort();
    return found;
}

int xcb_poll_for_reply(xcb_connection_t *c, unsigned int request, void **reply, void **error);
int xcb_poll_for_reply64(xcb_connection_t *c, uint64_t request, void **reply, void **error);

/* A reply already read (by Qt's reader thread, say) is taken as the wait
 * would take it; any other is waited for. */
void *xcb_wait_for_reply(xcb_connection_t *c, unsigned int request, void **e)
{
    static void *(*real)(xcb_connection_t *, unsigned int, void **);
    if (!real)
        real = (void *(*)(xcb_connection_t *, unsigned int, void **))next("xcb_wait_for_reply");
    const double began = now();
    void *reply = NULL;
    if (xcb_poll_for_reply(c, request, &reply, e)) {
        note(began, 0);
        return reply;
    }
    reply = real(c, request, e);
    note(began, 1);
    return reply;
}

void *xcb_wait_for_reply64(xcb_connection_t *c, uint64_t request, void **e)
{
    static void *(*real)(xcb_connection_t *, uint64_t, void **);
    if (!real)
        real = (void *(*)(xcb_connection_t *, uint64_t, void **))next("xcb_wait_for_reply64");
    const double began = now();
    void *reply = NULL;
    if (xcb_poll_for_reply64(c, request, &reply, e)) {
        note(began, 0);
        return reply;
    }
    reply = real(c, request, e);
    note(began, 1);
    return reply;
}

void *xcb_request_check(xcb_connection_t *c, cookie_t cookie)
{
    static void *(*real)(xcb_connection_t *, cookie_t);
    if (!real)
        real = (void *(*)(xcb_connection_t *, cookie_t))next("xcb_request_check");
    const double began = now();
    void *error = real(c, cookie);
    note(began, 1);
    return error;
}
