# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT
#
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# which Qt's std::thread use needs). Used for Qt itself and for Tarvelia.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVELIA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVELIA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVELIA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVELIA_MINGW_TRIPLE}-windres)

# Headers and libraries from the MinGW sysroot and the cross-built Qt only;
# programs (moc, rcc, the host Qt's tools) from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TARVELIA_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
