# GoogleTest from Debian's sources, cross-built with the project's toolchain, and
# the helper that registers a test program with CTest (each runs under Wine).

set(ZELVIO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${ZELVIO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# zelvio_test(name [TIMEOUT s] [LABELS l...] [PLAYER] [DESKTOP] SOURCES... [LIBS libs...])
# PLAYER marks tests that need the real player (ZELVIO_X64_NO_PLAYER=1 leaves them
# out of the 64-bit run).
# DESKTOP marks tests whose windows must not be covered by another test's: they
# read what lies under the pointer or on the screen, so they run one at a time.
# Tests of the skin toolkit's libraries and the views are such tests by default.
function(zelvio_test name)
  cmake_parse_arguments(T "PLAYER;DESKTOP" "TIMEOUT" "LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE zelvio_settings ${T_LIBS} zelvio_framework GTest::gmock GTest::gtest)
  target_link_options(${name} PRIVATE -municode)
  target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(labels ${T_LABELS})
  if(T_PLAYER)
    list(APPEND labels player)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${labels}")
  set(window_libs ${T_LIBS})
  list(FILTER window_libs INCLUDE REGEX "^zelvio_(skin_.*|views)$")
  if(T_DESKTOP OR window_libs)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
  endif()
endfunction()
