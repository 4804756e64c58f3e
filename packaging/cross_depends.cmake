# Read by CPack when it packages a cross-built program: the package depends
# on the C library from the newest GLIBC_ symbol version that the program
# uses, the version that brought in the newest function it calls.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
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
