// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "app/ApplicationStart.h"

#include "platform/Desktop.h"
#include "platform/FontFamilies.h"

void makeApplication(std::optional<QApplication> &application, int &argc, char **argv)
{
    const platform::PixelsOverTheConnection pixels;
    const platform::FontConfigurationLoad fonts; // while Qt connects to the display
    application.emplace(argc, argv);
}
