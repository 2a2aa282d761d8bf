// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Services.h"

#include "platform/win32/ProcessStart.h"

#include <QWidget>

#include <windows.h>

#include <vector>

namespace platform::win32 {

namespace {

// The store's numbers are the registry's (ConfigStore.h).
static_assert(kStoreOk == ERROR_SUCCESS && kStoreNotFound == ERROR_FILE_NOT_FOUND);
static_assert(kStoreMoreData == ERROR_MORE_DATA && kStoreUnreadable == ERROR_READ_FAULT);
static_assert(kTypeText == REG_SZ && kTypeExpandText == REG_EXPAND_SZ && kTypeBinary == REG_BINARY
              && kTypeNumber == REG_DWORD);

HKEY predefined(KeyHandle root) { return root == kLocalMachine ? HKEY_LOCAL_MACHINE : nullptr; }

} // namespace

long RegistryStore::openKey(KeyHandle root, const QByteArray &path, std::uint32_t options, std::uint32_t access,
                            KeyHandle &key)
{
    HKEY parent = predefined(root);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    HKEY opened = nullptr;
    const LONG result = RegOpenKeyExA(parent, path.constData(), options, access, &opened);
    if (result != ERROR_SUCCESS)
        return result;
    key = next_++;
    keys_.insert(key, opened);
    return ERROR_SUCCESS;
}

long RegistryStore::queryValue(KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                               std::uint32_t &size)
{
    const auto it = keys_.constFind(key);
    if (it == keys_.cend())
        return ERROR_INVALID_HANDLE;
    DWORD valueType = 0;
    DWORD length = size;
    const LONG result = RegQueryValueExA(static_cast<HKEY>(*it), name.constData(), nullptr, &valueType, data, &length);
    type = valueType;
    size = length;
    return result;
}

long RegistryStore::closeKey(KeyHandle key)
{
    void *handle = keys_.take(key);
    return handle ? RegCloseKey(static_cast<HKEY>(handle)) : ERROR_INVALID_HANDLE;
}

void ShellExecuteShell::open(QWidget *owner, const QString &verb, const QString &target, const QString &parameters,
                             const QString &directory, int showCommand)
{
    const HWND window = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    const QByteArray verbText = narrow(verb), targetText = narrow(target), parameterText = narrow(parameters),
                     directoryText = narrow(directory);
    // The result is not examined: the shell reports its own failures.
    ShellExecuteA(window, verbText.constData(), targetText.constData(), parameterText.constData(),
                  directoryText.constData(), showCommand);
}

QString FindFirstFileFiles::findFile(const QString &path)
{
    WIN32_FIND_DATAA found{};
    const QByteArray pattern = narrow(path);
    HANDLE search = FindFirstFileA(pattern.constData(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    FindClose(search);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {};
    return wide(QByteArray(found.cFileName));
}

void ProcessLauncher::launch(const QString &command, int windowStyle)
{
    const auto plan = planProcessStart(command, [](const QString &path) {
        const DWORD attributes = GetFileAttributesA(narrow(path).constData());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    });
    if (!plan)
        throw PlatformError("the text names no program that can start");
    const QByteArray application = narrow(plan->application);
    // CreateProcessA may write into the command line: a copy of its own.
    const QByteArray text = narrow(plan->commandLine);
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(windowStyle);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(application.constData(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        throw PlatformError("the program could not be started");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace platform::win32
