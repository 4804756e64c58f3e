# Run by CPack after it has made the packages: what CPack leaves to the
# builder's umask and file system is made fixed, so that the same source
# gives the same bytes. A Debian package's members are readable by all; a
# zip holds its files in the order of their names.

# Installed-Size as dpkg-gencontrol counts it in a package's build folder:
# each file in KiB rounded up, each folder 1, the package's top folder and
# its control folder among them. CPack counts a folder at the size the file
# system gives it (4 KiB on ext4, less on tmpfs), so that the same package
# built on two kinds of file system would differ in this one field. The
# control member is made again with the size counted from the files of the
# package's own data member; its other members keep their bytes.
function(count_installed_size package unpacked result)
  file(REMOVE_RECURSE "${unpacked}")
  file(MAKE_DIRECTORY "${unpacked}/data")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${package}"
                  WORKING_DIRECTORY "${unpacked}" RESULT_VARIABLE failed)
  file(GLOB data_member "${unpacked}/data.tar.*")
  if(failed OR NOT data_member)
    message(FATAL_ERROR "could not read the members of ${package}")
  endif()
  file(ARCHIVE_EXTRACT INPUT "${data_member}" DESTINATION "${unpacked}/data")
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${unpacked}/data/*")
  set(kib 2)
  foreach(entry ${entries})
    if(IS_SYMLINK "${entry}")
      file(READ_SYMLINK "${entry}" target)
      string(LENGTH "${target}" bytes)
    elseif(IS_DIRECTORY "${entry}")
      set(bytes 1)
    else()
      file(SIZE "${entry}" bytes)
    endif()
    math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
  endforeach()
  set(${result} ${kib} PARENT_SCOPE)
endfunction()

function(set_installed_size package)
  set(unpacked "${CPACK_TOPLEVEL_DIRECTORY}/installed-size")
  count_installed_size("${package}" "${unpacked}" kib)
  file(MAKE_DIRECTORY "${unpacked}/control")
  file(ARCHIVE_EXTRACT INPUT "${unpacked}/control.tar.gz"
       DESTINATION "${unpacked}/control")
  file(READ "${unpacked}/control/control" control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n"
         control "${control}")
  file(WRITE "${unpacked}/control/control" "${control}")
  file(GLOB members RELATIVE "${unpacked}/control" "${unpacked}/control/*")
  list(TRANSFORM members PREPEND "./")
  # The control member is the archive's second: its 60-byte header starts
  # after the 8-byte magic and the debian-binary member (60 + 4 bytes). The
  # new header keeps the old one's name, date, owner and mode.
  execute_process(
    COMMAND sh -c [[
      set -e
      package=$1 unpacked=$2 date=$3; shift 3
      (cd "$unpacked/control" &&
        tar --create --format=gnu --sort=name --owner=0 --group=0 \
          --numeric-owner --mtime="@$date" --mode=u+rw,go+r,go-w "$@") |
        gzip -9 -n >"$unpacked/control.tar.gz"
      old_size=$(dd if="$package" bs=1 skip=120 count=10 status=none)
      data_at=$((72 + 60 + (old_size + 1) / 2 * 2))
      new_size=$(wc -c <"$unpacked/control.tar.gz")
      {
        head -c 120 "$package"
        printf '%-10s`\n' "$new_size"
        cat "$unpacked/control.tar.gz"
        [ $((new_size % 2)) -eq 0 ] || printf '\n'
        tail -c "+$((data_at + 1))" "$package"
      } >"$unpacked/package.deb"
      mv "$unpacked/package.deb" "$package"
    ]] sh "${package}" "${unpacked}" "$ENV{SOURCE_DATE_EPOCH}" ${members}
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not set the Installed-Size of ${package}")
  endif()
  file(REMOVE_RECURSE "${unpacked}")
endfunction()

foreach(package ${CPACK_PACKAGE_FILES})
  if(package MATCHES "\\.deb$")
    set_installed_size("${package}")
    # An ar archive: "!<arch>\n", then each member's 60-byte header (its
    # mode in octal at byte 40, its size in decimal at 48) and its data,
    # padded to an even length.
    file(SIZE "${package}" size)
    set(at 8)
    while(at LESS size)
      file(READ "${package}" header OFFSET ${at} LIMIT 60)
      string(SUBSTRING "${header}" 48 10 member_size)
      string(STRIP "${member_size}" member_size)
      math(EXPR mode_at "${at} + 40")
      execute_process(
        COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=$2 conv=notrunc status=none"
                sh "${package}" ${mode_at}
        RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "could not set the member modes of ${package}")
      endif()
      math(EXPR at "${at} + 60 + (${member_size} + 1) / 2 * 2")
    endwhile()
  elseif(package MATCHES "\\.zip$")
    get_filename_component(top "${package}" NAME_WE)
    set(staged "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}")
    file(GLOB_RECURSE files RELATIVE "${CPACK_TOPLEVEL_DIRECTORY}"
         "${staged}/*")
    list(SORT files)
    file(REMOVE "${package}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${package}"
                            --format=zip ${files}
                    WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "could not write ${package}")
    endif()
  endif()
endforeach()
