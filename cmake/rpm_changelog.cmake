# The project's changelog, kept in Debian's format (packaging/debian/changelog), written in the
# format of an RPM package's %changelog: for each entry, newest first,
#   * Mon Jan 05 2026 the zephra and morvante authors - 1.0-1
#   - First release: ...
#     its continuation lines
# A Debian version without a revision gets the RPM release; the mail address, where the entry
# has one, stays after the name.
function(write_rpm_changelog debian_changelog destination release)
  file(READ ${debian_changelog} text)
  # One list element a line: the semicolons of the text are held apart from the list's own.
  string(REPLACE ";" "@semicolon@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  # The entry's last line: " -- Name <mail>  Mon, 05 Jan 2026 00:00:00 +0000".
  set(trailer "^ -- (.*) <([^>]*)>  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
  set(rpm_changelog "")
  set(items "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[^ ].* \\(([^)]+)\\)")
      set(version ${CMAKE_MATCH_1})
      if(NOT version MATCHES "-")
        string(APPEND version "-${release}")
      endif()
      set(items "")
    elseif(line MATCHES "^  \\* (.*)$")
      string(APPEND items "- ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^    (.*)$")
      string(APPEND items "  ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "${trailer}")
      set(name "${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_2)
        string(APPEND name " <${CMAKE_MATCH_2}>")
      endif()
      set(date "${CMAKE_MATCH_3} ${CMAKE_MATCH_5} ${CMAKE_MATCH_4} ${CMAKE_MATCH_6}")
      if(rpm_changelog)
        string(APPEND rpm_changelog "\n")
      endif()
      string(APPEND rpm_changelog "* ${date} ${name} - ${version}\n${items}")
    endif()
  endforeach()
  string(REPLACE "@semicolon@" ";" rpm_changelog "${rpm_changelog}")
  file(WRITE ${destination} "${rpm_changelog}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${debian_changelog})
endfunction()
