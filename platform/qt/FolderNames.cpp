// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/FolderNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace platform {

// Walks the files in `folder`, and with `deep` those in the folders below it too, until one
// matches a name in `names` once its last extension is cut off.
bool folderHoldsNameThroughQt(const QString &folder, const QSet<QString> &names, bool deep)
{
    QDirIterator files(folder, QDir::Files,
                       deep ? QDirIterator::Subdirectories | QDirIterator::FollowSymlinks
                            : QDirIterator::NoIteratorFlags);
    while (files.hasNext()) {
        const QString file = files.nextFileInfo().fileName();
        // A leading dot starts no extension; "a.tar.gz" is looked up as "a.tar".
        if (const qsizetype dot = file.lastIndexOf(u'.'); dot > 0 && names.contains(file.left(dot)))
            return true;
    }
    return false;
}

} // namespace platform
