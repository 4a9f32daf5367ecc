# The programs of cmake/programs.txt: ZM_PROGRAMS, their names in order, and for each program
# ZM_<name>_FOLDER, ZM_<name>_DOS_IMAGE, ZM_<name>_DOS_FAILURE_CODE and ZM_<name>_DESCRIPTION.
set(programs_file ${CMAKE_CURRENT_LIST_DIR}/programs.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${programs_file})
file(STRINGS ${programs_file} program_lines REGEX "^[^#]")

set(ZM_PROGRAMS "")
foreach(line IN LISTS program_lines)
  if(NOT line MATCHES "^([^ ]+) +([^ ]+) +([^ ]+) +([0-9]+) +(.+)$")
    message(FATAL_ERROR "${programs_file}: not a program's line: ${line}")
  endif()
  set(program ${CMAKE_MATCH_1})
  list(APPEND ZM_PROGRAMS ${program})
  set(ZM_${program}_FOLDER ${CMAKE_MATCH_2})
  set(ZM_${program}_DOS_IMAGE ${CMAKE_MATCH_3})
  set(ZM_${program}_DOS_FAILURE_CODE ${CMAKE_MATCH_4})
  set(ZM_${program}_DESCRIPTION "${CMAKE_MATCH_5}")
endforeach()
