# Makes the installable site folder from the built page: index.html (the
# page, with its manifest and icons linked and its service worker
# registered), the manifest, the icons, and the service worker, whose cache
# is named by the content of all the others.
#   cmake -DPAGE=tolvane.html -DWEB=<source>/web -DSITE=<folder> -P site.cmake
file(READ "${PAGE}" page)
string(REPLACE "</head>" "<link rel=\"manifest\" href=\"manifest.webmanifest\">
<link rel=\"icon\" href=\"icon.svg\" type=\"image/svg+xml\">
<link rel=\"apple-touch-icon\" href=\"icon-180.png\">
<meta name=\"theme-color\" content=\"#0b2545\">
<meta name=\"apple-mobile-web-app-title\" content=\"Tolvane\">
</head>" page "${page}")
string(REPLACE "</body>" "<script>
// Served from a site, the page keeps itself for use with no network.
if (\"serviceWorker\" in navigator) {
  navigator.serviceWorker.register(\"sw.js\").catch(function () {});
}
</script>
</body>" page "${page}")
file(MAKE_DIRECTORY "${SITE}")
file(WRITE "${SITE}/index.html" "${page}")

set(files manifest.webmanifest icon.svg icon-180.png icon-192.png icon-512.png)
set(contents "")
foreach(name index.html ${files})
  if(NOT name STREQUAL "index.html")
    configure_file("${WEB}/${name}" "${SITE}/${name}" COPYONLY)
  endif()
  file(SHA256 "${SITE}/${name}" sum)
  string(APPEND contents "${sum} ${name}\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 TOLVANE_SITE_VERSION)
configure_file("${WEB}/sw.js" "${SITE}/sw.js" @ONLY)
