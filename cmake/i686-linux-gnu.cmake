# Cross build for Linux on 32-bit x86 (i386), with Debian's cross compilers
# (package g++-i686-linux-gnu); with qemu-user, CTest runs the tests under qemu-i386:
#   cmake -S . -B build-i386 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake
# The x87 unit keeps intermediate results in 80 bits, which changes the
# answers: CMakeLists.txt has doubles worked in SSE2 registers
# (-msse2 -mfpmath=sse) for every 32-bit x86 build.
set(triple i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
