// Pictures of the debug menu's pages in a real game, at the phone's size.
#include <cstdlib>
#include <filesystem>

#include "debug/menu/debug_menu_support.h"
#include "engine/render/display/display.h"
#include "support/game_fixture.h"

namespace {

/// Where the pictures go: DRIFTDECK_SCREENSHOTS, or the test's own folder.
std::filesystem::path ShotFolder() {
    // getenv gives null when the variable is unset, which picks the test's folder. A variable set
    // to nothing still counts as set and makes a relative path, so the pictures land in the
    // working directory.
    const char* asked = std::getenv("DRIFTDECK_SCREENSHOTS");
    return asked ? std::filesystem::path(asked) : test::DataFolder();
}

TEST(DebugMenuPictures, EveryBuiltInPageIsDrawnOverTheGame) {
    engine::Display display;
    test::Game game;
    test::MenuUser user(game);
    // Taken before the menu opens, since shoot compares every later picture with it: equal pixels
    // would mean that the page was not drawn.
    const engine::Picture before = display.Capture();
    user.Open();
    game.Step(2);

    const auto shoot = [&](const std::string& name) {
        game.Step(2);
        const engine::Picture picture = display.Capture();
        EXPECT_NE(picture.pixels, before.pixels) << name;
        EXPECT_TRUE(picture.SavePng((ShotFolder() / ("debug_" + name + ".png")).string()));
    };
    shoot("main");
    for (const char* page : {"SYSTEM INFO", "BUILD INFO", "SCENE LOADER", "ASSET REPORT"}) {
        ASSERT_TRUE(user.Tap(page));
        if (std::string_view(page) == "ASSET REPORT") {
            ASSERT_TRUE(user.Tap("Show asset report"));
        }
        shoot(page);
        if (std::string_view(page) == "SYSTEM INFO") {
            for (const char* subPage : {"QUALITY", "DEVICE ANALYSER"}) {
                ASSERT_TRUE(user.Tap(subPage));
                shoot(subPage);
                ASSERT_TRUE(user.Tap("..."));
            }
        }
        // The back button leads to the main page again. Without it the next label would not be
        // found, because Tap searches the page on view and no other.
        ASSERT_TRUE(user.Tap("..."));
    }
}

}  // namespace
