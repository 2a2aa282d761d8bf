// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// A program that only records how it was started: one line, appended to a
// file named after itself with ".log" added, holding its command line and
// the show command it was given (-1 for none), in UTF-8; and one line to
// ".args", its arguments as Windows splits its command line, each ended by
// U+001F (tests/support/LaunchTable.h reads them). Copies of it stand
// in for the system-information tool, for the programs a careless start
// would reach, and for the browser and mail client.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

std::string utf8(const std::wstring &text)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(std::size_t(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), bytes, nullptr, nullptr);
    return out;
}

bool append(const std::wstring &path, const std::string &text)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
    return true;
}

} // namespace

int main()
{
    wchar_t self[MAX_PATH + 1] = {};
    if (!GetModuleFileNameW(nullptr, self, MAX_PATH))
        return 1;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;

    std::wstring line = GetCommandLineW();
    int count = 0;
    wchar_t **const words = CommandLineToArgvW(line.c_str(), &count);
    std::wstring arguments;
    for (int i = 1; words && i < count; ++i)
        arguments += std::wstring(words[i]) + L'\x1F';
    LocalFree(words);
    line += L'\t' + std::to_wstring(show) + L'\n';
    if (!append(std::wstring(self) + L".args", utf8(arguments + L'\n'))
        || !append(std::wstring(self) + L".log", utf8(line)))
        return 1;
    return 0;
}
