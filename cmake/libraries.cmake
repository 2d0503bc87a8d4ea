# The libraries we build on. packages.txt names the Debian packages that provide them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GTest REQUIRED)
pkg_check_modules(ENGINE_LIBRARIES REQUIRED IMPORTED_TARGET pugixml freetype2 libutf8proc libcurl stb tomlplusplus)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer)
pkg_check_modules(TEST_LIBRARIES REQUIRED IMPORTED_TARGET cpp-httplib libcrypto)
