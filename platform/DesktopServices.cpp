// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/DesktopServices.h"

#include "platform/qt/QtServices.h"
#ifdef _WIN32
#include "platform/win32/Win32Services.h"
#else
#include "platform/linux/DescriptorReserve.h"
#include "platform/linux/LinuxConfigStore.h"
#include "platform/linux/LocalPrograms.h"
#endif

namespace platform {

namespace {

// Puts one set of concrete services, chosen at compile time for the platform, into a single object
// and hands it out as the abstract DesktopServices. The object owns the services by value, while
// services() gives out only references to them, so the caller must keep the returned pointer as
// long as anything uses those references.
template <typename MessagesT, typename ShellT, typename StoreT, typename FilesT, typename LauncherT>
class Backend final : public DesktopServices {
public:
    Services &services() override { return services_; }

private:
    SystemClock clock_;
    MessagesT messages_;
    ShellT shell_;
    StoreT store_;
    FilesT files_;
    LauncherT launcher_;
    // Stays last: members are built in declaration order, so each reference binds to a finished
    // service.
    Services services_{clock_, messages_, shell_, store_, files_, launcher_};
};

} // namespace

std::unique_ptr<DesktopServices> makeDesktopServices()
{
#ifdef _WIN32
    return std::make_unique<Backend<QtMessageBoxes, win32::ShellExecuteShell, win32::RegistryStore,
                                    win32::FindFirstFileFiles, win32::ProcessLauncher>>();
#else
    return std::make_unique<
        Backend<ReservedMessageBoxes<QtMessageBoxes>, DesktopShell, LinuxConfigStore, LocalFiles, DetachedLauncher>>();
#endif
}

} // namespace platform
