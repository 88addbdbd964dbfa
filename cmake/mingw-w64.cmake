# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (scripts/windows.sh uses it). The
# POSIX thread model's compilers: OpenAL Soft needs std::mutex, which the win32 model's C++
# library lacks. The GCC and C++ runtimes are linked in statically, so that a program needs no
# DLL of the compiler but the thread library's.
# QUILLMOOR_WINDOWS_PORTS names the folder the ported libraries are installed in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QM_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QM_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QM_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QM_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${QM_MINGW})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLMOOR_WINDOWS_PORTS)
if(QUILLMOOR_WINDOWS_PORTS)
  list(PREPEND CMAKE_FIND_ROOT_PATH "${QUILLMOOR_WINDOWS_PORTS}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
# Tests and tools run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
