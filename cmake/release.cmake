# A release (cmake --workflow --preset release): every download built from
# this source in a folder of its own under the release build folder, by the
# same presets a developer uses, with the tests left to CI, and the source
# tarball (cmake/source_tarball.cmake); then gathered in
# one folder, tolvane-<version>/, with SHA256SUMS beside them, which
# `sha256sum -c SHA256SUMS` checks there.

# Preset, target to build, and the CPack generator that packages it (none:
# the files are taken as built).
set(parts
  default:tolvane:DEB
  windows:tolvane:ZIP
  web:all:
  deb-arm64:tolvane:DEB
  deb-armhf:tolvane:DEB
  deb-i386:tolvane:DEB
  deb-s390x:tolvane:DEB
  deb-ppc64el:tolvane:DEB
  deb-riscv64:tolvane:DEB)

# The parts are built one after another, each with every core.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
set(previous)
set(stamps)
foreach(part ${parts})
  string(REPLACE ":" ";" part "${part}")
  list(GET part 0 preset)
  list(GET part 1 target)
  list(GET part 2 generator)
  set(folder ${CMAKE_BINARY_DIR}/${preset})
  file(MAKE_DIRECTORY ${folder})
  set(package_command)
  if(generator)
    set(package_command COMMAND ${CMAKE_CPACK_COMMAND} -G ${generator})
  endif()
  add_custom_command(
    OUTPUT ${folder}.built
    COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} --preset ${preset} -B ${folder}
            -DTOLVANE_TESTS=OFF -DTOLVANE_BENCHMARKS=OFF
            -DTOLVANE_WERROR=${TOLVANE_WERROR}
    COMMAND ${CMAKE_COMMAND} --build ${folder} --target ${target}
            --parallel ${cores}
    ${package_command}
    COMMAND ${CMAKE_COMMAND} -E touch ${folder}.built
    WORKING_DIRECTORY ${folder}
    DEPENDS ${previous}
    COMMENT "Release: ${preset}"
    VERBATIM USES_TERMINAL)
  set(previous ${folder}.built)
  list(APPEND stamps ${folder}.built)
endforeach()

# The source as released, from which Debian's package is built too.
include(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)
set(source_tarball ${CMAKE_BINARY_DIR}/source/tolvane-${PROJECT_VERSION}.tar.xz)
add_custom_command(
  OUTPUT ${source_tarball}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}
          -DOUT=${CMAKE_BINARY_DIR}/source -DVERSION=${PROJECT_VERSION}
          -DEPOCH=${TOLVANE_SOURCE_DATE_EPOCH}
          -P ${CMAKE_CURRENT_LIST_DIR}/source_tarball.cmake
  COMMENT "Release: the source tarball"
  VERBATIM)
list(APPEND stamps ${source_tarball})

set(downloads ${CMAKE_BINARY_DIR}/tolvane-${PROJECT_VERSION})
add_custom_target(release ALL
  COMMAND ${CMAKE_COMMAND} -DBUILT=${CMAKE_BINARY_DIR}
          -DDOWNLOADS=${downloads} -DVERSION=${PROJECT_VERSION}
          -P ${CMAKE_CURRENT_LIST_DIR}/release_gather.cmake
  DEPENDS ${stamps}
  COMMENT "Release: the downloads and their sums in ${downloads}"
  VERBATIM)
