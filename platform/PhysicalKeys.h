// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

namespace platform {

// Keys the program names by a Latin letter (Alt+S, Ctrl+C) work by the key
// that bears the letter, also under a keyboard layout without Latin letters
// (Russian alone): pressed with Ctrl, Alt or Meta, a key that gives another
// script's letter counts as the Latin letter of its place on a PC keyboard.
// Where a Latin layout is also configured, the toolkit matches it already.
// Call once the application exists.
void matchLatinKeysByPlace();

} // namespace platform
