// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Prints what Windows itself says of each visible top-level window, a line
// each: its title in UTF-8 as hexadecimal digits (no code page can spoil
// it), its outer rectangle and its client area on the screen, its window
// style in hexadecimal, and 1 if it is the foreground window (the one
// Windows hands the keyboard to) or 0, as "title left top width height
// clientLeft clientTop clientWidth clientHeight style foreground".
// With the argument "monitors", the monitors Windows has instead, a line
// each: "monitor left top width height primary".
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

BOOL CALLBACK print(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t title[512] = {};
    const int length = GetWindowTextW(window, title, 511);
    char utf8[2048] = {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, title, length, utf8, sizeof utf8, nullptr, nullptr);
    std::string hex = bytes > 0 ? "" : "-";
    for (int i = 0; i < bytes; ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", unsigned(static_cast<unsigned char>(utf8[i])));
        hex += digits;
    }
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    const auto style = static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_STYLE));
    std::printf("%s %ld %ld %ld %ld %ld %ld %ld %ld %lx %d\n", hex.c_str(), outer.left, outer.top,
                outer.right - outer.left, outer.bottom - outer.top, corner.x, corner.y, client.right, client.bottom,
                style, window == GetForegroundWindow() ? 1 : 0);
    return TRUE;
}

BOOL CALLBACK printMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return TRUE;
    const RECT &r = info.rcMonitor;
    std::printf("monitor %ld %ld %ld %ld %d\n", r.left, r.top, r.right - r.left, r.bottom - r.top,
                (info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0);
    return TRUE;
}

} // namespace

int main(int argc, char **argv)
{
    // Device pixels, as a DPI-aware program sets them: a program unaware of
    // the DPI would be told scaled figures.
    SetProcessDPIAware();
    if (argc > 1 && std::strcmp(argv[1], "monitors") == 0)
        EnumDisplayMonitors(nullptr, nullptr, printMonitor, 0);
    else
        EnumWindows(print, 0);
    std::fflush(stdout);
    return 0;
}
