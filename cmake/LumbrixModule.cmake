# One static library per source folder of src/: every .cpp under the listed folders is part
# of it. A library sees the headers of its own folders and of the libraries it links (through
# a folder of links in the build tree), never all of src/: an include of a folder that the
# library does not depend on fails to compile.
# lumbrix_module(<name> DIRS <folder of src>... [DEPS <targets>...])
function(lumbrix_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(include_root "${CMAKE_BINARY_DIR}/include/${name}")
  set(sources)
  foreach(dir ${ARG_DIRS})
    get_filename_component(parent "${include_root}/${dir}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${dir}" "${include_root}/${dir}" SYMBOLIC)
    file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${dir_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${include_root}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE LUMBRIX_RESOURCES_DIR="${LUMBRIX_RESOURCES_DIR}"
                                             LUMBRIX_VERSION="${PROJECT_VERSION}")
endfunction()

# One test program per test folder, each test registered with CTest.
# lumbrix_tests(<name> DIR <folder> DEPS <targets>...)
function(lumbrix_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} lumbrix_testsupport GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE LUMBRIX_RESOURCES_DIR="${LUMBRIX_RESOURCES_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
endfunction()
