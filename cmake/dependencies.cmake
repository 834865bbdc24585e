# Libraries from Debian's packages (scripts/setup.sh installs them), gathered in one interface target.

# The level part needs the C++ library's threads (the level build's worker pool) and glm.
find_package(Threads REQUIRED)
# glm is header-only (boramoe_glm). A cross build takes the host's headers through a folder that
# holds only them, so no other host header can stand in for the target's.
if(BORAMOE_LEVELS_ONLY)
  find_path(BORAMOE_GLM_INCLUDE glm/vec3.hpp NO_CMAKE_FIND_ROOT_PATH)
  if(NOT BORAMOE_GLM_INCLUDE)
    message(FATAL_ERROR "glm's headers not found (Debian: libglm-dev); set BORAMOE_GLM_INCLUDE")
  endif()
  set(_glm_only ${CMAKE_BINARY_DIR}/glm-include)
  file(MAKE_DIRECTORY ${_glm_only})
  file(CREATE_LINK ${BORAMOE_GLM_INCLUDE}/glm ${_glm_only}/glm SYMBOLIC)
  add_library(boramoe_glm INTERFACE)
  target_include_directories(boramoe_glm SYSTEM INTERFACE ${_glm_only})
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Freetype REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS EGL)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)

add_library(boramoe_deps INTERFACE)
target_link_libraries(boramoe_deps INTERFACE
  SDL2::SDL2 SDL2_mixer::SDL2_mixer glm::glm nlohmann_json::nlohmann_json Freetype::Freetype
  OpenGL::EGL PkgConfig::EPOXY PkgConfig::ENET PkgConfig::STB PkgConfig::SODIUM Threads::Threads)
# Third-party headers are not ours to keep warning-free.
get_target_property(_stb_inc PkgConfig::STB INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(boramoe_deps SYSTEM INTERFACE ${_stb_inc})
add_library(boramoe_glm INTERFACE)
target_link_libraries(boramoe_glm INTERFACE glm::glm)
