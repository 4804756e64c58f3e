# Makes the release's source tarball, OUT/tolvane-VERSION.tar.xz: the source
# as released, in a folder tolvane-VERSION/, without debian/ (a
# distribution adds its own packaging to it) and without build folders.
# The same bytes whoever makes it, wherever and whenever: its files in
# order of name, each dated EPOCH, owned by root, readable by all, packed
# by GNU tar and xz in one thread. A clone's files are the ones git tracks;
# a tree without git (the tarball unpacked) gives every file but built ones.
#   cmake -DSOURCE=<source> -DOUT=<folder> -DVERSION=<v> -DEPOCH=<seconds>
#         -P source_tarball.cmake
foreach(variable SOURCE OUT VERSION EPOCH)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "source_tarball.cmake needs -D${variable}=")
  endif()
endforeach()

# Folders given from where the script runs, as absolute ones.
get_filename_component(SOURCE "${SOURCE}" ABSOLUTE)
get_filename_component(OUT "${OUT}" ABSOLUTE)

set(names)
find_program(git git)
if(git AND EXISTS "${SOURCE}/.git")
  # A name a line, as it is: no name of the source holds a line end or a
  # semicolon.
  execute_process(COMMAND "${git}" -C "${SOURCE}" -c core.quotePath=off
                          ls-files
                  OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "git ls-files failed in ${SOURCE}")
  endif()
  string(STRIP "${listed}" listed)
  string(REPLACE "\n" ";" names "${listed}")
else()
  file(GLOB_RECURSE names RELATIVE "${SOURCE}" "${SOURCE}/*")
endif()
list(FILTER names EXCLUDE REGEX
     "^(debian|build[^/]*|obj-[^/]*|\\.git|[^/]*/node_modules|node_modules)(/|$)")

# Each file's folders come before it, so that they too carry the date.
set(entries ${names})
foreach(name ${names})
  get_filename_component(folder "${name}" DIRECTORY)
  while(folder)
    list(APPEND entries "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES entries)
list(SORT entries)
string(REPLACE ";" "\n" list_text "${entries}")

set(top tolvane-${VERSION})
set(tarball "${OUT}/${top}.tar.xz")
file(MAKE_DIRECTORY "${OUT}")
set(list_file "${OUT}/${top}.files")
file(WRITE "${list_file}" "${list_text}\n")
execute_process(
  COMMAND tar --create --file=- --format=gnu --no-recursion
          --mtime=@${EPOCH} --owner=0 --group=0 --numeric-owner
          --mode=u+rw,go=rX "--transform=s,^,${top}/,"
          --directory=${SOURCE} --verbatim-files-from --files-from=${list_file}
  COMMAND xz -9 --threads=1 --stdout
  OUTPUT_FILE "${tarball}"
  RESULT_VARIABLE failed)
file(REMOVE "${list_file}")
if(failed)
  message(FATAL_ERROR "tar or xz failed making ${tarball}")
endif()
list(LENGTH names count)
message(STATUS "${tarball}: ${count} files")
