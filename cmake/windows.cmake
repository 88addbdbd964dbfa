# The Windows build: the same game cross-compiled with MinGW-w64 (scripts/windows.sh, with the
# toolchain file cmake/mingw-w64.cmake). SDL2, SDL2_ttf and OpenAL Soft come from the ports
# built from external/ (QUILLMOOR_WINDOWS_PORTS); zlib (static) from Debian's libz-mingw-w64-dev;
# the header-only libraries as in the web build (cmake/header_libraries.cmake).
find_package(SDL2 REQUIRED CONFIG)
find_package(OpenAL REQUIRED)
# zlib goes into the program: Wine prefers its own zlib1.dll to one beside the program, and
# the game's inflate then meets another version.
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

find_path(QM_SDL2_TTF_INCLUDE SDL_ttf.h PATH_SUFFIXES SDL2 REQUIRED)
find_library(QM_SDL2_TTF_LIBRARY NAMES SDL2_ttf REQUIRED)
add_library(SDL2_ttf::SDL2_ttf UNKNOWN IMPORTED)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES IMPORTED_LOCATION "${QM_SDL2_TTF_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${QM_SDL2_TTF_INCLUDE}" INTERFACE_LINK_LIBRARIES SDL2::SDL2)

include(cmake/header_libraries.cmake)

# Paths are UTF-8 in the game and wide strings at the system; std::filesystem does the rest.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

# quillmoor.exe is a windowed program with its icon, version and manifest (per-monitor DPI
# aware, UTF-8 as its code page); the runner and the checker stay console programs. The
# content sits in content/ beside the programs, with the DLLs they need.
function(quillmoor_windows_programs)
  set_target_properties(quillmoor PROPERTIES WIN32_EXECUTABLE ON)
  string(REPLACE "." "," QM_VERSION_COMMAS "${PROJECT_VERSION}")
  configure_file("${CMAKE_SOURCE_DIR}/dist/windows/quillmoor.rc.in" "${CMAKE_BINARY_DIR}/generated/quillmoor.rc" @ONLY)
  target_sources(quillmoor PRIVATE "${CMAKE_BINARY_DIR}/generated/quillmoor.rc")
  set_property(SOURCE "${CMAKE_BINARY_DIR}/generated/quillmoor.rc" APPEND PROPERTY OBJECT_DEPENDS
    "${CMAKE_SOURCE_DIR}/dist/windows/quillmoor.ico" "${CMAKE_SOURCE_DIR}/dist/windows/quillmoor.manifest")
  target_compile_definitions(quillmoor PRIVATE QUILLMOOR_INSTALLED_CONTENT="content")
  foreach(program quillmoor quillmoor-run quillmoor-check)
    target_link_libraries(${program} PRIVATE mingw32 SDL2::SDL2main)
  endforeach()

  install(TARGETS quillmoor quillmoor-run quillmoor-check RUNTIME DESTINATION .)
  include(cmake/content_files.cmake)
  install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION content ${QUILLMOOR_CONTENT_FILES})
  get_target_property(sdl2_dll SDL2::SDL2 IMPORTED_LOCATION_RELEASE)
  if(NOT sdl2_dll)
    get_target_property(sdl2_dll SDL2::SDL2 IMPORTED_LOCATION)
  endif()
  get_filename_component(ports_bin "${sdl2_dll}" DIRECTORY)
  install(FILES "${sdl2_dll}" "${ports_bin}/libSDL2_ttf.dll" "${ports_bin}/OpenAL32.dll"
    "/usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll"
    DESTINATION .)
  install(FILES "${CMAKE_SOURCE_DIR}/LICENSE" DESTINATION . RENAME LICENSE.txt)
  install(DIRECTORY "${CMAKE_SOURCE_DIR}/external/licences/" DESTINATION licences)
  install(FILES "${CMAKE_SOURCE_DIR}/dist/windows/README.txt" DESTINATION .)
endfunction()
