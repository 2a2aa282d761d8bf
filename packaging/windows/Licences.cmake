# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# The licences of what the package bundles, from the Debian packages it
# comes from: each one's copyright file, the licence texts those refer to
# (/usr/share/common-licenses), and licenses/README.txt, which names for
# every bundled DLL the file its terms are in. Written at configure time
# into TARVELIA_LICENCES_DIR.
#
# The Qt libraries and plugins are built from Debian's qt6-base source, so
# its copyright is that of the installed Qt of the same source; MinGW's
# runtime is found by the package that holds each DLL.
set(TARVELIA_LICENCES_DIR "${CMAKE_CURRENT_BINARY_DIR}/licenses")
file(REMOVE_RECURSE "${TARVELIA_LICENCES_DIR}")
file(MAKE_DIRECTORY "${TARVELIA_LICENCES_DIR}")

function(tarvelia_debian_package_of path out)
    execute_process(COMMAND dpkg-query --search "${path}" OUTPUT_VARIABLE found
        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "^([^:]+):.*$" "\\1" package "${found}")
    set(${out} "${package}" PARENT_SCOPE)
endfunction()

# Bundled file -> the Debian package whose copyright covers it.
set(owners)
foreach(dll ${TARVELIA_QT_DLLS})
    get_filename_component(name "${dll}" NAME)
    list(APPEND owners "${name}=libqt6core6")
endforeach()
foreach(plugin ${TARVELIA_QT_PLUGINS})
    string(REPLACE "/" "\\" name "${plugin}")
    list(APPEND owners "${name}=libqt6core6")
endforeach()
foreach(dll ${TARVELIA_MINGW_DLLS})
    get_filename_component(name "${dll}" NAME)
    tarvelia_debian_package_of("${dll}" package)
    list(APPEND owners "${name}=${package}")
endforeach()

set(index "The licences of the libraries this folder bundles, as the Debian packages\r\n")
string(APPEND index "they are built from state them. Each library's copyright file names its\r\n")
string(APPEND index "licences; a reference there to /usr/share/common-licenses/NAME is the\r\n")
string(APPEND index "file NAME.txt in this folder (GPL and LGPL: the latest version, GPL-3.txt\r\n")
string(APPEND index "and LGPL-3.txt).\r\n\r\n")
set(texts)
set(written)
foreach(owner IN LISTS owners)
    string(REGEX MATCH "^([^=]+)=(.+)$" _ "${owner}")
    set(file "${CMAKE_MATCH_1}")
    set(package "${CMAKE_MATCH_2}")
    # The source package's name: what the copyright belongs to.
    execute_process(COMMAND dpkg-query --showformat=\${source:Package} --show "${package}"
        OUTPUT_VARIABLE source_package OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(copyright "/usr/share/doc/${package}/copyright")
    if(NOT EXISTS "${copyright}")
        message(FATAL_ERROR "${file}: no ${copyright} (Debian package ${package})")
    endif()
    if(NOT source_package IN_LIST written)
        list(APPEND written "${source_package}")
        configure_file("${copyright}" "${TARVELIA_LICENCES_DIR}/${source_package}.copyright.txt" COPYONLY)
        file(READ "${copyright}" text)
        string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+_-]*[A-Za-z0-9+_-]" references "${text}")
        list(APPEND texts ${references})
    endif()
    string(APPEND index "${file}: ${source_package}.copyright.txt\r\n")
endforeach()
list(REMOVE_DUPLICATES texts)
foreach(reference IN LISTS texts)
    get_filename_component(real "${reference}" REALPATH)
    if(NOT EXISTS "${real}")
        message(FATAL_ERROR "${reference}: no such licence text")
    endif()
    get_filename_component(name "${real}" NAME)
    configure_file("${real}" "${TARVELIA_LICENCES_DIR}/${name}.txt" COPYONLY)
endforeach()
file(WRITE "${TARVELIA_LICENCES_DIR}/README.txt" "${index}")
