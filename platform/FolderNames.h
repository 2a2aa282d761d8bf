// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QSet>
#include <QString>

namespace platform {

// Whether a file in `folder` (and, `deep`, in the folders below it, links
// followed) is named one of `names` with any extension. By the names alone,
// no file examined: an icon theme holds thousands. Linux reads the folder's
// entries with their kinds in one pass; elsewhere Qt lists them.
bool folderHoldsName(const QString &folder, const QSet<QString> &names, bool deep);

// The same through Qt's own listing, on any system (and for Qt's resources).
bool folderHoldsNameThroughQt(const QString &folder, const QSet<QString> &names, bool deep);

} // namespace platform
