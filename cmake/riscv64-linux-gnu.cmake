# Cross build for Linux on 64-bit RISC-V (riscv64), with Debian's cross
# compilers (package g++-riscv64-linux-gnu); with qemu-user, CTest runs the
# tests under qemu-riscv64:
#   cmake -S . -B build-riscv64 -DCMAKE_TOOLCHAIN_FILE=cmake/riscv64-linux-gnu.cmake
set(triple riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(qemu qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
