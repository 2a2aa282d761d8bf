// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>

#include <optional>

// Makes the application object as the program makes it: its windows' pixels
// sent over the X connection, and the font configuration loaded while Qt
// connects to the display. Inside any message handler of the start (such as
// NoDisplayGuard's), so that the load's own handler ends first.
void makeApplication(std::optional<QApplication> &application, int &argc, char **argv);
