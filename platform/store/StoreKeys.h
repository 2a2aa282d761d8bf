// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

// Where the store names the system-information tool, in the order the
// lookup tries them, both below HKEY_LOCAL_MACHINE.
namespace platform {

// Location 1: the tool's full path, started as it stands.
inline const QString kToolKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
inline const QString kToolValue = QStringLiteral("PATH");

// Location 2: the folder that holds the tool, with kToolFile appended.
inline const QString kFolderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
inline const QString kFolderValue = QStringLiteral("MSINFO");
inline const QString kToolFile = QStringLiteral("\\MSINFO32.EXE");

// Every key the lookup reads: the Linux store keeps these alone.
inline const QStringList kStoreKeys{kToolKey, kFolderKey};

} // namespace platform
