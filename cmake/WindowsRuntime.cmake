# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT
#
# What Tarvelia.exe loads on Windows besides the system's own DLLs: the Qt
# libraries and plugins of the cross-built Qt, and MinGW's runtime. The zip
# ships exactly these; the tests under Wine find them where they are.
set(TARVELIA_QT_PREFIX "${QT6_INSTALL_PREFIX}")
set(TARVELIA_QT_DLLS)
foreach(module Core Gui Widgets)
    list(APPEND TARVELIA_QT_DLLS "${TARVELIA_QT_PREFIX}/bin/Qt6${module}.dll")
endforeach()
# Plugins by folder: the window system and the native look.
set(TARVELIA_QT_PLUGINS platforms/qwindows.dll styles/qwindowsvistastyle.dll)

set(TARVELIA_MINGW_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "MinGW runtime ${dll} not found")
    endif()
    get_filename_component(path "${path}" REALPATH)
    list(APPEND TARVELIA_MINGW_DLLS "${path}")
endforeach()
