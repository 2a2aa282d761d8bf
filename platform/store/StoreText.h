// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

namespace core {

// Text crossing into the store is narrow text in the system's code page:
// UTF-8 on Linux, the ANSI code page on Windows. Qt's local 8-bit codec is
// exactly that on both.
inline QByteArray narrow(const QString &text) { return text.toLocal8Bit(); }
inline QString wide(const QByteArray &text) { return QString::fromLocal8Bit(text); }

} // namespace core

namespace core {

// A store's text handed to the system is a C string: it ends at its first NUL.
inline QString untilNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.first(nul);
}

} // namespace core
