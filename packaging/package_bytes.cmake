# Run by CPack after it has made the packages: what CPack leaves to the
# builder's umask and file system is made fixed, so that the same source
# gives the same bytes. A Debian package's members are readable by all; a
# zip holds its files in the order of their names.
foreach(package ${CPACK_PACKAGE_FILES})
  if(package MATCHES "\\.deb$")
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
