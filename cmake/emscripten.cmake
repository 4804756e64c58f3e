# The web build's toolchain for CMake presets, where emcmake does not wrap
# the command: emscripten's own toolchain file, from Debian's package
# (emscripten), from an emsdk (EMSDK) or from EMSCRIPTEN_ROOT.
#   cmake --preset web
find_file(TOLVANE_EMSCRIPTEN_TOOLCHAIN Emscripten.cmake
  PATHS "$ENV{EMSCRIPTEN_ROOT}" "$ENV{EMSDK}/upstream/emscripten"
        /usr/share/emscripten /usr/lib/emscripten
  PATH_SUFFIXES cmake/Modules/Platform
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TOLVANE_EMSCRIPTEN_TOOLCHAIN)
  message(FATAL_ERROR "emscripten's Emscripten.cmake not found: install "
          "emscripten (Debian: package emscripten) or set EMSCRIPTEN_ROOT")
endif()
include(${TOLVANE_EMSCRIPTEN_TOOLCHAIN})
