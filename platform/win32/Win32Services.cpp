// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

#include "platform/win32/Win32Services.h"

#include "platform/win32/ProcessStart.h"

#include <QDir>
#include <QWidget>

#include <windows.h>

#include <algorithm>
#include <vector>

namespace platform::win32 {

namespace {

// The store's numbers are the registry's (ConfigStore.h).
static_assert(kStoreOk == ERROR_SUCCESS && kStoreNotFound == ERROR_FILE_NOT_FOUND);
static_assert(kStoreMoreData == ERROR_MORE_DATA && kStoreUnreadable == ERROR_READ_FAULT);
static_assert(kTypeText == REG_SZ && kTypeExpandText == REG_EXPAND_SZ && kTypeBinary == REG_BINARY
              && kTypeNumber == REG_DWORD);

HKEY predefined(KeyHandle root) { return root == kLocalMachine ? HKEY_LOCAL_MACHINE : nullptr; }

// Every text reaches Windows through the wide calls, so no letter depends
// on the system's code page. QString holds UTF-16, as they do.
const wchar_t *text(const QString &value) { return reinterpret_cast<const wchar_t *>(value.utf16()); }

bool isText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

bool isOrdinaryFile(const QString &path)
{
    const DWORD attributes = GetFileAttributesW(text(path));
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A program named without a folder, as on Linux: the first absolute folder
// of PATH that holds it, or "". Given such a name, the process start would
// look in the current folder alone, whatever folder we were started in.
QString onPath(const QString &name)
{
    const DWORD length = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::vector<wchar_t> value(length + 1, L'\0');
    if (length == 0 || GetEnvironmentVariableW(L"PATH", value.data(), DWORD(value.size())) >= value.size())
        return {};
    for (QString folder : QString::fromWCharArray(value.data()).split(u';', Qt::SkipEmptyParts)) {
        folder = QDir::toNativeSeparators(folder);
        const bool absolute =
            (folder.size() >= 3 && folder[1] == u':' && folder[2] == u'\\') || folder.startsWith(u"\\\\");
        if (!absolute)
            continue;
        if (!folder.endsWith(u'\\'))
            folder += u'\\';
        const QString candidate = folder + name;
        if (isOrdinaryFile(candidate))
            return candidate;
    }
    return {};
}

} // namespace

long RegistryStore::openKey(KeyHandle root, const QByteArray &path, std::uint32_t options, std::uint32_t access,
                            KeyHandle &key)
{
    HKEY parent = predefined(root);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    HKEY opened = nullptr;
    const LONG result = RegOpenKeyExW(parent, text(wide(path)), options, access, &opened);
    if (result != ERROR_SUCCESS)
        return result;
    key = keys_.open(opened);
    return ERROR_SUCCESS;
}

// The registry holds its texts as UTF-16; the store hands them on as the
// program's narrow text (StoreText.h). The limit stays what the narrow call
// on a single-byte code page made it: a text of up to `size` characters
// (UTF-16 units), its final NUL counted, is read, one more fails. A text
// keeps its units one to one, NULs included, so the size, the final NUL
// and an empty value decide as before. Other data is counted in bytes.
long RegistryStore::queryValue(KeyHandle key, const QByteArray &name, std::uint32_t &type, unsigned char *data,
                               std::uint32_t &size)
{
    void *const *const opened = keys_.find(key);
    if (!opened)
        return ERROR_INVALID_HANDLE;
    const auto handle = static_cast<HKEY>(*opened);
    const QString valueName = wide(name);
    DWORD valueType = 0;
    DWORD length = 0;
    LONG result = RegQueryValueExW(handle, text(valueName), nullptr, &valueType, nullptr, &length);
    if (result != ERROR_SUCCESS)
        return result;
    const std::uint32_t limit = size;
    if (!isText(valueType)) {
        if (length > limit)
            return ERROR_MORE_DATA;
        DWORD read = limit;
        result = RegQueryValueExW(handle, text(valueName), nullptr, &valueType, data, &read);
        type = valueType;
        size = read;
        return result;
    }
    // Room for the limit and one unit more, so that a longer text is seen
    // as such even when it grew since the size was asked.
    std::vector<char16_t> units(std::size_t(limit) + 1, u'\0');
    DWORD read = DWORD(units.size() * sizeof(char16_t));
    result =
        RegQueryValueExW(handle, text(valueName), nullptr, &valueType, reinterpret_cast<BYTE *>(units.data()), &read);
    if (result != ERROR_SUCCESS)
        return result;
    // An odd last byte of a text stored carelessly is a unit of its own.
    const std::size_t count = (std::size_t(read) + 1) / sizeof(char16_t);
    if (count > limit)
        return ERROR_MORE_DATA;
    const QByteArray narrowText = narrow(QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(count)));
    // The narrow text of `limit` units may be longer in bytes: the caller's
    // buffer holds kStoreBytesPerUnit bytes for each unit of the limit.
    std::copy(narrowText.cbegin(), narrowText.cend(), data);
    type = valueType;
    size = std::uint32_t(narrowText.size());
    return ERROR_SUCCESS;
}

long RegistryStore::closeKey(KeyHandle key)
{
    const std::optional<void *> handle = keys_.take(key);
    return handle ? RegCloseKey(static_cast<HKEY>(*handle)) : ERROR_INVALID_HANDLE;
}

void ShellExecuteShell::open(QWidget *owner, const QString &verb, const QString &target, const QString &parameters,
                             const QString &directory, int showCommand)
{
    const HWND window = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    // The result is not examined: the shell reports its own failures.
    ShellExecuteW(window, text(verb), text(target), text(parameters), text(directory), showCommand);
}

QString FindFirstFileFiles::findFile(const QString &path)
{
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(text(path), &found);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    FindClose(search);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {};
    return QString::fromWCharArray(found.cFileName);
}

void ProcessLauncher::launch(const QString &command, int windowStyle)
{
    auto plan = planProcessStart(command);
    if (!plan)
        throw PlatformError("the text names no program that can start");
    if (!plan->application.contains(u'\\') && !plan->application.contains(u'/') && !plan->application.contains(u':')) {
        const QString found = onPath(plan->application);
        if (found.isEmpty())
            throw PlatformError("the program is on no folder of PATH");
        plan->commandLine = u'"' + found + u'"' + plan->commandLine.mid(plan->application.size() + 2);
        plan->application = found;
    }
    // CreateProcessW may write into the command line: a copy of its own.
    std::vector<wchar_t> line(std::size_t(plan->commandLine.size()) + 1, L'\0');
    plan->commandLine.toWCharArray(line.data());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(windowStyle);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(text(plan->application), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        throw PlatformError("the program could not be started");
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace platform::win32
