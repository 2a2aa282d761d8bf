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

// Joins the lines of a value continued with a trailing backslash. Only
// whole entries count: a line without its newline, or a value whose last
// continued line is missing, is a file caught while it was being written,
// and reading it as it stands would give a shorter value.
QStringList logicalLines(const QString &text)
{
    QStringList lines;
    QString pending;
    bool continuing = false;
    QStringList physical = text.split(QLatin1Char('\n'));
    physical.removeLast(); // what follows the last newline is unfinished
    for (QString line : std::as_const(physical)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (continuing)
            line = line.trimmed();
        const QString trimmed = line.trimmed();
        // Only hex data continues; a string ending in "\\" does not.
        const bool continues =
            trimmed.endsWith(QLatin1Char('\\')) && (continuing || trimmed.contains(QLatin1String("=hex")));
        if (continues) {
            pending += trimmed.chopped(1);
            continuing = true;
            continue;
        }
        lines << pending + line;
        pending.clear();
        continuing = false;
    }
    return lines;
}

// A quoted string from `pos` (at the opening quote); moves `pos` past it.
std::optional<QString> quoted(const QString &line, qsizetype &pos)
{
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return std::nullopt;
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return text;
        }
        if (c == QLatin1Char('\\')) {
            if (++pos >= line.size())
                return std::nullopt;
            text += line[pos]; // \\ and \" stand for the character itself
            continue;
        }
        text += c;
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
        const QString line = data.toString();
        qsizetype pos = 0;
        const auto text = quoted(line, pos);
        if (!text || !QStringView(line).mid(pos).trimmed().isEmpty())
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
    const QStringList lines = logicalLines(decode(bytes));
    qsizetype index = 0;
    while (index < lines.size() && lines[index].trimmed().isEmpty())
        ++index;
    if (index == lines.size())
        return false;
    const QString header = lines[index].trimmed();
    if (header != QLatin1String("Windows Registry Editor Version 5.00") && header != QLatin1String("REGEDIT4"))
        return false;

    const QString root = QStringLiteral("HKEY_LOCAL_MACHINE\\");
    std::optional<QString> key;
    for (++index; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            key.reset();
            if (!line.endsWith(QLatin1Char(']')))
                continue;
            const QString path = line.mid(1, line.size() - 2);
            if (path.startsWith(root, Qt::CaseInsensitive) && path.size() > root.size()
                && (!keep || keep(path.mid(root.size()))))
                key = path.mid(root.size());
            continue;
        }
        if (!key)
            continue;
        QString name;
        qsizetype pos = 0;
        if (line.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else {
            const auto quotedName = quoted(line, pos);
            if (!quotedName)
                continue;
            name = *quotedName;
        }
        while (pos < line.size() && line[pos].isSpace())
            ++pos;
        if (pos >= line.size() || line[pos] != QLatin1Char('='))
            continue;
        if (const auto value = valueData(QStringView(line).mid(pos + 1)))
            store.setValue(*key, name, *value);
    }
    return true;
}

} // namespace platform
