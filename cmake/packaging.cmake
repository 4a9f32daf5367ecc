# What `cmake --install` and `cpack` deliver. On Linux: the programs in bin/, their manual pages
# in share/man/man1/, README and LICENSE in share/doc/zephra-morvante/, packed as a Debian package
# and, where rpmbuild is found, as an RPM package.
# The Windows build packs a zip with the two .exe, a README for Windows users and the licence
# with CR LF line ends, and a sample batch file; the DOS build packs a zip laid out as DOS
# software packages are (BIN\, DOC\, APPINFO\).
set(PACKAGE_NAME zephra-morvante)
set(PACKAGE_TEXTS_DIR ${PROJECT_BINARY_DIR}/package_texts)

set(CPACK_PACKAGE_NAME ${PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "the zephra and morvante authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "wait for a time of day or a number of seconds in shell scripts and batch files")
# Lines of at most 80 characters, as Debian's extended descriptions want them.
set(CPACK_PACKAGE_DESCRIPTION "zephra waits until the time of day reaches one of the times on its
command line and ends with that time's number as its exit code; morvante waits
a number of seconds. Both show a clock panel while they wait.")

# Writes a copy of source with CR LF line ends (whatever the line ends of the checkout), and
# configures again when source changes.
function(copy_with_crlf source destination)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${destination} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

function(install_for_linux)
  set(CMAKE_INSTALL_DOCDIR share/doc/${PACKAGE_NAME} CACHE PATH "Documentation (DOCDIR)")
  include(GNUInstallDirs)
  install(TARGETS ${ZM_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # No .comment section in the programs installed and packed: the compilers' names and versions
  # there are no part of a program, and strip leaves them.
  set(pages "")
  foreach(program IN LISTS ZM_PROGRAMS)
    list(APPEND pages man/${program}.1)
    install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
      COMMAND_ERROR_IS_FATAL ANY)")
  endforeach()
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

  find_program(RPMBUILD rpmbuild)
  if(RPMBUILD)
    set(CPACK_GENERATOR DEB RPM PARENT_SCOPE)
  else()
    set(CPACK_GENERATOR DEB PARENT_SCOPE)
  endif()
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr PARENT_SCOPE)

  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT PARENT_SCOPE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON PARENT_SCOPE)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils PARENT_SCOPE)
  # The project has no mail address yet, so the Maintainer field has none: lintian's
  # malformed-contact is the one complaint about the package that is left.
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the zephra and morvante authors" PARENT_SCOPE)
  # The steps on the staged tree: gzip -9n of the manual pages; for Debian, of the changelog
  # too, and the copyright file.
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_staging.cmake PARENT_SCOPE)
  set(CPACK_STAGING_MANDIR ${CMAKE_INSTALL_MANDIR} PARENT_SCOPE)
  set(CPACK_STAGING_DOCDIR ${CMAKE_INSTALL_DOCDIR} PARENT_SCOPE)
  set(CPACK_DEBIAN_STAGING_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE PARENT_SCOPE)
  set(CPACK_DEBIAN_STAGING_CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
    PARENT_SCOPE)

  set(release 1)
  set(CPACK_RPM_FILE_NAME RPM-DEFAULT PARENT_SCOPE)
  set(CPACK_RPM_PACKAGE_LICENSE MIT PARENT_SCOPE)
  set(CPACK_RPM_PACKAGE_RELEASE ${release} PARENT_SCOPE)
  # The texts of the Debian package, the summary begun with a capital as RPM's are.
  string(SUBSTRING "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" 0 1 first)
  string(SUBSTRING "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  set(CPACK_RPM_PACKAGE_SUMMARY "${first}${rest}" PARENT_SCOPE)
  set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}" PARENT_SCOPE)
  include(${PROJECT_SOURCE_DIR}/cmake/rpm_changelog.cmake)
  write_rpm_changelog(${PROJECT_SOURCE_DIR}/packaging/debian/changelog
    ${PACKAGE_TEXTS_DIR}/rpm-changelog ${release})
  set(CPACK_RPM_CHANGELOG_FILE ${PACKAGE_TEXTS_DIR}/rpm-changelog PARENT_SCOPE)
  # No links from /usr/lib/.build-id to the programs, and no folder the system's own packages
  # own: the package owns its own files only. The packager is the project, which has no mail
  # address yet.
  # With SOURCE_DATE_EPOCH set, the build time in the header and the files' times are that time
  # (rpm leaves both as they are without it), and the build host is no machine's name: two builds
  # of one commit give the same package.
  set(CPACK_RPM_SPEC_MORE_DEFINE "%define _build_id_links none
%define packager ${CPACK_PACKAGE_VENDOR}
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _buildhost reproducible" PARENT_SCOPE)
  # The licence where RPM keeps it: marked as the package's licence (rpm -qL).
  set(CPACK_RPM_USER_FILELIST "%license /usr/share/doc/${PACKAGE_NAME}/LICENSE" PARENT_SCOPE)
  set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/man /usr/share/man/man1 PARENT_SCOPE)
endfunction()

function(install_for_windows)
  foreach(text README.TXT EXAMPLE.BAT)
    copy_with_crlf(${PROJECT_SOURCE_DIR}/packaging/windows/${text} ${PACKAGE_TEXTS_DIR}/${text})
  endforeach()
  copy_with_crlf(${PROJECT_SOURCE_DIR}/LICENSE ${PACKAGE_TEXTS_DIR}/LICENSE.TXT)
  install(TARGETS ${ZM_PROGRAMS} RUNTIME DESTINATION .)
  install(FILES ${PACKAGE_TEXTS_DIR}/README.TXT ${PACKAGE_TEXTS_DIR}/LICENSE.TXT
    ${PACKAGE_TEXTS_DIR}/EXAMPLE.BAT DESTINATION .)

  set(CPACK_GENERATOR ZIP PARENT_SCOPE)
  set(CPACK_PACKAGE_FILE_NAME ${PACKAGE_NAME}-${PROJECT_VERSION}-windows-x64 PARENT_SCOPE)
endfunction()

function(install_for_dos)
  copy_with_crlf(${PROJECT_SOURCE_DIR}/packaging/dos/README.TXT ${PACKAGE_TEXTS_DIR}/README.TXT)
  copy_with_crlf(${PROJECT_SOURCE_DIR}/LICENSE ${PACKAGE_TEXTS_DIR}/LICENSE.TXT)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/dos/ZEPHRA.LSM.in
    ${PACKAGE_TEXTS_DIR}/ZEPHRA.LSM.lf @ONLY)
  copy_with_crlf(${PACKAGE_TEXTS_DIR}/ZEPHRA.LSM.lf ${PACKAGE_TEXTS_DIR}/ZEPHRA.LSM)
  set(images "")
  foreach(program IN LISTS ZM_PROGRAMS)
    list(APPEND images ${PROJECT_BINARY_DIR}/${ZM_${program}_DOS_IMAGE})
  endforeach()
  install(FILES ${images} DESTINATION BIN)
  install(FILES ${PACKAGE_TEXTS_DIR}/README.TXT ${PACKAGE_TEXTS_DIR}/LICENSE.TXT
    DESTINATION DOC/ZEPHRA)
  install(FILES ${PACKAGE_TEXTS_DIR}/ZEPHRA.LSM DESTINATION APPINFO)

  set(CPACK_GENERATOR ZIP PARENT_SCOPE)
  set(CPACK_PACKAGE_FILE_NAME ${PACKAGE_NAME}-${PROJECT_VERSION}-dos PARENT_SCOPE)
  # A DOS package unpacks into the root of a drive: no folder of its own around BIN\ and DOC\.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF PARENT_SCOPE)
endfunction()

# The package of the platform, which its file in cmake/platforms/ names.
cmake_language(CALL install_for_${ZM_PACKAGE})

set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
