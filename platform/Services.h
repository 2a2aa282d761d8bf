// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/PlatformError.h"
#include "platform/Shell.h"
#include "platform/store/ConfigStore.h"

// What the windows ask of the desktop. The windows receive one Services
// object at construction and never reach the desktop any other way, so
// tests can hand them recording fakes.
namespace platform {

struct Services {
    Clock &clock;
    MessageBoxes &messages;
    Shell &shell;
    ConfigStore &store;
    Files &files;
    Launcher &launcher;
};

} // namespace platform
