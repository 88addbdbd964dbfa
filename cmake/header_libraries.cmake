# The header-only libraries of a cross build (web, Windows), from the Debian packages
# nlohmann-json3-dev and libstb-dev: a folder of links to their headers, since the system's
# /usr/include cannot be put on a cross compiler's include path whole, and stb's
# implementations (which the Linux build takes from Debian's libstb.a) compiled from the same
# headers. They stand in under the names the Linux build finds them by.
set(QM_HOST_INCLUDE "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${QM_HOST_INCLUDE}")
foreach(dir nlohmann stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps.sh")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${QM_HOST_INCLUDE}/${dir}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QM_HOST_INCLUDE}")

add_library(qm_stb STATIC src/platform/web/stb_implementations.c)
target_include_directories(qm_stb PUBLIC "${QM_HOST_INCLUDE}" "${QM_HOST_INCLUDE}/stb")
add_library(PkgConfig::STB ALIAS qm_stb)
