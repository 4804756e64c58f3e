# What the toolchain files of the Linux cross builds share, for Debian's
# cross compilers: each sets `triple` (the compilers' prefix and the folder
# of the target's C library under /usr), CMAKE_SYSTEM_PROCESSOR and `qemu`
# (the qemu-user program that runs the target's programs), then includes
# this file.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest runs the tests under qemu-user when it is installed.
find_program(TOLVANE_QEMU ${qemu} NO_CMAKE_FIND_ROOT_PATH)
if(TOLVANE_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TOLVANE_QEMU} -L /usr/${triple})
endif()
