// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

// One measure for the timed spans of the interaction benchmarks: wall and
// process CPU time from start() to print(), one JSON line on stdout.
#include <QElapsedTimer>

#include <cstdio>
#include <ctime>

namespace bench {

class TimedSpan {
public:
    void start()
    {
        wall_.start();
        cpu_ = cpuMs();
    }
    void print() const
    {
        std::printf("{\"ms\": %.3f, \"cpu_ms\": %.3f}\n", wall_.nsecsElapsed() / 1e6, cpuMs() - cpu_);
    }

private:
    static double cpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }

    QElapsedTimer wall_;
    double cpu_ = 0;
};

} // namespace bench
