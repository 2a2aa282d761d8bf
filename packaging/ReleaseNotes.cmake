# SPDX-FileCopyrightText: 2026 The Tarvelia developers
# SPDX-License-Identifier: MIT

# The release notes are written once, in debian/changelog; the RPM's
# %changelog and the AppStream releases are made from it here.
#
# tarvelia_release_notes(<changelog> <upstream version>) sets in the caller:
#   TARVELIA_PACKAGE_REVISION  the newest entry's revision: 2 of 1.1.1-2, else 1
#   TARVELIA_RPM_CHANGELOG     the entries in RPM's %changelog form
#   TARVELIA_APPSTREAM_RELEASES the <release> elements, newest first
#   TARVELIA_RELEASE_MONTH     the newest entry's month, as "December 2026"
function(tarvelia_release_notes changelog upstream_version)
    file(READ "${changelog}" text)
    # Lines become list items; a semicolon in the text must survive that,
    # so it stands as [semicolon] until it is written out.
    string(REPLACE ";" "[semicolon]" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")

    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    set(month_names January February March April May June July August September October November December)
    set(rpm "")
    set(appstream "")
    set(upstream_versions "")
    set(newest_revision "")
    set(version "")
    set(items "")
    set(item "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\) ")
            set(version "${CMAKE_MATCH_1}")
            set(items "")
            set(item "")
        elseif(line MATCHES "^  \\* (.*)$")
            if(NOT item STREQUAL "")
                list(APPEND items "${item}")
            endif()
            set(item "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^    +(.*)$")
            string(APPEND item " ${CMAKE_MATCH_1}")
        elseif(line MATCHES "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) [0-9:]+ [-+][0-9]+$")
            set(who "${CMAKE_MATCH_1}")
            set(weekday "${CMAKE_MATCH_2}")
            set(day "${CMAKE_MATCH_3}")
            set(month "${CMAKE_MATCH_4}")
            set(year "${CMAKE_MATCH_5}")
            if(NOT item STREQUAL "")
                list(APPEND items "${item}")
            endif()
            # Debian's version is the upstream one and a revision
            # (1.1.1-1); an entry without one counts as revision 1.
            if(version MATCHES "^(.+)-([^-]+)$")
                set(entry_upstream "${CMAKE_MATCH_1}")
                set(entry_revision "${CMAKE_MATCH_2}")
            else()
                set(entry_upstream "${version}")
                set(entry_revision 1)
            endif()
            list(FIND months "${month}" month_index)
            if(month_index LESS 0)
                message(FATAL_ERROR "${changelog}: no month '${month}' in the entry of ${version}")
            endif()
            math(EXPR month_number "${month_index} + 1")
            string(LENGTH "${month_number}" length)
            if(length EQUAL 1)
                set(month_number "0${month_number}")
            endif()
            string(LENGTH "${day}" length)
            if(length EQUAL 1)
                set(day "0${day}")
            endif()

            if(newest_revision STREQUAL "")
                if(NOT entry_upstream STREQUAL upstream_version)
                    message(FATAL_ERROR "${changelog}: the newest entry is ${entry_upstream}, the project ${upstream_version}")
                endif()
                set(newest_revision "${entry_revision}")
                list(GET month_names ${month_index} month_name)
                set(newest_month "${month_name} ${year}")
            endif()

            string(REPLACE "[semicolon]" ";" who "${who}")
            string(APPEND rpm "* ${weekday} ${month} ${day} ${year} ${who} - ${entry_upstream}-${entry_revision}\n")
            set(notes "")
            foreach(note IN LISTS items)
                string(REPLACE "[semicolon]" ";" note "${note}")
                # A leading % would start an RPM macro.
                string(REPLACE "%" "%%" rpm_note "${note}")
                string(APPEND rpm "- ${rpm_note}\n")
                string(REPLACE "&" "&amp;" note "${note}")
                string(REPLACE "<" "&lt;" note "${note}")
                string(REPLACE ">" "&gt;" note "${note}")
                string(APPEND notes "          <li>${note}</li>\n")
            endforeach()
            string(APPEND rpm "\n")
            # An upstream release is the sum of its package revisions: their
            # notes, newest first, on the day of the first.
            if(NOT entry_upstream IN_LIST upstream_versions)
                list(APPEND upstream_versions "${entry_upstream}")
            endif()
            string(APPEND "notes_${entry_upstream}" "${notes}")
            set("date_${entry_upstream}" "${year}-${month_number}-${day}")
        endif()
    endforeach()
    foreach(release IN LISTS upstream_versions)
        string(APPEND appstream
            "    <release version=\"${release}\" date=\"${date_${release}}\">\n"
            "      <description>\n"
            "        <p>What is new in ${release}:</p>\n"
            "        <ul>\n"
            "${notes_${release}}"
            "        </ul>\n"
            "      </description>\n"
            "    </release>\n")
    endforeach()
    if(newest_revision STREQUAL "")
        message(FATAL_ERROR "${changelog}: no complete entry")
    endif()
    string(STRIP "${rpm}" rpm)
    string(REGEX REPLACE "\n$" "" appstream "${appstream}")
    set(TARVELIA_PACKAGE_REVISION "${newest_revision}" PARENT_SCOPE)
    set(TARVELIA_RPM_CHANGELOG "${rpm}" PARENT_SCOPE)
    set(TARVELIA_APPSTREAM_RELEASES "${appstream}" PARENT_SCOPE)
    set(TARVELIA_RELEASE_MONTH "${newest_month}" PARENT_SCOPE)
endfunction()
