# Libraries from Debian's packages (scripts/setup.sh installs them), gathered in one interface target.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Freetype REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS EGL)
find_package(Threads REQUIRED)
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
