# Run by cpack on the staged tree of a Linux package before it is packed. The manual pages of the
# Debian and the RPM package are compressed as both kinds of system compress them (gzip -9n: best
# compression, no name or time stamp, so that the same page gives the same bytes; rpmbuild's own
# brp-compress does the same on an RPM-based system, but Debian's runs under a shell that it
# fails in). The Debian package gets its changelog, compressed too, and the copyright file Debian
# keeps beside the docs, with the licence in it (so no LICENSE beside it); the RPM package has its
# changelog in its header.
if(NOT CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_GENERATOR STREQUAL "RPM")
  return()
endif()
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

file(GLOB pages ${staged}/${CPACK_STAGING_MANDIR}/man1/*.1)
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(CPACK_GENERATOR STREQUAL "RPM")
  return()
endif()

set(docs ${staged}/${CPACK_STAGING_DOCDIR})
file(COPY_FILE ${CPACK_DEBIAN_STAGING_CHANGELOG} ${docs}/changelog)
execute_process(COMMAND gzip -9nf ${docs}/changelog COMMAND_ERROR_IS_FATAL ANY)

file(READ ${CPACK_DEBIAN_STAGING_LICENSE} license)
# The licence text as a copyright-format paragraph: each line indented, empty lines as " .".
string(REGEX REPLACE "\n$" "" license "${license}")
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" license_terms "${license}")
string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REPLACE "\n" "\n " license_terms "${license_terms}")
file(WRITE ${docs}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${CPACK_PACKAGE_NAME}

Files: *
Copyright: 2026 the zephra and morvante authors
License: Expat
 ${license_terms}
")
file(REMOVE ${docs}/LICENSE)
