# Run by cpack on the staged tree of the Debian package before it is packed: the manual pages and
# the changelog compressed as Debian compresses them (gzip -9n: best compression, no name or time
# stamp, so that the same page gives the same bytes), and the copyright file Debian keeps beside
# the docs.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

file(GLOB pages ${staged}/${CPACK_DEBIAN_STAGING_MANDIR}/man1/*.1)
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(docs ${staged}/${CPACK_DEBIAN_STAGING_DOCDIR})
file(COPY_FILE ${CPACK_DEBIAN_STAGING_CHANGELOG} ${docs}/changelog)
execute_process(COMMAND gzip -9nf ${docs}/changelog COMMAND_ERROR_IS_FATAL ANY)

file(READ ${CPACK_DEBIAN_STAGING_LICENSE} license)
# The licence text as a copyright-format paragraph: each line indented, empty lines as " .".
string(REGEX REPLACE "\n$" "" license "${license}")
string(REGEX REPLACE "^MIT License\n\n[^\n]*\n\n" "" license_terms "${license}")
string(REPLACE "\n\n" "\n.\n" license_terms "${license_terms}")
string(REPLACE "\n" "\n " license_terms "${license_terms}")
file(WRITE ${staged}/${CPACK_DEBIAN_STAGING_DOCDIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${CPACK_PACKAGE_NAME}

Files: *
Copyright: 2026 the zephra and morvante authors
License: Expat
 ${license_terms}
")
