# Installing Lumbrix like a desktop program, and its Debian package.
#   cmake --install build-release --prefix /usr/local
#   cmake --workflow --preset deb    (build-release/package/lumbrix_<version>_<arch>.deb)
# The installed layout is fixed: a program in <prefix>/bin finds its resources in
# <prefix>/share/lumbrix (FindResourcesDir), so bin and share are not configurable here.

# Every program of apps/ is installed, and lumbrix_programs builds them all (a package needs
# each of them built; tests and benchmarks are not part of it).
add_custom_target(lumbrix_programs)
# So `make install` and cpack install what is built instead of building every test first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
get_property(apps_targets DIRECTORY "${CMAKE_SOURCE_DIR}/apps" PROPERTY BUILDSYSTEM_TARGETS)
foreach(target ${apps_targets})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    install(TARGETS ${target} RUNTIME DESTINATION bin)
    add_dependencies(lumbrix_programs ${target})
  endif()
endforeach()

install(DIRECTORY "${CMAKE_SOURCE_DIR}/resources/" DESTINATION share/lumbrix)
# The word lists lumbrix-levels reads by default (kInstalledWordListsFolder in
# src/editor/builder/LevelGeneratorCommands.h), in the layout of the repository's tools folder.
set(word_lists "${CMAKE_SOURCE_DIR}/tools/levels/not_inflections_en.txt"
               "${CMAKE_SOURCE_DIR}/tools/levels/irregular_forms_en.txt"
               "${CMAKE_SOURCE_DIR}/tools/levels/not_derived_ru.txt")
foreach(lang ru en)
  foreach(list frequency common blocklist)
    list(APPEND word_lists "${CMAKE_SOURCE_DIR}/tools/levels/${list}_${lang}.txt")
  endforeach()
endforeach()
install(FILES ${word_lists} DESTINATION share/lumbrix/word-lists/levels)
install(FILES "${CMAKE_SOURCE_DIR}/tools/dictionaries/blocklist_ru.txt" "${CMAKE_SOURCE_DIR}/tools/dictionaries/blocklist_en.txt"
        DESTINATION share/lumbrix/word-lists/dictionaries)
install(FILES "${CMAKE_SOURCE_DIR}/desktop/lumbrix.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_SOURCE_DIR}/desktop/lumbrix.svg" DESTINATION share/icons/hicolor/scalable/apps)
install(FILES "${CMAKE_SOURCE_DIR}/desktop/com.orvelcraft.Lumbrix.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${CMAKE_SOURCE_DIR}/README.md" "${CMAKE_SOURCE_DIR}/desktop/copyright" DESTINATION share/doc/lumbrix)

set(LUMBRIX_PACKAGE_MAINTAINER "Orvelcraft" CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumbrix)
set(CPACK_PACKAGE_VENDOR Orvelcraft)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word crossword puzzle: spell words from a ring of letters")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Drag over a ring of letters to spell words: words of the level's crossword open in the grid, other "
  "dictionary words are bonus words that earn coins, and coins buy hints. Russian and English. Includes "
  "the level designer's tools: lumbrix-editor, the crossword editor that builds every strict crossword of "
  "chosen words, and lumbrix-levels, the batch tool that generates and checks levels.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUMBRIX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries come from dpkg-shlibdeps (the exact packages and versions the programs link);
# the fonts (DejaVu for body text, Comfortaa for titles and buttons) are found at run time, so
# they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-comfortaa")
include(CPack)
