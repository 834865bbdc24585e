# Helpers that turn a folder of sources into a target, so adding a file never means editing CMake.

# boramoe_level_library(name SOURCES ... DEPS ...): sources of the level part as the static library
# boramoe_<name>. They need only the C++ library and glm, and the folder's own library leaves them out.
function(boramoe_level_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(boramoe_${name} STATIC ${ARG_SOURCES})
  target_compile_options(boramoe_${name} PRIVATE ${BORAMOE_WARNINGS})
  target_include_directories(boramoe_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(boramoe_${name} PUBLIC ${ARG_DEPS} boramoe_glm)
  set_property(GLOBAL APPEND PROPERTY BORAMOE_LEVEL_SOURCES ${ARG_SOURCES})
endfunction()

# boramoe_library(name DEPS ...): src/<name>/**/*.cpp as the static library boramoe_<name>, less the
# files a level library already holds.
function(boramoe_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  get_property(_level GLOBAL PROPERTY BORAMOE_LEVEL_SOURCES)
  if(_srcs AND _level)
    list(REMOVE_ITEM _srcs ${_level})
  endif()
  if(_srcs)
    add_library(boramoe_${name} STATIC ${_srcs})
    target_compile_options(boramoe_${name} PRIVATE ${BORAMOE_WARNINGS})
    target_include_directories(boramoe_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(boramoe_${name} PUBLIC ${ARG_DEPS})
    # Where shaders/ and assets/ live when no BORAMOE_ROOT is set at run time.
    target_compile_definitions(boramoe_${name} PUBLIC BORAMOE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  else()
    add_library(boramoe_${name} INTERFACE)
    target_include_directories(boramoe_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(boramoe_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# boramoe_test_suite(name LIBS ...): tests/<name>/*.cpp as the GoogleTest executable test_<name>.
function(boramoe_test_suite name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(test_${name} ${_srcs})
  target_compile_options(test_${name} PRIVATE ${BORAMOE_WARNINGS})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  # Every test runs headless, silent, and with a data folder of the build's own.
  set(_env "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;BORAMOE_DATA_DIR=${CMAKE_BINARY_DIR}/test-data;BORAMOE_ROOT=${PROJECT_SOURCE_DIR}")
  set(_timeout 300)
  if(BORAMOE_SAN)
    # Mesa's driver keeps a few bytes to the end; tests/lsan.supp names only Mesa's libraries.
    list(APPEND _env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
    set(_timeout 900)  # unoptimised and instrumented, the longest whole-level tests run for minutes
  endif()
  # The label (suite_core, suite_ui...) lets a build that made only some suites run just those.
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "${_env}" TIMEOUT ${_timeout} LABELS suite_${name})
endfunction()
