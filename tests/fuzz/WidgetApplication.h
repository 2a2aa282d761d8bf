// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

// The About window is a dialog: a target that makes one needs a widget
// application, offscreen since fuzzing shows nothing. Made once, on the
// first input, and kept for the process.
inline void ensureWidgetApplication()
{
    static const QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}
