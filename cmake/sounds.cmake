# The synthesiser, and the step that renders content/sounds with it. Of the engine it takes only the YAML reader and
# the quit that stops it, so that work on the game never renders the sounds again.
file(GLOB synth_sources CONFIGURE_DEPENDS src/tools/synth/*.cpp)
add_executable(driftdeck-synth ${synth_sources} src/engine/assets/content_node.cpp src/engine/core/quit.cpp)
target_include_directories(driftdeck-synth PRIVATE src)
target_link_libraries(driftdeck-synth PRIVATE PkgConfig::common yaml-cpp)
target_compile_options(driftdeck-synth PRIVATE -O2) # It runs in every kind of build.

file(GLOB sound_recipes CONFIGURE_DEPENDS content/sounds/*)
set(rendered_sounds ${CMAKE_BINARY_DIR}/generated/sounds)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sounds.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${rendered_sounds}
    COMMAND driftdeck-synth ${CMAKE_SOURCE_DIR}/content/sounds ${rendered_sounds}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/sounds.stamp
    DEPENDS driftdeck-synth ${sound_recipes}
    COMMENT "Rendering sounds")
add_custom_target(sounds DEPENDS ${CMAKE_BINARY_DIR}/sounds.stamp)
