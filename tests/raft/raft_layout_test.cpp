/*
 * Checks that a raft can be bought out tile by tile and that the places where somebody has to
 * stand can be reached on foot. Posts turns a tile's components into offsets from its centre, and
 * ExpectWalkable asks the navigation mesh for floor at each one and for a path from the player.
 * RaftLayout first buys up a prepared save through BuildNext; BlueprintLayout puts one blueprint
 * in slot C2 of raft 5. The last test leaves the mesh aside and holds the stick, to measure where
 * the armory's solid parts stop the player.
 */
#include <set>

#include "characters/character_base.h"
#include "characters/helper/helper_assigner.h"
#include "engine/navigation/navigation.h"
#include "engine/reflection/enum_text.h"
#include "game/voyage/raft_wheel.h"
#include "raft/raft_test_helpers.h"
#include "raft/stations/farms.h"
#include "raft/stations/magnet.h"
#include "raft/stations/sos_beacon.h"
#include "raft/stations/traps.h"

namespace {

using engine::Vec3;
using Job = BehaviourBase::EBehaviour;

/// The places on a tile, from its centre, that somebody must be able to walk to.
std::vector<Vec3> Posts(const Tile& tile) {
    std::vector<Vec3> posts;
    if (tile.GetComponent<RaftWheel>() || tile.GetComponent<Magnet>()) posts.emplace_back(0);
    // The middle and 2 units to either side along x, so a trap that can be walked on only at its
    // centre fails.
    if (tile.GetComponent<Trap>()) posts.insert(posts.end(), {{0, 0, 0}, {2, 0, 0}, {-2, 0, 0}});
    if (tile.GetComponent<Farm>()) posts.emplace_back(0, 0, -2.7f);
    if (const auto beacon = tile.GetComponent<SosBeacon>()) {
        // Read from the scene, so the post follows the circle if it is moved. The offset is in
        // world axes, as ExpectWalkable adds it back without turning it.
        posts.push_back(beacon->_pActionCircle()->GetTransform().Position() - tile.GetTransform().Position());
    }
    const auto assigner = tile.GetComponentInChildren<HelperAssigner>();
    // A tile without an assigner counts as NONE and takes the default branch, so it gets no
    // helper's post.
    switch (assigner ? assigner->_pHelperBehaviour() : Job::NONE) {
        case Job::HELPER_WORK_CLAW: posts.emplace_back(2, 0, 0); break;
        case Job::HELPER_WORK_ARMORY: posts.emplace_back(2, 0, 1); break;
        case Job::HELPER_WORK_WOOD_FARM: posts.emplace_back(0, 0, -0.5f); break;
        case Job::HELPER_WORK_METAL_FARM: posts.emplace_back(0, 0, -1.5f); break;
        case Job::HELPER_WORK_ROPE_FARM: posts.emplace_back(-0.25f, 0, 0.25f); break;
        default: break;
    }
    // Whatever stands on it, there is some floor near the middle.
    const Vec3 centre = tile.GetTransform().Position();
    // With no floor within 2.5 units, value_or gives the centre itself and the offset becomes
    // zero. The tile's middle is then still checked, and the missing floor is reported rather than
    // skipped.
    posts.push_back(engine::navigation::SamplePosition(centre, 2.5f).value_or(centre) - centre);
    return posts;
}

// Expects floor within 0.3 of each post and a complete path to it. Both are needed, since floor
// can lie on an island of the mesh that no path reaches. Paths start where the player stands now,
// so the player must already be on the deck.
void ExpectWalkable(const Tile& tile) {
    const std::uint32_t deck = GameManager::_pRaft()->GetNavMeshLayerMask();
    const Vec3 from = GameManager::_pPlayer()->_pPosition();
    for (const Vec3& post : Posts(tile)) {
        SCOPED_TRACE(tile.Name() + " " + testing::PrintToString(post));
        const Vec3 to = tile.GetTransform().Position() + post;
        EXPECT_TRUE(engine::navigation::SamplePosition(to, 0.3f, deck));
        EXPECT_EQ(engine::navigation::CalculatePath(from, to, deck).status, engine::PathStatus::COMPLETE);
    }
}

/// Builds one tile that is on offer. False when none is.
bool BuildNext(test::Game& game, bool fillsSlots) {
    // Returns right after one purchase, because that can change which tiles are on offer and alter
    // the list this loop walks over.
    for (const engine::Ref<Tile>& tile : GameManager::_pTiles()) {
        if (tile->_pIsUnlocked() || !tile->GetLockedVisible()) continue;
        if (!tile->_pTileSpawner()) {
            tile->Unlock(true);
        } else if (fillsSlots) {
            // The id is copied first, as the blueprint's tile takes the place of the one that
            // holds it.
            test::BuildBlueprint(std::string(tile->_pId()), SpawnType::Movement, TileType::Wheel);
        } else {
            // An empty slot stays on offer, so returning true for it would keep the caller's loop
            // going for ever.
            continue;
        }
        game.Run(0.1f);
        return true;
    }
    return false;
}

// A save to start from, with the name that its test and its failures carry.
struct Layout {
    const char* name;
    test::PreparedSave save;
};

// googletest finds this overload by itself and prints the name instead of the bytes of the struct.
void PrintTo(const Layout& layout, std::ostream* stream) {
    *stream << layout.name;
}

class RaftLayout : public testing::TestWithParam<Layout> {};

TEST_P(RaftLayout, EveryTileCanBeBoughtAndEveryPostReached) {
    test::Game game(GetParam().save);
    game.RunUntilInControl();
    // On the stage 1 raft, tiles such as B1 come on offer only after the slot is built, so an
    // empty slot would end the buying early.
    const bool needsItsSlot = GetParam().save.stage == 1;
    while (BuildNext(game, needsItsSlot)) {
    }

    std::set<std::string> ids, keys;
    for (const engine::Ref<Tile>& tile : GameManager::_pTiles()) {
        // insert gives false in second for a value already in the set, so two tiles sharing an id
        // fail here. Ids must be unique because GetTileById looks tiles up by them.
        EXPECT_TRUE(ids.insert(tile->_pId()).second) << tile->_pId();
        EXPECT_TRUE(keys.insert(tile->_pSaveKey()).second) << tile->_pSaveKey();
        // A spawner still present means a slot left empty: it has to be on offer, but has no
        // station to reach.
        if (tile->_pTileSpawner()) {
            EXPECT_TRUE(tile->GetLockedVisible()) << tile->Name();
            continue;
        }
        ASSERT_TRUE(tile->_pIsUnlocked()) << tile->Name();
        ExpectWalkable(*tile);
    }
}

INSTANTIATE_TEST_SUITE_P(Each, RaftLayout,
                         testing::Values(Layout{"Raft1", {.raft = 1}}, Layout{"Raft2", {.raft = 2}},
                                         Layout{"Raft3", {.raft = 3}}, Layout{"Raft4", {.raft = 4}},
                                         Layout{"Raft5", {.raft = 5}}, Layout{"Stage1", {.stage = 1, .raft = 2}},
                                         Layout{"Home", {.atHome = true, .survivorsAtHome = 80}}),
                         [](const auto& info) { return info.param.name; });

class BlueprintLayout : public testing::TestWithParam<std::pair<SpawnType, TileType>> {};

// Nothing else is bought here, so the way onto C2 leads from the start tile alone. A station that
// blocks that edge fails here even if it can be reached from other sides on a full raft.
TEST_P(BlueprintLayout, LeavesItsPostsInReachWithOnlyOneNeighbour) {
    test::Game game({.raft = 5});
    game.RunUntilInControl();
    const Tile& tile = test::BuildBlueprint("C2", GetParam().first, GetParam().second);
    game.Step();
    ExpectWalkable(tile);
}

INSTANTIATE_TEST_SUITE_P(Each, BlueprintLayout,
                         testing::Values(std::pair{SpawnType::Movement, TileType::JetEngine},
                                         std::pair{SpawnType::Movement, TileType::Wheel},
                                         std::pair{SpawnType::Movement, TileType::Treadmill},
                                         std::pair{SpawnType::Defence, TileType::Armory},
                                         std::pair{SpawnType::Defence, TileType::LeafPile},
                                         std::pair{SpawnType::Defence, TileType::HPDTrap},
                                         std::pair{SpawnType::Collection, TileType::Claw},
                                         std::pair{SpawnType::Collection, TileType::Magnet},
                                         std::pair{SpawnType::Collection, TileType::Tree}),
                         [](const auto& info) { return engine::ToText(info.param.second); });

/// Where a walker who holds the stick one way from a place on the armory's tile ends up, from the tile's centre.
Vec3 WalkOnArmory(test::Game& game, const Tile& armory, Vec3 from, engine::Vec2 push) {
    const Vec3 raft = GameManager::_pRaft()->GetTransform().Position();
    // PlacePlayer takes a place relative to the raft, while from is relative to the tile. C2 lies
    // at z -7 on raft 5, so a from of z 5.5 becomes z -1.5 on the raft.
    game.PlacePlayer(armory.GetTransform().Position() - raft + from);
    game.Run(0.3f);
    game.Walk(push, 2.5f);
    return GameManager::_pPlayer()->_pPosition() - armory.GetTransform().Position();
}

TEST(ArmoryLayout, StopsAWalkerWhereItsRackAndDummyAreDrawn) {
    test::Game game({.raft = 5});
    game.RunUntilInControl();
    Raft::_pIsZombieBoardingBlocked(true);
    const Tile& armory = test::BuildBlueprint("C2", SpawnType::Defence, TileType::Armory);
    game.Run(1);
    // The model's rack stands from z 1.6 to 3, its bats reaching out in front, across x -2.9 to 1.1; the dummy's
    // base reaches x -1.7, and its crossbar, at a walker's shoulder, x -1.45.
    const struct {
        const char* way;
        Vec3 from;
        engine::Vec2 push;
        // The range in which the walk must end, from the tile's centre. The first walk starts at z
        // 5.5, heads towards -z and has to stop between 3 and 3.7, behind the rack's back with
        // room for the player's body.
        float lowest, highest;
        bool isAlongZ;
    } walks[] = {
        {"down the middle, held at the rack's back", {0, 0, 5.5f}, {0, -1}, 3, 3.7f, true},
        {"down the left, held at the rack's back", {-2.5f, 0, 5.5f}, {0, -1}, 3, 3.7f, true},
        {"up the middle, held before the rack's bats", {0, 0, -3}, {0, 1}, 0.8f, 1.4f, true},
        {"down past the dummy, clear of its crossbar", {-2.3f, 0, 1}, {0, -1}, -1.45f + 0.4f, 0, false},
    };
    for (const auto& walk : walks) {
        const Vec3 end = WalkOnArmory(game, armory, walk.from, walk.push);
        // The last walk heads along z but is measured on x: it starts at x -2.3 and must end
        // between -1.05 and 0, turned aside past the crossbar's tip at -1.45.
        const float measured = walk.isAlongZ ? end.z : end.x;
        EXPECT_GE(measured, walk.lowest) << walk.way;
        EXPECT_LE(measured, walk.highest) << walk.way;
    }
    // The counterpart to the blocked walks: x 2 is beyond the rack's end at 1.1, so the same push
    // must carry the player from z 5.5 past -2. It also shows that 2.5 seconds are enough to cross
    // the tile.
    EXPECT_LT(WalkOnArmory(game, armory, {2, 0, 5.5f}, {0, -1}).z, -2) << "the right side is open";
}

}  // namespace
