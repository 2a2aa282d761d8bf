#pragma once

#include "Clock.h"
#include "ConfigStore.h"
#include "Files.h"
#include "Launcher.h"
#include "MessageBoxes.h"
#include "PlatformError.h"
#include "Shell.h"

// What the windows ask of the desktop. The windows receive one Services
// object at construction and never reach the desktop any other way, so
// tests can hand them recording fakes.
namespace platform {

struct Services {
    Clock &clock;
    MessageBoxes &messages;
    Shell &shell;
    core::ConfigStore &store;
    Files &files;
    Launcher &launcher;
};

} // namespace platform
