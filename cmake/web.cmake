# The web build: the same game compiled with Emscripten (emcmake cmake; scripts/web.sh does it).
# Emscripten brings SDL2, SDL2_ttf and OpenAL itself; the header-only libraries and stb's
# implementations come from the Debian packages as in every cross build
# (cmake/header_libraries.cmake).

# The ports are built into the cache before CMake runs (scripts/web.sh, embuilder); sources
# see their headers there, and only the link names them: an em++ that names a port takes the
# cache's lock, so compiles that did so would run one after the other.
set(QM_WEB_PORTS -sUSE_SDL=2 -sUSE_SDL_TTF=2)
if(NOT EXISTS "${EMSCRIPTEN_SYSROOT}/include/SDL2/SDL_ttf.h")
  message(FATAL_ERROR "the SDL2 ports are not in the Emscripten cache: build with scripts/web.sh")
endif()
# C++ exceptions carry content errors to the page's message.
add_compile_options(-fexceptions)
# clang knows no -Wshadow=local; Emscripten's inline JavaScript names its arguments $0, $1.
list(APPEND QUILLMOOR_WARNINGS -Wno-unknown-warning-option -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)

include(cmake/header_libraries.cmake)

foreach(port SDL2::SDL2 SDL2_ttf::SDL2_ttf)
  add_library(${port} INTERFACE IMPORTED)
  set_target_properties(${port} PROPERTIES INTERFACE_LINK_OPTIONS "${QM_WEB_PORTS}"
    INTERFACE_INCLUDE_DIRECTORIES "${EMSCRIPTEN_SYSROOT}/include/SDL2")
endforeach()
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES openal)

# quillmoor.html, .js and .wasm, and quillmoor.data with quillmoor-more.data: the content the
# game reads (the install's list, without the art and sound sources), copied to web-content/ and
# packed into two files that the page downloads and unpacks at /content
# (tools/web/pack_content.py).
function(quillmoor_web_game)
  set(web "${CMAKE_SOURCE_DIR}/src/platform/web")
  set(staged "${CMAKE_BINARY_DIR}/web-content")
  # Most of a compile is the standard headers: precompiled, the libraries build in half the time.
  foreach(target qm_engine qm_game qm_platform)
    target_precompile_headers(${target} PRIVATE <algorithm> <array> <cmath> <cstdint> <functional>
      <map> <memory> <optional> <string> <string_view> <unordered_map> <vector>)
  endforeach()
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  # What the intro needs comes first (its map with what it draws, its sounds); the other rooms'
  # maps, their backdrops and the other sounds come in quillmoor-more.data, downloaded while
  # the intro plays.
  set(data "${CMAKE_BINARY_DIR}/quillmoor.data")
  set(more "${CMAKE_BINARY_DIR}/quillmoor-more.data")
  add_custom_command(OUTPUT "${data}" "${more}"
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${CMAKE_SOURCE_DIR}/content" "-DDEST=${staged}"
            -P "${CMAKE_SOURCE_DIR}/cmake/copy_content.cmake"
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/web/pack_content.py" "${staged}" "${data}" "${more}"
            --later "rooms/*.tmj" "backgrounds/*" "sounds/*" --first "sounds/intro_*" --first-room "rooms/intro.tmj"
            --drop-fine
    DEPENDS ${content_files} "${CMAKE_SOURCE_DIR}/tools/web/pack_content.py"
            "${CMAKE_SOURCE_DIR}/cmake/copy_content.cmake" "${CMAKE_SOURCE_DIR}/cmake/content_files.cmake"
    COMMENT "Packing the content into quillmoor.data")
  add_custom_target(quillmoor_data DEPENDS "${data}" "${more}")
  add_executable(quillmoor src/main_web.cpp)
  add_dependencies(quillmoor quillmoor_data)
  set_target_properties(quillmoor PROPERTIES SUFFIX ".html")
  target_link_libraries(quillmoor PRIVATE qm_platform qm_game)
  target_compile_options(quillmoor PRIVATE ${QUILLMOOR_WARNINGS})
  target_link_options(quillmoor PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    -sENVIRONMENT=web
    -sMINIFY_HTML=0
    -sFORCE_FILESYSTEM=1
    -sEXPORTED_FUNCTIONS=_main,_quillmoor_begin,_quillmoor_state
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "--shell-file=${web}/shell.html"
    "--pre-js=${web}/page.js")
  set_property(TARGET quillmoor APPEND PROPERTY LINK_DEPENDS "${web}/shell.html" "${web}/page.js")
endfunction()
