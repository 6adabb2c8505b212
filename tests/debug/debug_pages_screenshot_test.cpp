// Pictures of the game's debug pages and the scene browser in a real game, at the phone's size.
#include <cstdlib>
#include <filesystem>

#include "debug/colors/material_color_manager.h"
#include "debug/menu/debug_menu_support.h"
#include "engine/render/display/display.h"
#include "support/game_fixture.h"

namespace {

/// Where the pictures go: DRIFTDECK_SCREENSHOTS, or the test's own folder.
std::filesystem::path ShotFolder() {
    const char* asked = std::getenv("DRIFTDECK_SCREENSHOTS");
    return asked ? std::filesystem::path(asked) : test::DataFolder();
}

TEST(DebugPagesPictures, EveryGamePageTheBrowserAndAColourLayerAreDrawn) {
    engine::Display display;
    test::Game game;
    test::MenuUser user(game);
    game.Run(3);
    const auto shoot = [&](const std::string& name) {
        // Two steps let the tap before it reach the screen, so the picture shows the new page and
        // not the one just left.
        game.Step(2);
        engine::Picture picture = display.Capture();
        EXPECT_TRUE(picture.SavePng((ShotFolder() / ("debug_" + name + ".png")).string())) << name;
        return picture;
    };
    user.Open();
    const engine::Picture main = shoot("main_game");
    for (const char* page : {"Coins", "Resources", "Colors", "Zombies", "Joystick", "Levels"}) {
        ASSERT_TRUE(user.Tap(page));
        // A page that did not open or draw would give the same pixels as the main page, so a
        // difference is enough here without a reference picture.
        EXPECT_NE(shoot(page).pixels, main.pixels) << page;
        // Returns to the main page, where the next name in the list is found.
        ASSERT_TRUE(user.Tap("..."));
    }

    ASSERT_TRUE(user.Tap("SCENE HIERARCHY"));
    shoot("hierarchy_roots");
    ASSERT_TRUE(user.Tap("GameManager"));
    shoot("hierarchy_object");
    ASSERT_TRUE(user.Tap("# GameManager"));
    shoot("component");
    ASSERT_TRUE(user.Tap("_biomeParams"));
    ASSERT_TRUE(user.Tap("Element 2"));
    shoot("component_element");
    // The menu has to go first, or it would be in the picture of the colour layer.
    test::MenuUser::Manager().ExitAllMenus();

    MaterialColorManager::ShowPlayerColorChanger();
    // Longer than the layer's fade of one second, so it is shot at full strength.
    game.Run(1.2f);
    shoot("color_layer");
}

}  // namespace
