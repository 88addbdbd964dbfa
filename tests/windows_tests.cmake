# The test program of the Windows build, run under Wine by tests/windows/wine_tests.sh. GoogleTest
# is compiled from Debian's sources (the googletest package). The tests run from the source tree
# as on Linux (Wine's drive Z: is the Linux root). Left out, each for its reason:
#   audio/openal_audio_test.cpp      starts OpenAL Soft in a child process (fork) with its own
#                                    configuration file; Windows has no fork
#   hostile/*                        the hostile-input tests stand on POSIX: child processes,
#                                    resource limits, FIFOs, devices and permissions
#   input/sdl_gamepads_test.cpp      attaches virtual pads with SDL_JoystickAttachVirtualEx, which
#                                    came with SDL 2.24; the Windows build's SDL is 2.0.20
#   content/content_names_test.cpp   builds its content folders from symbolic links, which a
#                                    Windows user may not make, and reads /dev/zero
set(QM_GTEST_SOURCES /usr/src/googletest)
if(NOT EXISTS "${QM_GTEST_SOURCES}/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest's sources are missing: scripts/deps.sh test installs googletest")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory("${QM_GTEST_SOURCES}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS *.cpp)
list(FILTER TEST_SOURCES EXCLUDE REGEX "/tests/(audio/openal_audio_test|hostile/[^/]*|input/sdl_gamepads_test|content/content_names_test)\\.cpp$")
add_executable(quillmoor_tests ${TEST_SOURCES})
target_link_libraries(quillmoor_tests PRIVATE qm_runner gtest gtest_main)
target_include_directories(quillmoor_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(quillmoor_tests PRIVATE QUILLMOOR_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
target_precompile_headers(quillmoor_tests PRIVATE
  <gtest/gtest.h> <algorithm> <cmath> <filesystem> <fstream> <functional> <map> <memory> <string>
  <vector> ${CMAKE_SOURCE_DIR}/src/engine/engine.hpp)
# The test code only drives the game (built in Release): unoptimised, it compiles in a fraction
# of the time and finds just as much.
target_compile_options(quillmoor_tests PRIVATE -O0 -Wno-stringop-overflow)
