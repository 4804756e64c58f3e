# Gathers a release's downloads from the folders that cmake/release.cmake
# built them in, into DOWNLOADS, and writes their SHA-256 sums into
# DOWNLOADS/SHA256SUMS, in the form `sha256sum -c` reads, in order of name.
#   cmake -DBUILT=<release build folder> -DDOWNLOADS=<folder> -DVERSION=<v>
#         -P release_gather.cmake
file(REMOVE_RECURSE "${DOWNLOADS}")
file(MAKE_DIRECTORY "${DOWNLOADS}")

file(GLOB debs "${BUILT}/default/tolvane_${VERSION}_*.deb"
               "${BUILT}/deb-*/tolvane_${VERSION}_*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 7)
  message(FATAL_ERROR "expected 7 Debian packages, found ${count}: ${debs}")
endif()
set(files
  ${debs}
  "${BUILT}/windows/tolvane.exe"
  "${BUILT}/windows/tolvane-${VERSION}-win64.zip"
  "${BUILT}/web/tolvane.html"
  "${BUILT}/source/tolvane-${VERSION}.tar.xz")
foreach(file ${files})
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not built: ${file}")
  endif()
endforeach()
file(COPY ${files} DESTINATION "${DOWNLOADS}")
# The installable site as the folder a school copies to its web server.
file(COPY "${BUILT}/web/site" DESTINATION "${DOWNLOADS}")

file(GLOB_RECURSE names RELATIVE "${DOWNLOADS}" "${DOWNLOADS}/*")
list(SORT names)
set(sums "")
foreach(name ${names})
  file(SHA256 "${DOWNLOADS}/${name}" sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE "${DOWNLOADS}/SHA256SUMS" "${sums}")
list(LENGTH names count)
message(STATUS "${count} downloads and their sums in ${DOWNLOADS}")
