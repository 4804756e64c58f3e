# Makes the page's shell for emscripten from web/tolvane.html: its module
# script, web/main.js and the modules it imports, bundled by esbuild into
# one minified script and put inline, so that the page stays one file that
# loads nothing.
#   cmake -DESBUILD=<esbuild> -DWEB=<source>/web -DOUT=<folder> -DVERSION=<x.y.z> -P page.cmake
# Writes OUT/page.js (the script) and OUT/tolvane-shell.html.

# The esbuild that made the published builds: another version makes a page
# that works, with other bytes.
set(pinned 0.17.0)
execute_process(COMMAND "${ESBUILD}" --version OUTPUT_VARIABLE version
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${ESBUILD} --version failed")
endif()
if(NOT version STREQUAL pinned)
  message(WARNING "esbuild ${version}: the published page is made with "
          "${pinned}, so this page's bytes differ from it")
endif()

execute_process(
  COMMAND "${ESBUILD}" "${WEB}/main.js" --bundle --format=iife --minify
          --target=es2020 --legal-comments=none --charset=utf8
          "--define:TOLVANE_VERSION=\"${VERSION}\""
          "--outfile=${OUT}/page.js" --log-level=warning
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "esbuild could not bundle ${WEB}/main.js")
endif()
file(READ "${OUT}/page.js" script)
string(FIND "${script}" "</script" inside)
if(NOT inside EQUAL -1)
  message(FATAL_ERROR "the bundled script holds </script")
endif()

file(READ "${WEB}/tolvane.html" page)
# Its style's comments, and every line's indent, are for its readers.
string(REGEX REPLACE "/\\*[^*]*\\*+([^/*][^*]*\\*+)*/\n?" "" page "${page}")
string(REGEX REPLACE "\n +" "\n" page "${page}")
# Nor does the style need the spaces around its punctuation.
string(FIND "${page}" "<style>" style_at)
string(FIND "${page}" "</style>" style_end)
math(EXPR style_length "${style_end} - ${style_at}")
string(SUBSTRING "${page}" ${style_at} ${style_length} style)
string(REGEX REPLACE "([;:,{}])[ \n]+" "\\1" squeezed "${style}")
string(REGEX REPLACE "[ \n]+([{}])" "\\1" squeezed "${squeezed}")
string(REPLACE "${style}" "${squeezed}" page "${page}")
set(marker "<script type=\"module\" src=\"main.js\"></script>")
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no ${marker} in ${WEB}/tolvane.html")
endif()
string(REPLACE "${marker}" "<script>\n${script}</script>" page "${page}")
file(WRITE "${OUT}/tolvane-shell.html" "${page}")
