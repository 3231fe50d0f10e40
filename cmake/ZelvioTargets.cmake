# Compile settings every target of the project shares.

add_library(zelvio_settings INTERFACE)
target_compile_definitions(zelvio_settings INTERFACE
  UNICODE _UNICODE NOMINMAX STRICT
  _WIN32_WINNT=0x0601 WINVER=0x0601 _WIN32_IE=0x0800)
target_include_directories(zelvio_settings INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(zelvio_settings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -fno-strict-aliasing>
  $<$<AND:$<COMPILE_LANGUAGE:CXX>,$<BOOL:${ZELVIO_WERROR}>>:-Werror>)

# zelvio_library(name SOURCES...): one static library of the module's layers.
function(zelvio_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC zelvio_settings)
endfunction()

# zelvio_program(name [WINDOWS] SOURCES...): a Windows program built with the module.
function(zelvio_program name)
  cmake_parse_arguments(P "WINDOWS" "" "" ${ARGN})
  add_executable(${name} ${P_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE zelvio_settings)
  target_link_options(${name} PRIVATE -municode)
  if(P_WINDOWS)
    target_link_options(${name} PRIVATE -mwindows)
  endif()
endfunction()
