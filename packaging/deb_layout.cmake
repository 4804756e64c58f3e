# Run by CPack after it has installed the files to package into its staging
# folder: gives the Debian package the layout Debian asks for. The program
# loses the sections Debian strips, the manual page and the README are
# compressed, the machine-readable copyright file takes the place of
# LICENSE, and the changelog is added; compressed without timestamps, so
# that the package is the same from one build to the next.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

file(GLOB_RECURSE staged_pages
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man1/tolvane.1")
list(GET staged_pages 0 page)
get_filename_component(man1 "${page}" DIRECTORY)
get_filename_component(share "${man1}/../.." ABSOLUTE)
set(doc "${share}/doc/tolvane")

# Built from the source tarball, which has no debian/, the package keeps
# LICENSE and has no changelog.
set(compressed "${page}" "${doc}/README.md")
if(CPACK_TOLVANE_COPYRIGHT)
  file(REMOVE "${doc}/LICENSE")
  file(COPY "${CPACK_TOLVANE_COPYRIGHT}" DESTINATION "${doc}")
  file(COPY "${CPACK_TOLVANE_CHANGELOG}" DESTINATION "${doc}")
  list(APPEND compressed "${doc}/changelog")
endif()

# What Debian's own packaging strips from a program beyond its symbols, with
# the strip of the program's own CPU.
file(GLOB_RECURSE staged_programs
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/tolvane")
foreach(program ${staged_programs})
  execute_process(COMMAND "${CPACK_TOLVANE_STRIP}" --remove-section=.comment
                          --remove-section=.note "${program}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip ${program} failed")
  endif()
endforeach()

foreach(file ${compressed})
  execute_process(COMMAND gzip -9 -n -f "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file} failed")
  endif()
endforeach()
