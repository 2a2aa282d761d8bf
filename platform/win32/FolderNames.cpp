// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/FolderNames.h"

namespace platform {

bool folderHoldsName(const QString &folder, const QSet<QString> &names, bool deep)
{
    return folderHoldsNameThroughQt(folder, names, deep);
}

} // namespace platform
