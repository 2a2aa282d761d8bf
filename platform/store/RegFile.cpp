// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/store/RegFile.h"

#include <QStringDecoder>

#include <optional>
#include <utility>

namespace platform {

namespace {

QString decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return utf16(bytes.mid(2));
    }
    // UTF-8 keeps every byte that is not UTF-8, so a quoted path written
    // in another code page stays its own bytes.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return wide(bytes.mid(3));
    return wide(bytes);
}

// Hands each line to `take` (a view, valid for the call), with the lines of
// a value continued by a trailing backslash joined. Only whole entries
// count: a line without its newline, or a value whose last continued line
// is missing, is a file caught while it was being written, and reading it
// as it stands would give a shorter value. Stops when `take` says so.
template <typename Take> void forEachLine(QStringView text, Take &&take)
{
    QString pending;
    bool continuing = false;
    for (qsizetype start = 0;;) {
        const qsizetype newline = text.indexOf(u'\n', start);
        if (newline < 0)
            return; // what follows the last newline is unfinished
        QStringView line = text.sliced(start, newline - start);
        start = newline + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (continuing)
            line = line.trimmed();
        const QStringView trimmed = line.trimmed();
        // Only hex data continues; a string ending in "\\" does not.
        if (trimmed.endsWith(u'\\') && (continuing || trimmed.contains(u"=hex"))) {
            pending += trimmed.chopped(1);
            continuing = true;
            continue;
        }
        bool more;
        if (continuing) {
            pending += line;
            more = take(QStringView(pending));
            pending.clear();
            continuing = false;
        } else {
            more = take(line);
        }
        if (!more)
            return;
    }
}

// A quoted string from `pos` (at the opening quote); moves `pos` past it.
std::optional<QString> quoted(QStringView line, qsizetype &pos)
{
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    const qsizetype begin = pos + 1;
    qsizetype end = begin;
    while (end < line.size() && line[end] != u'"' && line[end] != u'\\')
        ++end;
    if (end < line.size() && line[end] == u'"') {
        pos = end + 1;
        return line.sliced(begin, end - begin).toString(); // most texts: no escape
    }
    QString text;
    text.reserve(line.size() - begin);
    for (pos = begin;;) {
        qsizetype next = pos;
        while (next < line.size() && line[next] != u'"' && line[next] != u'\\')
            ++next;
        text += line.sliced(pos, next - pos);
        if (next >= line.size())
            break;
        if (line[next] == u'"') {
            pos = next + 1;
            return text;
        }
        if (next + 1 >= line.size())
            return std::nullopt;
        text += line[next + 1]; // \\ and \" stand for the character itself
        pos = next + 2;
    }
    return std::nullopt; // no closing quote
}

std::optional<QByteArray> hexBytes(QStringView list)
{
    QByteArray bytes;
    list = list.trimmed();
    if (list.isEmpty())
        return bytes;
    for (QStringView part : list.split(QLatin1Char(','))) {
        part = part.trimmed();
        if (part.isEmpty() || part.size() > 2)
            return std::nullopt;
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        bytes.append(char(value));
    }
    return bytes;
}

std::optional<MemoryStore::Value> valueData(QStringView data)
{
    data = data.trimmed();
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        const auto text = quoted(data, pos);
        if (!text || !data.sliced(pos).trimmed().isEmpty())
            return std::nullopt;
        // A text that stands for no byte string is left out, never
        // carried as a look-alike.
        std::optional<QByteArray> bytes = exactNarrow(*text);
        if (!bytes)
            return std::nullopt;
        bytes->append('\0');
        return MemoryStore::Value{kTypeText, *bytes};
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QStringView digits = data.mid(6);
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        if (!ok || digits.isEmpty() || digits.size() > 8)
            return std::nullopt;
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((number >> (8 * i)) & 0xFF);
        return MemoryStore::Value{kTypeNumber, bytes};
    }
    if (data.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        if (const auto bytes = hexBytes(data.mid(4)))
            return MemoryStore::Value{kTypeBinary, *bytes};
        return std::nullopt;
    }
    if (data.startsWith(QLatin1String("hex("), Qt::CaseInsensitive)) {
        const qsizetype close = data.indexOf(QLatin1String("):"));
        if (close < 5)
            return std::nullopt;
        bool ok = false;
        const uint type = data.mid(4, close - 4).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        if (const auto bytes = hexBytes(data.mid(close + 2)))
            return MemoryStore::Value{type, *bytes};
    }
    return std::nullopt;
}

} // namespace

bool readRegFile(const QByteArray &bytes, MemoryStore &store, const KeyFilter &keep)
{
    const QString text = decode(bytes);
    const QStringView root = u"HKEY_LOCAL_MACHINE\\";
    bool header = false;
    std::optional<MemoryStore::KeyWriter> key;
    forEachLine(text, [&](QStringView whole) {
        const QStringView line = whole.trimmed();
        if (!header) {
            if (line.isEmpty())
                return true;
            header = line == u"Windows Registry Editor Version 5.00" || line == u"REGEDIT4";
            return header;
        }
        if (line.isEmpty() || line.startsWith(u';'))
            return true;
        if (line.startsWith(u'[')) {
            key.reset();
            if (!line.endsWith(u']'))
                return true;
            const QStringView path = line.sliced(1, line.size() - 2);
            if (path.startsWith(root, Qt::CaseInsensitive) && path.size() > root.size()) {
                const QString below = path.sliced(root.size()).toString();
                if (!keep || keep(below))
                    key.emplace(store, below);
            }
            return true;
        }
        if (!key)
            return true;
        QString name;
        qsizetype pos = 0;
        if (line.startsWith(u'@')) {
            pos = 1;
        } else {
            auto quotedName = quoted(line, pos);
            if (!quotedName)
                return true;
            name = std::move(*quotedName);
        }
        while (pos < line.size() && line[pos].isSpace())
            ++pos;
        if (pos >= line.size() || line[pos] != u'=')
            return true;
        if (auto value = valueData(line.sliced(pos + 1)))
            key->set(std::move(name), std::move(*value));
        return true;
    });
    return header;
}

} // namespace platform
