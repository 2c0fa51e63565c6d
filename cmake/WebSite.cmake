# Run after the game is linked for the browser (cmake -P): puts the page, the manifest and the
# icons beside lumbrix.js/.wasm/.data and writes the service worker with the version of this
# build's files, a digest of them all, so that a new build gets a cache of its own.
#   -DWEB=<the web/ folder> -DOUT=<the build folder> -DNAME=<the program, lumbrix>
foreach(file index.html manifest.webmanifest icon-192.png icon-512.png)
  configure_file("${WEB}/${file}" "${OUT}/${file}" COPYONLY)
endforeach()
set(digests "")
foreach(file index.html manifest.webmanifest icon-192.png icon-512.png ${NAME}.js ${NAME}.wasm ${NAME}.data)
  file(SHA256 "${OUT}/${file}" digest)
  string(APPEND digests "${digest}\n")
endforeach()
file(READ "${WEB}/sw.js" worker)
string(SHA256 version "${digests}${worker}")
string(SUBSTRING "${version}" 0 16 version)
string(REPLACE "@LUMBRIX_SITE_VERSION@" "${version}" worker "${worker}")
file(WRITE "${OUT}/sw.js.new" "${worker}")
file(COPY_FILE "${OUT}/sw.js.new" "${OUT}/sw.js" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}/sw.js.new")
