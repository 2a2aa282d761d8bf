// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Resident memory after one lookup over a 1 MB store of 25 000 keys, the
// time of that lookup and of the next one (the store keeps nothing between
// lookups, so it reads the file again), and the parse of a 1 MiB store in
// the two shapes that cost it most (best of 20): prints one JSON line.
#include "platform/linux/LinuxConfigStore.h"
#include "platform/store/RegFile.h"
#include "tests/support/StoreReading.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// A 1 MiB export whose served key holds `line` again and again, numbered
// where it has a %1.
QByteArray mebibyteOf(const QString &line)
{
    QByteArray text = "Windows Registry Editor Version 5.00\r\n\r\n"
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n";
    for (int i = 0; text.size() < 1024 * 1024 - 64; ++i)
        text += QString(line).replace(QStringLiteral("%1"), QString::number(i, 36)).toUtf8();
    return text;
}

double bestParseMs(const QByteArray &text)
{
    double best = 1e9;
    for (int round = 0; round < 20; ++round) {
        QElapsedTimer timer;
        timer.start();
        platform::MemoryStore store;
        platform::readRegFile(text, store);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    QByteArray text = "Windows Registry Editor Version 5.00\r\n\r\n";
    for (int i = 0; text.size() < 1000 * 1000 - 100; ++i)
        text += QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Key%1]\r\n\"Value\"=\"text %1\"\r\n")
                    .arg(i)
                    .toUtf8();
    text += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n\"PATH\"=\"/usr/bin/tool\"\r\n";
    testing::writeFile(dir.filePath(QStringLiteral("tarvelia/machine.reg")), text);

    platform::LinuxConfigStore store({dir.path()}, {}, [](const QString &) { return QString(); });
    const long before = residentKib();
    QElapsedTimer timer;
    timer.start();
    const testing::Read read =
        testing::readValue(store, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"));
    const double firstMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    testing::readValue(store, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"), QStringLiteral("PATH"));
    const double nextMs = double(timer.nsecsElapsed()) / 1e6;
    const long after = residentKib();
    // About 87 000 value names; lines ending in an escaped backslash.
    const double namesMs = bestParseMs(mebibyteOf(QStringLiteral("\"%1\"=\"\"\n")));
    const double backslashesMs = bestParseMs(mebibyteOf(QStringLiteral("\"x\"=\"\\\\\"\n")));
    std::printf("{\"ok\": %s, \"store_bytes\": %lld, \"rss_before_kib\": %ld, \"rss_after_kib\": %ld, "
                "\"first_lookup_ms\": %.1f, \"next_lookup_ms\": %.1f, \"parse_names_ms\": %.1f, "
                "\"parse_backslashes_ms\": %.1f}\n",
                read.result == platform::kStoreOk ? "true" : "false", static_cast<long long>(text.size()), before,
                after, firstMs, nextMs, namesMs, backslashesMs);
    return 0;
}
