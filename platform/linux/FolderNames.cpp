// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/FolderNames.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringList>

#include <dirent.h>

namespace platform {

namespace {

// Searches a folder, and its subfolders when asked, for an entry whose name without its last
// suffix is in a given set, and stops at the first hit. Qt's resource paths take another route,
// since opendir knows nothing of them.
bool holds(const QString &folder, const QSet<QString> &names, bool deep, int depth)
{
    DIR *entries = opendir(QFile::encodeName(folder).constData());
    if (!entries)
        return false;
    bool found = false;
    QStringList folders;
    while (const dirent *entry = readdir(entries)) {
        const QByteArrayView file(entry->d_name);
        if (file == "." || file == "..")
            continue;
        const qsizetype dot = file.lastIndexOf('.');
        // "a.b.ttf" is looked up as "a.b"; a name without a dot, or whose only dot comes first,
        // never matches.
        if (dot > 0 && names.contains(QString::fromUtf8(file.first(dot)))) {
            found = true;
            break;
        }
        if (deep && depth < 4 && entry->d_type != DT_REG)
            folders.append(folder + u'/' + QFile::decodeName(entry->d_name));
    }
    // Closed before the recursion, so nested searches never hold more than one folder open.
    closedir(entries);
    if (found)
        return true;
    for (const QString &inner : folders)
        if (holds(inner, names, deep, depth + 1)) // not a folder: opendir fails at once
            return true;
    return false;
}

} // namespace

bool folderHoldsName(const QString &folder, const QSet<QString> &names, bool deep)
{
    if (folder.startsWith(u':')) // Qt's resources
        return folderHoldsNameThroughQt(folder, names, deep);
    return holds(folder, names, deep, 0);
}

} // namespace platform
