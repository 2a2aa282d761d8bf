# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT
#
# Cross-built for Windows, the tests run under Wine: CTest starts each test
# executable through tests/win32/wine.sh, in a prefix inside the build tree.
include("${PROJECT_SOURCE_DIR}/cmake/WindowsRuntime.cmake")

find_program(TARVELIA_WINE wine REQUIRED)
find_program(TARVELIA_WINESERVER wineserver REQUIRED)

# A path as Windows programs under Wine see it: drive Z: is the root.
function(tarvelia_wine_path out path)
    string(REPLACE "/" "\\" windows "${path}")
    set(${out} "Z:${windows}" PARENT_SCOPE)
endfunction()

# Each test runs in a Russian system's prefix (code page 1251) and again as
# NAME.cp1252 in a Western one's, each prefix made and stopped by its own
# fixture (tests/win32).
set(TARVELIA_WINE_PREFIX "${PROJECT_BINARY_DIR}/wine-prefix")
set(TARVELIA_WINE_CODE_PAGES 1251 1252)
set(TARVELIA_WINE_SH "${CMAKE_CURRENT_LIST_DIR}/wine.sh")
set(dll_dirs)
foreach(dll ${TARVELIA_QT_DLLS} ${TARVELIA_MINGW_DLLS})
    get_filename_component(dir "${dll}" DIRECTORY)
    tarvelia_wine_path(dir "${dir}")
    list(APPEND dll_dirs "${dir}")
endforeach()
list(REMOVE_DUPLICATES dll_dirs)
# Joined by "|": a semicolon would split the emulator's list.
list(JOIN dll_dirs "|" TARVELIA_WINE_DLL_PATH)
tarvelia_wine_path(TARVELIA_WINE_PLUGINS "${TARVELIA_QT_PREFIX}/plugins")
set(CMAKE_CROSSCOMPILING_EMULATOR
    sh "${TARVELIA_WINE_SH}" test "${TARVELIA_WINE_PREFIX}" "${TARVELIA_WINE_DLL_PATH}" "${TARVELIA_WINE_PLUGINS}")

# The prefix of a code page: the default one for 1251.
function(tarvelia_wine_prefix out code_page)
    if(code_page STREQUAL "1251")
        set(${out} "${TARVELIA_WINE_PREFIX}" PARENT_SCOPE)
    else()
        set(${out} "${TARVELIA_WINE_PREFIX}-${code_page}" PARENT_SCOPE)
    endif()
endfunction()
