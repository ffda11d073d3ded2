# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(tavimor_mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${tavimor_mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${tavimor_mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${tavimor_mingw_prefix}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${tavimor_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained program: the C++ run time and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Release programs without their symbol tables.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
