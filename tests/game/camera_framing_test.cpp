// What the player's camera shows of the raft, in each shape of window.
#include <cstdlib>

#include "characters/character_base.h"
#include "engine/render/camera.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "raft/tiles/tile.h"
#include "support/game_fixture.h"

namespace test {
namespace {

using engine::Vec3;

// A tile is 7 units across, so in its own frame its corners lie 3.5 either way from the middle.
constexpr float TILE_HALF_WIDTH = 3.5f;

/// The raft's tiles, across and along, in the raft's frame.
engine::Bounds TileCentres() {
    const engine::Transform& raft = GameManager::_pRaft()->GetTransform();
    // The box starts with no size at the first tile's centre, because starting from the raft's
    // origin would count that point as a tile too. The list must hold at least one tile for
    // front() to be valid.
    engine::Bounds box{raft.InverseTransformPoint(GameManager::_pTiles().front()->GetTransform().Position()), Vec3(0)};
    for (const engine::Ref<Tile>& tile : GameManager::_pTiles()) {
        box.Encapsulate(raft.InverseTransformPoint(tile->GetTransform().Position()));
    }
    return box;
}

/// How far the tiles' outer corners reach past the screen's sides, in pixels: 0 when every tile is whole across.
float CutOffAcross() {
    const engine::Camera& camera = *GameManager::_pMainCamera();
    float worst = 0;
    for (const engine::Ref<Tile>& tile : GameManager::_pTiles()) {
        for (const float x : {-TILE_HALF_WIDTH, TILE_HALF_WIDTH}) {
            for (const float z : {-TILE_HALF_WIDTH, TILE_HALF_WIDTH}) {
                const float across = camera.WorldToScreen(tile->GetTransform().TransformPoint(Vec3(x, 0, z))).x;
                // Left of the screen x is negative, and right of it x exceeds the width: in a
                // 900-pixel window a corner at -12 gives 12 and one at 905 gives 5. A corner on
                // the screen gives nothing above 0, so worst stays as it was.
                worst = std::max({worst, -across, across - float(engine::screen::Width())});
            }
        }
    }
    return worst;
}

/// The whole raft, built.
void UnlockAllTiles(Game& game) {
    for (const engine::Ref<Tile>& tile : GameManager::_pTiles()) {
        if (!tile->_pIsUnlocked()) tile->Unlock(true);
    }
    game.Run(1);
}

/// The middle of each tile at the raft's sides, where the player stands at its edges.
std::vector<Vec3> AtTheSides() {
    const engine::Transform& raft = GameManager::_pRaft()->GetTransform();
    const engine::Bounds centres = TileCentres();
    std::vector<Vec3> places;
    for (const engine::Ref<Tile>& tile : GameManager::_pTiles()) {
        const Vec3 place = raft.InverseTransformPoint(tile->GetTransform().Position());
        // The comparison is exact, so it relies on the bounds giving back the very x of the
        // outermost tiles. Only x is compared, so a tile in either outer column is taken whatever
        // its z.
        if (place.x == centres.Min().x || place.x == centres.Max().x) places.emplace_back(place.x, 0, place.z);
    }
    return places;
}

// Takes a point in the raft's frame, as AtTheSides gives it. Measuring without the wait would
// catch the camera on its way.
void SettleAt(Game& game, Vec3 onRaft) {
    game.PlacePlayer(onRaft);
    game.Run(2.5f);  // for the camera to follow
}

void SaveShot(engine::Display& display, const std::string& name) {
    // With the variable unset getenv returns null, and nothing is captured or written.
    if (const char* folder = std::getenv("DRIFTDECK_SCREENSHOTS")) {
        EXPECT_TRUE(display.Capture().SavePng(fmt::format("{}/{}.png", folder, name)));
    }
}

class CameraFraming : public testing::TestWithParam<int> {};

TEST_P(CameraFraming, AWindowWiderThanTallShowsTheRaftsWholeWidthWhereverThePlayerStands) {
    const int raft = GetParam();
    engine::Display display;
    Game game({.raft = raft});
    game.RunUntilInControl();
    UnlockAllTiles(game);
    for (const glm::ivec2& size : {glm::ivec2(900, 700), glm::ivec2(760, 700), glm::ivec2(1280, 720)}) {
        engine::screen::SetSize(size);
        for (const Vec3& corner : AtTheSides()) {
            SettleAt(game, corner);
            // Half a pixel is allowed for rounding in the projection.
            EXPECT_LE(CutOffAcross(), 0.5f)
                << size.x << "x" << size.y << ", the player at " << corner.x << ", " << corner.z;
            if (size.x == 900) {
                SaveShot(display, fmt::format("framing_raft{}_900x700_player_{}_{}", raft, corner.x, corner.z));
            }
        }
    }
    // The size is set through a free function, not on this test's game, so it is put back for
    // whatever runs next.
    engine::screen::SetSize(engine::screen::DEFAULT_SIZE);
}

// Range leaves out its end, so the rafts tested are 1 to 5.
INSTANTIATE_TEST_SUITE_P(Raft, CameraFraming, testing::Range(1, 6));

TEST(CameraFramingInPortrait, ThePlayerStaysWhereTheFollowCameraPutsIt) {
    engine::Display display;
    Game game({.raft = 5});
    game.RunUntilInControl();
    UnlockAllTiles(game);
    // The offset is along the world's axes: with the player at (7, 0, -7) the camera belongs at
    // (7, 27, -29).
    const Vec3 followOffset(0, 27, -22);  // the scene's Follow camera
    for (const glm::ivec2& size : {glm::ivec2(540, 960), glm::ivec2(540, 1260)}) {
        engine::screen::SetSize(size);
        for (const Vec3& corner : AtTheSides()) {
            SettleAt(game, corner);
            const Vec3 camera = GameManager::_pMainCamera()->GetTransform().Position();
            const Vec3 player = GameManager::_pPlayer()->GetTransform().Position();
            const std::string where = fmt::format("{}x{}, the player at {}, {}", size.x, size.y, corner.x, corner.z);
            // One distance covers all three axes, so a shift of the camera sideways, in height or
            // in depth fails alike.
            EXPECT_NEAR(glm::distance(camera, player + followOffset), 0, 0.02f) << where;
            SaveShot(display, fmt::format("framing_raft5_{}x{}_player_{}_{}", size.x, size.y, corner.x, corner.z));
        }
    }
    engine::screen::SetSize(engine::screen::DEFAULT_SIZE);
}

}  // namespace
}  // namespace test
