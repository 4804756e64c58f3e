# Run by CPack after it has staged the files to package, for every kind of
# package: each file and folder gets the source's date, in place of the time
# it was built, and is readable by all whatever the builder's umask, so that
# the package is the same bytes from any build of the same source.
file(GLOB_RECURSE staged LIST_DIRECTORIES true
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
if(staged)
  execute_process(COMMAND chmod u+rwX,go=rX ${staged}
                  COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "could not date the staged files")
  endif()
endif()
