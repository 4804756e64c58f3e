# Cross build for Linux on 64-bit IBM Z (s390x), the one big-endian CPU that
# Debian releases, with Debian's cross compilers (package
# g++-s390x-linux-gnu); with qemu-user, CTest runs the tests under qemu-s390x:
#   cmake -S . -B build-s390x -DCMAKE_TOOLCHAIN_FILE=cmake/s390x-linux-gnu.cmake
set(triple s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(qemu qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
