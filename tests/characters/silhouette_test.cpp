// Whatever stands between the camera and the player must not lose it: its silhouette shows through, in the frame that
// the real renderer draws. So do the zombies that it fights, and the helpers who fight beside it.
#include <cstdlib>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "engine/render/mesh_renderer.h"
#include "raft/raft_test_helpers.h"
#include "support/stage.h"

namespace test {
namespace {

using engine::Vec3;

/// Where the pictures go: DRIFTDECK_SCREENSHOTS, or the test's own folder.
std::filesystem::path ShotFolder() {
    const char* asked = std::getenv("DRIFTDECK_SCREENSHOTS");
    return asked ? std::filesystem::path(asked) : DataFolder();
}

/// The pixels that a character's box at rest covers on the screen.
struct ScreenBox {
    glm::ivec2 low, high;

    int Area() const { return (high.x - low.x) * (high.y - low.y); }
};

ScreenBox OnScreen(const CharacterBase& character) {
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Bounds box = character._pRender()->WorldBounds();
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const glm::vec2 point(camera.WorldToScreen(box.center + sign * box.extents));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {glm::ivec2(glm::floor(low)), glm::ivec2(glm::ceil(high))};
}

/// How many pixels in the box are far bluer than they are in the other picture. The player's silhouette is its own
/// bright blue; nothing that it hides in these places is so blue.
int BluerPixels(const engine::Picture& picture, const engine::Picture& without, ScreenBox box) {
    constexpr int MUCH_BLUER = 60;
    const auto blueness = [](glm::u8vec4 pixel) { return int(pixel.b) - int(pixel.r); };
    int count = 0;
    for (int y = std::max(box.low.y, 0); y < std::min(box.high.y, picture.size.y); ++y) {
        for (int x = std::max(box.low.x, 0); x < std::min(box.high.x, picture.size.x); ++x) {
            count += blueness(picture.At(x, y)) - blueness(without.At(x, y)) > MUCH_BLUER;
        }
    }
    return count;
}

bool HasSilhouette(const CharacterBase& character) {
    return character._pRender().As<engine::MeshRenderer>()->Silhouette().a > 0;
}

/// Something that hides the player from the camera, and where the player stands behind it.
struct Hiding {
    const char* name;
    PreparedSave save;
    void (*build)();
    Vec3 place;
};

void PrintTo(const Hiding& hiding, std::ostream* stream) {
    *stream << hiding.name;
}

const Hiding HIDINGS[] = {
    {"JetEngine", {.raft = 5}, [] { BuildBlueprint("C2", SpawnType::Movement, TileType::JetEngine); }, {0, 0, -3.2f}},
    {"Claw", {.raft = 1}, [] { TileWithId("1_CLAW").Unlock(true); }, {5.6f, 0, 3}},
    {"Parasol", {.atHome = true}, [] {}, {-8.4f, 0, -21.25f}},
    {"Palm", {.atHome = true}, [] {}, {-4.8f, 0, -22.25f}},
};

class Silhouette : public testing::TestWithParam<Hiding> {};

TEST_P(Silhouette, ThePlayerHiddenBehindItShowsThrough) {
    const Hiding& hiding = GetParam();
    engine::Display display;
    Game game(hiding.save);
    game.RunUntilInControl();
    hiding.build();
    game.Run(1);
    game.PlacePlayer(hiding.place);
    game.Run(1.5f);  // for the camera to follow

    Player& player = Stage::ThePlayer();
    const ScreenBox box = OnScreen(player);
    const engine::Picture shown = display.Capture();
    player.ToggleSilhouette(false);
    const engine::Picture hidden = display.Capture();
    const std::string shot = (ShotFolder() / fmt::format("silhouette_{}", hiding.name)).string();
    EXPECT_TRUE(shown.SavePng(shot + ".png"));
    EXPECT_TRUE(hidden.SavePng(shot + "_without.png"));

    // Where the player is hidden, which in each place is a good part of it.
    EXPECT_GT(BluerPixels(shown, hidden, box), box.Area() / 4);
}

INSTANTIATE_TEST_SUITE_P(Behind, Silhouette, testing::ValuesIn(HIDINGS),
                         [](const auto& info) { return std::string(info.param.name); });

/// A station built at the middle of raft 5, and the nearest the player can stand behind it, in the raft's frame.
struct Station {
    const char* name;
    SpawnType kind;
    TileType type;
    Vec3 behind;
};

void PrintTo(const Station& station, std::ostream* stream) {
    *stream << station.name;
}

const Station STATIONS[] = {
    {"Armory", SpawnType::Defence, TileType::Armory, {-1.5f, 0, -3.5f}},
    {"JetEngine", SpawnType::Movement, TileType::JetEngine, {-0.5f, 0, -3.5f}},
    {"TreeFarm", SpawnType::Collection, TileType::Tree, {0.5f, 0, -5.25f}},
    {"Claw", SpawnType::Collection, TileType::Claw, {0.5f, 0, -3.5f}},
};

/// The player's pixels that a station hides, and how many of them show the silhouette.
struct Hidden {
    int player = 0;
    int hidden = 0;
    int silhouetted = 0;
};

void ShowRenderers(const engine::Transform& root, bool isShown) {
    for (const auto& renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) renderer->SetEnabled(isShown);
}

void CastShadows(const engine::Transform& root, bool casts) {
    for (const auto& renderer : root.GetComponentsInChildren<engine::MeshRenderer>()) renderer->SetCastsShadow(casts);
}

/// Tells the player's pixels apart by drawing the frame with and without the player, and with and without the station.
Hidden MeasureHidden(engine::Display& display, const engine::Transform& station) {
    Player& player = Stage::ThePlayer();
    const engine::Transform& body = player.GetTransform();
    CastShadows(body, false);
    const engine::Picture silhouetted = display.Capture();
    player.ToggleSilhouette(false);
    const engine::Picture plain = display.Capture();
    ShowRenderers(body, false);
    const engine::Picture withoutPlayer = display.Capture();
    ShowRenderers(station, false);
    const engine::Picture neither = display.Capture();
    ShowRenderers(body, true);
    const engine::Picture withoutStation = display.Capture();
    ShowRenderers(station, true);
    player.ToggleSilhouette(true);
    CastShadows(body, true);

    const auto differ = [](const engine::Picture& one, const engine::Picture& other, int x, int y) {
        const glm::ivec4 change = glm::abs(glm::ivec4(one.At(x, y)) - glm::ivec4(other.At(x, y)));
        return change.r + change.g + change.b > 24;
    };
    // Within the player's box, since whatever else moves between two pictures differs too.
    const ScreenBox box = OnScreen(player);
    Hidden measured;
    for (int y = std::max(box.low.y, 0); y < std::min(box.high.y, plain.size.y); ++y) {
        for (int x = std::max(box.low.x, 0); x < std::min(box.high.x, plain.size.x); ++x) {
            if (!differ(withoutStation, neither, x, y)) continue;
            ++measured.player;
            if (differ(plain, withoutPlayer, x, y)) continue;
            ++measured.hidden;
            measured.silhouetted += differ(silhouetted, plain, x, y);
        }
    }
    return measured;
}

class StationSilhouette : public testing::TestWithParam<Station> {};

TEST_P(StationSilhouette, ShowsOverAllThatTheStationHidesOfThePlayerStandingBehindIt) {
    const Station& station = GetParam();
    engine::Display display;
    Game game({.raft = 5});
    game.RunUntilInControl();
    const Tile& tile = BuildBlueprint("C2", station.kind, station.type);
    game.Run(1);
    for (const glm::ivec2& size : {glm::ivec2(540, 960), glm::ivec2(540, 1260), glm::ivec2(900, 700)}) {
        engine::screen::SetSize(size);
        game.PlacePlayer(station.behind);
        game.Run(2.5f);  // for the camera to follow
        const Hidden measured = MeasureHidden(display, tile.GetTransform());
        const std::string where = fmt::format("{}x{}: {} of the player's {} pixels hidden, {} of them silhouetted",
                                              size.x, size.y, measured.hidden, measured.player, measured.silhouetted);
        EXPECT_GT(measured.hidden * 2, measured.player) << where;
        EXPECT_GE(measured.silhouetted * 10, measured.hidden * 9) << where;
        const std::string shot = fmt::format("silhouette_behind_{}_{}x{}.png", station.name, size.x, size.y);
        EXPECT_TRUE(display.Capture().SavePng((ShotFolder() / shot).string()));
    }
    engine::screen::SetSize(engine::screen::DEFAULT_SIZE);
}

INSTANTIATE_TEST_SUITE_P(Each, StationSilhouette, testing::ValuesIn(STATIONS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FightSilhouettes, ShowTheZombieAfterThePlayerAndTheHelperFightingItUntilItDies) {
    Stage game({.helpers = 1});
    Player& player = Stage::ThePlayer();
    Helper& helper = Stage::TheHelper();
    // Each goes for the nearest survivor whom no other zombie is after.
    Zombie& theOneAfterThePlayer = Stage::PutZombieAboard(Stage::OnRaft(player) + Vec3(1.5f, 0, 0));
    Zombie& theOneAfterTheHelper = Stage::PutZombieAboard(Stage::OnRaft(helper) + Vec3(1.5f, 0, 0));
    game.Run(0.2f);
    ASSERT_EQ(theOneAfterThePlayer._pEnemy(), &player);
    ASSERT_EQ(theOneAfterTheHelper._pEnemy(), &helper);
    EXPECT_TRUE(HasSilhouette(player));
    EXPECT_TRUE(HasSilhouette(theOneAfterThePlayer));
    EXPECT_FALSE(HasSilhouette(theOneAfterTheHelper));
    EXPECT_FALSE(HasSilhouette(helper));

    helper.SetEnemy(&theOneAfterThePlayer);
    game.Step();
    EXPECT_TRUE(HasSilhouette(helper));

    theOneAfterThePlayer.TakeDamage(theOneAfterThePlayer._pHealth(), &player);
    game.Step();
    EXPECT_FALSE(HasSilhouette(theOneAfterThePlayer));
    EXPECT_FALSE(HasSilhouette(helper));
    EXPECT_TRUE(HasSilhouette(player));
}

}  // namespace
}  // namespace test
