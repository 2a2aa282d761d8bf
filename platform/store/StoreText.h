// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Text crossing into the store is narrow text: UTF-8 on both systems (the
// Windows backend hands the registry UTF-16, whatever the system's code
// page). The two conversions carry any byte string exactly,
// narrow(wide(bytes)) == bytes, so that a path in another code page
// reaches the file system as its own bytes. A byte that is not part of
// well-formed UTF-8 stands in wide text as the lone surrogate U+DC00 + byte
// (U+DC80..U+DCFF); no character of real text is one, so two different
// byte strings never meet in one wide text.
QByteArray narrow(const QString &text);
QString wide(const QByteArray &text);

// The narrow text that `text` stands for: none when wide() would not give
// `text` back from it (a lone surrogate that stands for no byte).
std::optional<QByteArray> exactNarrow(const QString &text);

// A store's text handed to the system is a C string: it ends at its first NUL.
inline QString untilNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.first(nul);
}

} // namespace platform
