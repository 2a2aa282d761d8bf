# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT
#
# Writes the installer's list of the files and folders it installs, from
# the staged folder: cmake -DSTAGE=... -DOUT=files.nsh -P InstallerFiles.cmake
file(GLOB_RECURSE files RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT files)
set(text "; Written by InstallerFiles.cmake from the staged folder.\n!macro TARVELIA_FILES CALLBACK\n")
set(folders)
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" windows "${file}")
    string(APPEND text "    !insertmacro \${CALLBACK} \"${windows}\"\n")
    get_filename_component(folder "${file}" DIRECTORY)
    if(folder)
        list(APPEND folders "${folder}")
    endif()
endforeach()
string(APPEND text "!macroend\n; Deepest first, so that each is empty when removed.\n!macro TARVELIA_FOLDERS CALLBACK\n")
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" windows "${folder}")
    string(APPEND text "    !insertmacro \${CALLBACK} \"${windows}\"\n")
endforeach()
string(APPEND text "!macroend\n")
file(WRITE "${OUT}" "${text}")
