// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/PhysicalKeys.h"

namespace platform {

// Windows gives a letter key the virtual-key code of its Latin letter in
// every layout, and Qt matches shortcuts by it.
void matchLatinKeysByPlace() { }

} // namespace platform
