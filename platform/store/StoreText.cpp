// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/store/StoreText.h"

#include <algorithm>

namespace platform {

namespace {

constexpr char16_t kByteEscape = 0xDC00;

// The length of the well-formed UTF-8 sequence at `at` (RFC 3629: no
// overlong forms, no surrogates, nothing past U+10FFFF), or 0.
int sequenceAt(const unsigned char *bytes, qsizetype size, qsizetype at, char32_t &code)
{
    const unsigned char lead = bytes[at];
    int length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    if (size - at < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = bytes[at + i];
        if ((next & 0xC0u) != 0x80u)
            return 0;
        code = code << 6 | (next & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xC0 | code >> 6)).append(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(char(0xE0 | code >> 12)).append(char(0x80 | (code >> 6 & 0x3F))).append(char(0x80 | (code & 0x3F)));
    } else {
        out.append(char(0xF0 | code >> 18)).append(char(0x80 | (code >> 12 & 0x3F)));
        out.append(char(0x80 | (code >> 6 & 0x3F))).append(char(0x80 | (code & 0x3F)));
    }
}

} // namespace

QString wide(const QByteArray &text)
{
    // Well-formed UTF-8, by far the most text, takes Qt's fast decoder;
    // U+FFFD in its answer means there may be bytes to keep. It drops a
    // leading byte-order mark, which is text here like any other.
    if (!text.startsWith("\xEF\xBB\xBF")) {
        QString decoded = QString::fromUtf8(text);
        if (!decoded.contains(QChar::ReplacementCharacter))
            return decoded;
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.constData());
    const qsizetype size = text.size();
    QString out;
    out.reserve(size);
    for (qsizetype at = 0; at < size;) {
        if (bytes[at] < 0x80) {
            out.append(QChar(char16_t(bytes[at++])));
            continue;
        }
        char32_t code = 0;
        if (const int length = sequenceAt(bytes, size, at, code)) {
            out.append(QChar::fromUcs4(code));
            at += length;
        } else {
            out.append(QChar(char16_t(kByteEscape + bytes[at++])));
        }
    }
    return out;
}

QByteArray narrow(const QString &text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); }))
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
        const char16_t unit = text[at].unicode();
        if (QChar::isHighSurrogate(unit) && at + 1 < size && text[at + 1].isLowSurrogate()) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, text[++at].unicode()));
        } else if (unit >= kByteEscape + 0x80 && unit <= kByteEscape + 0xFF) {
            out.append(char(unit - kByteEscape));
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(out, 0xFFFD); // stands for no byte: exactNarrow() refuses it
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::optional<QByteArray> exactNarrow(const QString &text)
{
    // Text without surrogates is well-formed UTF-16: its UTF-8 comes back
    // to it whole.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); }))
        return text.toUtf8();
    QByteArray bytes = narrow(text);
    if (wide(bytes) != text)
        return std::nullopt;
    return bytes;
}

} // namespace platform
