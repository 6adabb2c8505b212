find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# What any source file may use. glm, nlohmann-json and Boost.Describe are headers on the default path.
pkg_check_modules(common REQUIRED IMPORTED_TARGET fmt libmd)

# What only the engine layer may use.
pkg_check_modules(platform REQUIRED IMPORTED_TARGET
    sdl2 x11 glesv2 egl bullet openal freetype2 imgui stb sqlite3 yaml-cpp libcurl)
find_library(RECAST Recast REQUIRED)
find_library(DETOUR Detour REQUIRED)
add_library(platform_libraries INTERFACE)
target_link_libraries(platform_libraries INTERFACE PkgConfig::platform ${RECAST} ${DETOUR} Threads::Threads)
