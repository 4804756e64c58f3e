# Cross build for Linux on 32-bit ARM (armhf), with Debian's cross compilers
# (package g++-arm-linux-gnueabihf); with qemu-user, CTest runs the tests under qemu-arm:
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
set(triple arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
