// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/BackendServices.h"
#include "platform/linux/DescriptorReserve.h"
#include "platform/linux/LinuxConfigStore.h"
#include "platform/linux/LocalPrograms.h"
#include "platform/linux/OpenerShell.h"

namespace platform {

// Picks the Linux backends behind the desktop services; the Qt message boxes are wrapped so that
// the reserved descriptors are free while a box is shown.
std::unique_ptr<DesktopServices> makeDesktopServices()
{
    return std::make_unique<BackendServices<ReservedMessageBoxes<QtMessageBoxes>, OpenerShell, LinuxConfigStore,
                                            LocalFiles, DetachedLauncher>>();
}

} // namespace platform
