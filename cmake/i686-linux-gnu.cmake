# Cross build for Linux on i686 (i386) with Debian's cross compilers
# (package g++-i686-linux-gnu):
#   cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake
# When qemu-user is here (qemu-i386), CTest runs the tests under it.
# The x87 unit keeps intermediate results in 80 bits, which changes the
# answers: doubles are worked in SSE2 registers instead (the top-level
# CMakeLists.txt adds -msse2 -mfpmath=sse for every 32-bit x86 build).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(triple i686-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(TOLVANE_QEMU qemu-i386 NO_CMAKE_FIND_ROOT_PATH)
if(TOLVANE_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TOLVANE_QEMU} -L /usr/${triple})
endif()
