// SPDX-FileCopyrightText: 2026 The Tarvelia developers
// SPDX-License-Identifier: MIT

// Prints what Windows itself reads from a program file, as Explorer and the
// loader do, a line each:
//   icons COUNT                  icon groups, as ExtractIconExW counts them
//   image SIDE png|bitmap        each image of the first group, by its side
//   extracted W H W H            the large and the small icon it hands out
//   setting NAME VALUE           the manifest's settings, as the loader has them
//   text NAME HEX                the version record's texts, UTF-8 as hex digits
// With "--render FILE SIDE" it also draws the icon at that side on white
// into FILE (a 24-bit BMP).
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// With -1 the conversion includes the closing zero and counts it, and the loop stops one short to
// leave it out: "Ab" gives 3 bytes and "4162". An empty text, or one too long for the buffer,
// gives "-", so the printed line always has its last field.
std::string hex(const wchar_t *text)
{
    char utf8[4096] = {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::string out;
    for (int i = 0; i + 1 < bytes; ++i) {
        char digits[3];
        // Without the cast to unsigned char, a byte above 7f could be sign-extended and print as
        // more than two digits.
        std::snprintf(digits, sizeof digits, "%02x", unsigned(static_cast<unsigned char>(utf8[i])));
        out += digits;
    }
    return out.empty() ? "-" : out;
}

// The sizes are set to 0 before anything can fail, so a null icon reports 0 by 0.
void iconSize(HICON icon, int &width, int &height)
{
    ICONINFO info{};
    width = height = 0;
    if (!icon || !GetIconInfo(icon, &info))
        return;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    width = bitmap.bmWidth;
    // An icon without a colour bitmap keeps two masks stacked in one, so a mask 64 high belongs to
    // an icon 32 high.
    height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
    // GetIconInfo creates these bitmaps for the caller, who has to delete them; the icon itself is
    // left alone.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

// Returning FALSE ends the enumeration at the first group. Only a numeric name is kept, since it
// is held in the pointer itself, while a string name may not outlast the callback. For a string
// name the group stays null and no image lines are printed.
BOOL CALLBACK firstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    *reinterpret_cast<LPCWSTR *>(found) = IS_INTRESOURCE(name) ? name : nullptr;
    return FALSE;
}

void images(const wchar_t *path)
{
    // Loading the file as data gives access to its resources without running its code.
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return;
    LPCWSTR group = nullptr;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14), firstName, reinterpret_cast<LONG_PTR>(&group));
    HRSRC found = group ? FindResourceW(module, group, MAKEINTRESOURCEW(14)) : nullptr;
    const auto *data = found ? static_cast<const unsigned char *>(LockResource(LoadResource(module, found))) : nullptr;
    if (data) {
        // The count is stored low byte first, so the bytes 07 00 mean 7 images.
        const int count = data[4] | data[5] << 8;
        for (int i = 0; i < count; ++i) {
            // A 6-byte header comes before entries of 14 bytes each, so entry 2 starts at 6 + 28 =
            // 34.
            const unsigned char *entry = data + 6 + 14 * i;
            // The side is kept in one byte, which cannot hold 256, so the format writes 0 for it.
            const int side = entry[0] ? entry[0] : 256;
            const WORD id = WORD(entry[12] | entry[13] << 8);
            HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));
            const auto *bytes =
                image ? static_cast<const unsigned char *>(LockResource(LoadResource(module, image))) : nullptr;
            // The size is checked before the first bytes are read. A PNG image is stored whole and
            // shows its own signature; other icon images begin with a bitmap header.
            const bool png = bytes && SizeofResource(module, image) > 4 && bytes[0] == 0x89 && bytes[1] == 'P';
            std::printf("image %d %s\n", side, png ? "png" : "bitmap");
        }
    }
    FreeLibrary(module);
}

void settings(const wchar_t *path)
{
    ACTCTXW context{};
    context.cbSize = sizeof context;
    // The flag tells Windows that lpResourceName is filled in; without it the resource name would
    // be ignored.
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = path;
    context.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE handle = CreateActCtxW(&context);
    if (handle == INVALID_HANDLE_VALUE) {
        std::printf("setting - no-manifest\n");
        return;
    }
    const wchar_t *const settings2005 = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
    const wchar_t *const settings2016 = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";
    // Each setting is looked up by namespace and name together, so a new one needs the namespace
    // that defines it.
    for (const auto &[space, name] : {std::pair{settings2005, L"dpiAware"}, std::pair{settings2016, L"dpiAwareness"},
                                      std::pair{settings2016, L"longPathAware"}}) {
        wchar_t value[256] = {};
        SIZE_T written = 0;
        // The length given is one less than the array, whose last element stays zero and ends the
        // text. A setting the manifest leaves out prints as "-".
        if (QueryActCtxSettingsW(0, handle, space, name, value, 255, &written))
            std::printf("setting %ls %ls\n", name, value);
        else
            std::printf("setting %ls -\n", name);
    }
    ReleaseActCtx(handle);
}

void texts(const wchar_t *path)
{
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    if (!size)
        return;
    std::vector<char> record(size);
    if (!GetFileVersionInfoW(path, 0, size, record.data()))
        return;
    for (const wchar_t *name : {L"FileDescription", L"CompanyName", L"LegalCopyright", L"ProductName", L"FileVersion",
                                L"ProductVersion", L"OriginalFilename", L"InternalName"}) {
        // Only this one language and code page block is searched; texts stored under another block
        // print no line.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        wchar_t *value = nullptr;
        UINT length = 0;
        // The value points into the record's own memory, so it needs no freeing but must be used
        // while the record is alive.
        if (VerQueryValueW(record.data(), query.c_str(), reinterpret_cast<void **>(&value), &length) && value)
            std::printf("text %ls %s\n", name, hex(value).c_str());
    }
}

bool render(const wchar_t *path, const wchar_t *file, int side)
{
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HICON icon =
        module ? static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, 0)) : nullptr;
    if (!icon)
        return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    // A positive height puts the bottom row first in memory. BMP files use the same order, so the
    // bits can be written out unchanged.
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void *bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, target);
    RECT all{0, 0, side, side};
    // The icon is blended onto what is already there, so the white must be laid down before
    // drawing.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
    // GDI may hold drawing calls back in a batch; they have to be finished before the bits are
    // read directly from memory.
    GdiFlush();
    // Each row is padded to a multiple of 4 bytes: a side of 33 needs 99 bytes and takes 100,
    // while a side of 16 needs 48 and takes 48.
    const DWORD stride = DWORD((side * 3 + 3) & ~3);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;
    // The two headers take 14 + 40 = 54 bytes, so at side 16 the file is 54 + 48 * 16 = 822 bytes
    // long.
    header.bfOffBits = sizeof header + sizeof info.bmiHeader;
    header.bfSize = header.bfOffBits + stride * DWORD(side);
    HANDLE out = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    const bool ok = out != INVALID_HANDLE_VALUE && WriteFile(out, &header, sizeof header, &written, nullptr)
        && WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr)
        && WriteFile(out, bits, stride * DWORD(side), &written, nullptr);
    if (out != INVALID_HANDLE_VALUE)
        CloseHandle(out);
    // The bitmap must be taken out of the device context before it is deleted, as GDI will not
    // delete one that is still selected.
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DestroyIcon(icon);
    FreeLibrary(module);
    return ok;
}

} // namespace

// Exit code 2 means no path was given and 1 that rendering failed. The report itself does not
// affect the code: parts that could not be read show as missing lines, dashes or zeros.
int wmain(int argc, wchar_t **argv)
{
    if (argc < 2)
        return 2;
    const wchar_t *path = argv[1];
    // Index -1 with no arrays asks for the number of icons and extracts none.
    std::printf("icons %u\n", ExtractIconExW(path, -1, nullptr, nullptr, 0));
    images(path);
    HICON large = nullptr, small = nullptr;
    ExtractIconExW(path, 0, &large, &small, 1);
    int lw, lh, sw, sh;
    iconSize(large, lw, lh);
    iconSize(small, sw, sh);
    std::printf("extracted %d %d %d %d\n", lw, lh, sw, sh);
    settings(path);
    texts(path);
    std::fflush(stdout);
    if (argc == 5 && std::wstring(argv[2]) == L"--render")
        return render(path, argv[3], _wtoi(argv[4])) ? 0 : 1;
    return 0;
}
