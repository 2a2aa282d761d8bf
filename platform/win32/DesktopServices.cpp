// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/BackendServices.h"
#include "platform/win32/Win32Services.h"

namespace platform {

// Combines Qt's message boxes with the Windows shell, registry, file search and process launcher
// in one BackendServices object, which the caller then owns.
std::unique_ptr<DesktopServices> makeDesktopServices()
{
    return std::make_unique<BackendServices<QtMessageBoxes, win32::ShellExecuteShell, win32::RegistryStore,
                                            win32::FindFirstFileFiles, win32::ProcessLauncher>>();
}

} // namespace platform
