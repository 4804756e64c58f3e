# Installing the program (cmake --install) and packaging it (cpack): a
# Debian package on Linux, a zip on Windows.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)

# Folders made by the install, as the files, are the same whatever the
# builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

# The changelog's newest entry names the version that every package says it
# is: a release whose changelog was not brought up to date stops here. A
# distribution's own suffix ("1.0.0-1", "1.0.0ubuntu1") is its to add. The
# source tarball holds no debian/ (Debian's packaging is added to it).
set(debian ${CMAKE_CURRENT_SOURCE_DIR}/debian)
if(EXISTS ${debian}/changelog)
  file(STRINGS ${debian}/changelog newest LIMIT_COUNT 1)
  if(NOT newest MATCHES "^tolvane \\(([^)]+)\\) " OR
     NOT CMAKE_MATCH_1 MATCHES "^${PROJECT_VERSION}([^0-9.]|$)")
    message(FATAL_ERROR "debian/changelog's newest entry is not version "
            "${PROJECT_VERSION} of project(): '${newest}'")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS debian/changelog)
endif()

set(TOLVANE_MAINTAINER "The Tolvane developers <developers@tolvane.invalid>"
    CACHE STRING "Maintainer named in the Debian package that CPack makes")

if(WIN32)
  # A folder a student unzips: the program with its README and licence
  # beside it, as text files Windows opens.
  install(TARGETS tolvane RUNTIME DESTINATION .)
  install(FILES README.md DESTINATION . RENAME README.txt)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
else()
  # The manual page with the version put into its title line.
  file(READ man/tolvane.1 page)
  string(REGEX REPLACE "\n\\.TH TOLVANE 1 ([^ ]+) Tolvane "
         "\n.TH TOLVANE 1 \\1 \"Tolvane ${PROJECT_VERSION}\" " page "${page}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/man/tolvane.1 CONTENT "${page}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS man/tolvane.1)

  install(TARGETS tolvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_BINARY_DIR}/man/tolvane.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR "The Tolvane developers")
set(CPACK_PACKAGE_CONTACT "${TOLVANE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 79 characters: the Debian package shows them as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tolvane is a console quiz for practising Newtonian gravitation. It asks"
  "how many questions to set, then prints that many random circular-orbit"
  "problems (a moon around a planet, a satellite around a planet, a planet"
  "around the sun), each followed by its worked answers: the force on each"
  "body, their accelerations, the orbital speed and the period."
  ""
  "Two runs started in the same second print the same questions. Teachers"
  "can redirect the output into a file to build a question bank.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# Every file and folder in a package carries the source's date (see
# cmake/source_date.cmake), not the build's.
set(CPACK_TOLVANE_SOURCE_DATE_EPOCH ${TOLVANE_SOURCE_DATE_EPOCH})
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The package's architecture is the one the compiler builds for, named by
  # Debian from the compiler's own triplet: never the build machine's, and
  # for any CPU Debian knows. Without it, packaging stops (see
  # packaging/deb_config.cmake); building and testing go on.
  find_program(TOLVANE_DPKG_ARCHITECTURE dpkg-architecture)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                  OUTPUT_VARIABLE TOLVANE_TRIPLET
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(CPACK_TOLVANE_TRIPLET "${TOLVANE_TRIPLET}")
  if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE AND TOLVANE_DPKG_ARCHITECTURE
     AND TOLVANE_TRIPLET)
    execute_process(COMMAND ${TOLVANE_DPKG_ARCHITECTURE} -t ${TOLVANE_TRIPLET}
                            -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(CMAKE_CROSSCOMPILING)
    # dpkg-shlibdeps knows only this machine's own libraries. A cross-built
    # program depends on the C library of its CPU from the newest symbol
    # version it uses, read off the built program when it is packaged.
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/program.cmake
         CONTENT "set(CPACK_TOLVANE_PROGRAM \"$<TARGET_FILE:tolvane>\")\n")
    set(CPACK_TOLVANE_PROGRAM_FILE ${CMAKE_BINARY_DIR}/packaging/program.cmake)
    set(CPACK_TOLVANE_OBJDUMP ${CMAKE_OBJDUMP})
  else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
  # Debian's layout (compressed manual page, copyright file, changelog) is
  # made in the staging folder just before the package is built.
  # They are the Debian source package's own files, so that both packages
  # carry the same.
  # CPack hands on only variables whose names begin with CPACK_. From the
  # source tarball, which has no debian/, the package keeps LICENSE and has
  # no changelog.
  if(EXISTS ${debian}/copyright AND EXISTS ${debian}/changelog)
    set(CPACK_TOLVANE_COPYRIGHT ${debian}/copyright)
    set(CPACK_TOLVANE_CHANGELOG ${debian}/changelog)
  endif()
  set(CPACK_TOLVANE_STRIP ${CMAKE_STRIP})
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/deb_layout.cmake)
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/packaging/cpack_config.cmake)
list(APPEND CPACK_PRE_BUILD_SCRIPTS
     ${CMAKE_CURRENT_SOURCE_DIR}/packaging/source_dates.cmake)
set(CPACK_POST_BUILD_SCRIPTS
    ${CMAKE_CURRENT_SOURCE_DIR}/packaging/package_bytes.cmake)

include(CPack)
