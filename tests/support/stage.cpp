/*
 * Starts the game without zombies and gives tests short ways to place them, build tiles and dock
 * at a haven. The constructor clears the zombies and waits until the player has control. Positions
 * are given in the raft's frame, so they hold wherever the raft has sailed. Build, EnterWheel,
 * DockAt and ResetWorld also run frames, while RaiseZombie, PutZombieAboard and Assign leave that
 * to the test.
 */
#include "support/stage.h"

#include "characters/helper/helper_assigner.h"
#include "characters/zombie/zombie_manager.h"
#include "engine/assets/assets.h"
#include "game/object_pool.h"
#include "game/world/world_manager.h"
#include "raft/tiles/tile_spawner.h"

namespace test {

using engine::Vec3;

// The comma sets the raft before the save is passed on, as Game is built before this body runs.
Stage::Stage(PreparedSave save) : Game((save.raft = RAFT, save)) {
    ZombieManager::_pInstance()->SetZombieCount(0);
    // Walks a copy, so that the loop stays valid if returning a zombie changes the manager's list.
    for (const auto& zombie : std::vector(ZombieManager::_pInstance()->_pZombies())) zombie->ReturnToPool();
    RunUntilInControl();
}

Tile& Stage::TileAt(Vec3 onRaft) {
    for (const auto& tile : GameManager::_pTiles()) {
        // The first tile nearer than 1 wins, so a position need not be exact.
        if (glm::distance(tile->GetTransform().LocalPosition(), onRaft) < 1) return *tile;
    }
    throw std::runtime_error("There is no such tile");
}

Vec3 Stage::OnRaft(const CharacterBase& character) {
    return TheRaft().GetTransform().InverseTransformPoint(character._pPosition());
}

bool Stage::IsOnDeck(const CharacterBase& character) {
    return engine::navigation::SamplePosition(character._pPosition(), 0.1f, TheRaft().GetNavMeshLayerMask())
        .has_value();
}

Zombie& Stage::RaiseZombie(Vec3 onRaft) {
    return *ObjectPool::AllocateZombieFromPool(TheRaft().GetTransform().TransformPoint(onRaft))->GetComponent<Zombie>();
}

Zombie& Stage::PutZombieAboard(Vec3 onRaft) {
    Zombie& zombie = RaiseZombie(onRaft);
    TheRaft().OnZombieBoard(zombie);
    zombie.TryStartBehaviour(EBehaviour::ZOMBIE_MOVE_ON_RAFT);
    return zombie;
}

Tile& Stage::Build(SpawnType kind, TileType type) {
    Tile& slot = TileAt(SLOT);
    slot._pTileSpawner()->SpawnTile(kind, type, slot, false);
    Step();
    // Looked up again rather than through `slot`, as another tile may stand there once the spawner
    // has run.
    TileAt(SLOT).Unlock(true);
    Run(1);
    return TileAt(SLOT);
}

void Stage::Assign(Tile& tile) {
    tile.GetComponentInChildren<HelperAssigner>()->AssignHelper();
}

void Stage::EnterWheel() {
    PlacePlayer(WHEEL);
    ASSERT_TRUE(RunUntilDoing(ThePlayer(), EBehaviour::POWERING_WHEEL));
}

SafeHaven& Stage::DockAt(const std::string& havenTemplate) {
    constexpr float DISTANCE = 45;
    GameManager::RemoveSafeHaven();
    const auto haven = engine::Instantiate(*engine::LoadTemplate(havenTemplate))->GetComponent<SafeHaven>();
    GameManager::_pCurrentSafeHaven(haven);
    haven->OnSpawn(TheRaft().GetTransform().Position().z + DISTANCE, false);

    // EnterWheel moves the player, so it is left out when the raft is already under way.
    if (!TheRaft()._pIsMoving()) EnterWheel();
    EXPECT_TRUE(RunUntil([] { return GameManager::_pGameState() == GameManager::EGameState::SAFE_HAVEN; }));
    Run(2);
    return *haven;
}

void Stage::ResetWorld() {
    WorldManager::_pInstance()->ResetWorld();
    Step();
}

bool Stage::RunUntilDoing(const CharacterBase& character, EBehaviour behaviour, float maxSeconds) {
    return RunUntil([&] { return character.GetBehaviour() == behaviour; }, maxSeconds);
}

// Takes the messages, so a second call straight after gives 0. A line that holds the text twice
// counts once.
int Stage::CountLogged(std::string_view text) {
    const auto holdsText = [text](const std::string& line) { return line.find(text) != std::string::npos; };
    return static_cast<int>(std::ranges::count_if(TakeMessages(), holdsText));
}

}  // namespace test
