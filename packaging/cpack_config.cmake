# Read by CPack before it makes a package.

# The Debian package's members and files carry this date (CPack's DEB
# generator reads it from the environment); a date the builder set wins.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_TOLVANE_SOURCE_DATE_EPOCH}")
endif()
# A zip keeps local times: UTC, so that the builder's time zone does not
# change them.
set(ENV{TZ} UTC)

# A Debian package must say the architecture its program was built for:
# without one, nothing is made, rather than a package that claims this
# machine's.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  message(FATAL_ERROR
    "no Debian architecture for the compiler's triplet "
    "'${CPACK_TOLVANE_TRIPLET}': dpkg-architecture (package dpkg-dev) names "
    "it; install it, or give -DCPACK_DEBIAN_PACKAGE_ARCHITECTURE=<arch>")
endif()

# A cross-built program depends on the C library from the newest GLIBC_
# symbol version that it uses, the version that brought in the newest
# function it calls.
if(NOT CPACK_TOLVANE_PROGRAM_FILE)
  return()
endif()
include("${CPACK_TOLVANE_PROGRAM_FILE}")
execute_process(COMMAND "${CPACK_TOLVANE_OBJDUMP}" -T "${CPACK_TOLVANE_PROGRAM}"
                OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${CPACK_TOLVANE_OBJDUMP} -T ${CPACK_TOLVANE_PROGRAM} failed")
endif()
string(REGEX MATCHALL "GLIBC_[0-9]+(\\.[0-9]+)+" versions "${symbols}")
set(newest 0)
foreach(version ${versions})
  string(REPLACE "GLIBC_" "" version "${version}")
  if(version VERSION_GREATER newest)
    set(newest ${version})
  endif()
endforeach()
if(newest VERSION_EQUAL 0)
  message(FATAL_ERROR "no C library symbol versions in ${CPACK_TOLVANE_PROGRAM}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= ${newest})")
