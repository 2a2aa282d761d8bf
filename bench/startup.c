// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

/* Starts a program and reports, as one JSON line, the time from exec to the
 * first top-level window mapped under the root (no window manager: the
 * MapNotify comes straight from the server), the time to the first frame
 * on screen (the first damage to the screen after that map: Qt windows have
 * no background of their own, so the first damage is the program's first
 * drawing), the time until it answers a _NET_WM_PING sent to that window
 * at its map (its event loop runs and takes input: ready for input) and
 * the process's resident set size half a second later (RSS: PSS would move
 * with how many other programs share the same libraries at the time).
 * It gives the moments of exec and of the first frame too, on the
 * monotonic clock and on the wall clock (strace's), to set beside what the
 * program logged meanwhile, and the page faults the program had taken by
 * its first frame.
 * Usage: startup PROGRAM [ARGS...] */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static double wall(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

/* Minor and major page faults of the process so far (its threads' too). */
static void faults(pid_t pid, long *minor, long *major)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE *file = fopen(path, "r");
    *minor = *major = -1;
    if (!file)
        return;
    char line[1024];
    if (fgets(line, sizeof line, file)) {
        const char *rest = strrchr(line, ')');
        /* After the name: state, ppid, pgrp, session, tty, tpgid, flags, minflt, cminflt, majflt. */
        if (rest)
            sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %ld %*u %ld", minor, major);
    }
    fclose(file);
}

static long rss_kib(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
    FILE *file = fopen(path, "r");
    if (!file)
        return -1;
    char line[256];
    long value = -1;
    while (fgets(line, sizeof line, file))
        if (sscanf(line, "Rss: %ld kB", &value) == 1)
            break;
    fclose(file);
    return value;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: startup PROGRAM [ARGS...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "startup: no display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "startup: no DAMAGE extension\n");
        return 1;
    }
    /* Structure notify too: toolkits send their ping answers to the root with it. */
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask | StructureNotifyMask);
    const Damage damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);
    XSync(display, False);

    const double started = now(), started_wall = wall();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    double mapped = -1, drawn = -1, drawn_wall = -1, ready = -1;
    long minor = -1, major = -1;
    const double deadline = started + 20;
    while ((drawn < 0 || ready < 0) && now() < deadline) {
        while ((drawn < 0 || ready < 0) && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && mapped < 0) {
                mapped = now();
                XDamageSubtract(display, damage, None, None); /* what came before the map */
                /* The answer comes back to the root, where we listen. */
                XEvent question = {0};
                question.xclient.type = ClientMessage;
                question.xclient.window = event.xmap.window;
                question.xclient.message_type = protocols;
                question.xclient.format = 32;
                question.xclient.data.l[0] = (long)ping;
                question.xclient.data.l[1] = CurrentTime;
                question.xclient.data.l[2] = (long)event.xmap.window;
                XSendEvent(display, event.xmap.window, False, NoEventMask, &question);
                XFlush(display);
            } else if (event.type == ClientMessage && mapped >= 0 && ready < 0
                       && event.xclient.message_type == protocols && (Atom)event.xclient.data.l[0] == ping) {
                ready = now();
            } else if (event.type == damageEvent + XDamageNotify) {
                XDamageSubtract(display, damage, None, None);
                if (mapped >= 0) {
                    drawn = now();
                    drawn_wall = wall();
                    faults(child, &minor, &major);
                }
            }
        }
        if (drawn < 0 || ready < 0) {
            const int status = waitpid(child, NULL, WNOHANG);
            if (status == child)
                break;
            struct timespec pause = {0, 200000};
            nanosleep(&pause, NULL);
        }
    }
    long rss = -1;
    if (drawn >= 0 && ready >= 0) {
        struct timespec half = {0, 500000000};
        nanosleep(&half, NULL);
        rss = rss_kib(child);
    }
    kill(-child, SIGTERM);
    waitpid(child, NULL, 0);
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    if (drawn < 0 || ready < 0) {
        printf("{\"ok\": false}\n");
        return 1;
    }
    printf("{\"ok\": true, \"map_ms\": %.3f, \"frame_ms\": %.3f, \"ready_ms\": %.3f, \"rss_kib\": %ld, "
           "\"exec_at\": %.6f, \"frame_at\": %.6f, \"exec_wall\": %.6f, \"frame_wall\": %.6f, "
           "\"minor_faults\": %ld, \"major_faults\": %ld}\n",
           (mapped - started) * 1000, (drawn - started) * 1000, (ready - started) * 1000, rss, started, drawn,
           started_wall, drawn_wall, minor, major);
    return 0;
}
