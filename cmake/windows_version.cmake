# The version resource of each Windows program (product name, file version, description, maker),
# which Explorer's Properties and Task Manager show; compiled by the toolchain's resource compiler
# (windres) from packaging/windows/version.rc.in. Included after packaging.cmake, whose vendor it
# names.
enable_language(RC)

function(add_version_resource target description)
  set(RESOURCE_NAME ${target})
  set(RESOURCE_DESCRIPTION ${description})
  # The version as the four numbers of a version resource: 1.0 is 1,0,0,0.
  string(REPLACE "." ";" words "${PROJECT_VERSION}.0.0.0")
  list(SUBLIST words 0 4 words)
  list(JOIN words "," RESOURCE_VERSION_WORDS)
  set(resource ${PROJECT_BINARY_DIR}/version_resource/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${resource} @ONLY)
  target_sources(${target} PRIVATE ${resource})
endfunction()

foreach(program IN LISTS ZM_PROGRAMS)
  add_version_resource(${program} "${ZM_${program}_DESCRIPTION}")
endforeach()
