// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/DesktopServices.h"
#include "platform/qt/QtServices.h"

// The services of one backend, owned together: each system's
// makeDesktopServices() (linux/, win32/) names its own.
namespace platform {

template <typename MessagesT, typename ShellT, typename StoreT, typename FilesT, typename LauncherT>
class BackendServices final : public DesktopServices {
public:
    Services &services() override { return services_; }

private:
    SystemClock clock_;
    MessagesT messages_;
    ShellT shell_;
    StoreT store_;
    FilesT files_;
    LauncherT launcher_;
    Services services_{clock_, messages_, shell_, store_, files_, launcher_};
};

} // namespace platform
