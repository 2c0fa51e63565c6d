# The browser build (emcmake cmake --preset web, or tools/web/build.sh): the game's libraries
# come as static archives from tools/web/build-deps.sh, under LUMBRIX_WEB_DEPS. They are made
# into the imported targets that the desktop build gets from pkg-config and CMake packages, so
# src/ links them the same way. Only the game is built: no tests, benchmarks, editor or
# batch tool.
set(LUMBRIX_WEB_DEPS "" CACHE PATH "The install prefix of tools/web/build-deps.sh (found when empty)")
if(NOT LUMBRIX_WEB_DEPS)
  execute_process(COMMAND "${CMAKE_SOURCE_DIR}/tools/web/build-deps.sh" --print-prefix
                  OUTPUT_VARIABLE found_prefix OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(LUMBRIX_WEB_DEPS "${found_prefix}" CACHE PATH "" FORCE)
endif()
if(NOT EXISTS "${LUMBRIX_WEB_DEPS}/.complete")
  message(FATAL_ERROR "The web libraries are not built in ${LUMBRIX_WEB_DEPS}: run tools/web/build-deps.sh")
endif()

function(lumbrix_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(archive ${ARGN})
    list(APPEND archives "${LUMBRIX_WEB_DEPS}/lib/${archive}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${archives}"
    INTERFACE_INCLUDE_DIRECTORIES "${LUMBRIX_WEB_DEPS}/include;${LUMBRIX_WEB_DEPS}/include/SDL2")
endfunction()
lumbrix_web_library(PkgConfig::SDL2 libSDL2.a)
lumbrix_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a)
lumbrix_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a)
lumbrix_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
lumbrix_web_library(PkgConfig::UTF8PROC libutf8proc.a)
lumbrix_web_library(SQLite::SQLite3 libsqlite3.a)
lumbrix_web_library(pugixml::pugixml libpugixml.a)
# The page carries its own fonts (below); fontconfig has nothing to find in a browser.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)
set(LUMBRIX_LINK_LEVELS_TOOL_STATIC OFF)
set(LUMBRIX_BENCHMARKS OFF)
set(CMAKE_EXECUTABLE_SUFFIX ".js")
# The toolchain's C++ library lacks the floating from_chars (see the header).
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/FloatFromChars.h")

# The fonts the desktop takes from Debian's font packages, at the same paths inside the page's
# file system (platform/render/FontFiles finds them there without fontconfig).
set(LUMBRIX_WEB_FONTS
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
    /usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf)

# Makes <target> the web site in the build folder: <target>.js, .wasm and .data (the resources
# and fonts, preloaded), with the page, the manifest, the icons and the service worker of web/.
function(lumbrix_web_site target)
  set(web "${CMAKE_SOURCE_DIR}/web")
  # SHELL: keeps each flag with its value (CMake drops repeated options otherwise).
  set(package_args "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/share/lumbrix" "SHELL:--exclude-file *.md")
  # The word lists the daily puzzle's level follows, where an installed game keeps them
  # (share/lumbrix/word-lists, as cmake/Packaging.cmake installs them).
  foreach(lang ru en)
    foreach(list frequency common blocklist)
      list(APPEND package_args
           "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tools/levels/${list}_${lang}.txt@/share/lumbrix/word-lists/levels/${list}_${lang}.txt")
    endforeach()
    list(APPEND package_args
         "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tools/dictionaries/blocklist_${lang}.txt@/share/lumbrix/word-lists/dictionaries/blocklist_${lang}.txt")
  endforeach()
  foreach(list not_inflections_en irregular_forms_en not_derived_ru)
    list(APPEND package_args
         "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tools/levels/${list}.txt@/share/lumbrix/word-lists/levels/${list}.txt")
  endforeach()
  foreach(font ${LUMBRIX_WEB_FONTS})
    if(NOT EXISTS "${font}")
      message(FATAL_ERROR "${font} is missing (apt-get install fonts-dejavu-core fonts-comfortaa)")
    endif()
    list(APPEND package_args "SHELL:--preload-file ${font}@${font}")
  endforeach()
  # The site is the build folder itself.
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
  target_link_options(${target} PRIVATE
    ${package_args}
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=67108864"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_LumbrixPageHidden','_LumbrixPageShown','_LumbrixFindObjects','_LumbrixDeviceOrientation','_LumbrixAudioSources']"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['lumbrix_sdl_runtime']"
    --js-library "${web}/library.js"
    "SHELL:-s MIN_WEBGL_VERSION=1"
    "SHELL:-s MAX_WEBGL_VERSION=2"
    -lidbfs.js
    --pre-js "${web}/pre.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${web}/pre.js" "${web}/library.js")
  file(GLOB resource_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*" "${CMAKE_SOURCE_DIR}/resources/*/*"
       "${CMAKE_SOURCE_DIR}/resources/*/*/*" "${CMAKE_SOURCE_DIR}/resources/*/*/*/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${resource_files})
  # The site's static files, and the service worker stamped with a version of the build's
  # files (scripts/web-site.cmake), so that a new build replaces the cached one whole.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DWEB=${web} -DOUT=$<TARGET_FILE_DIR:${target}> -DNAME=${target}
            -DICON=${CMAKE_SOURCE_DIR}/desktop/lumbrix.svg -P "${CMAKE_SOURCE_DIR}/cmake/WebSite.cmake"
    VERBATIM)
endfunction()
