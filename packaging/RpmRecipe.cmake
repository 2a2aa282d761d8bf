# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# The RPM recipe, tarvelia.spec, from its template (tarvelia.rpmbuild.in):
# the version and the %changelog from the files that state them once.
#
# tarvelia_rpm_recipe(<source tree> <version> <out>) in a CMake project, or
# as a script (`make dist`, the version from `make -s version`):
#   cmake -DSOURCE=<tree> -DVERSION=<version> -DOUT=<file> -P packaging/RpmRecipe.cmake
cmake_policy(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/ReleaseNotes.cmake")

function(tarvelia_rpm_recipe source version out)
    tarvelia_release_notes("${source}/debian/changelog" "${version}")
    set(PROJECT_VERSION "${version}")
    configure_file("${source}/packaging/tarvelia.rpmbuild.in" "${out}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    tarvelia_rpm_recipe("${SOURCE}" "${VERSION}" "${OUT}")
endif()
