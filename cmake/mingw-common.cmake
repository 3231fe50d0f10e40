# Shared part of the two MinGW-w64 toolchain files; ZELVIO_TRIPLET names the target.
set(CMAKE_C_COMPILER   ${ZELVIO_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELVIO_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${ZELVIO_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${ZELVIO_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Everything the module and its programs need from the compiler's runtime is linked
# in, so they depend on system DLLs only.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and tools run under Wine; the wrapper picks the Wine loader for the target.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
