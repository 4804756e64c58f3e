# Cross build for Linux on 64-bit little-endian POWER (ppc64el), with Debian's
# cross compilers (package g++-powerpc64le-linux-gnu); with qemu-user, CTest
# runs the tests under qemu-ppc64le:
#   cmake -S . -B build-ppc64el -DCMAKE_TOOLCHAIN_FILE=cmake/powerpc64le-linux-gnu.cmake
set(triple powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(qemu qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
