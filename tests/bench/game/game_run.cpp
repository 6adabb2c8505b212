/*
 * Runs the real game in this process for the benchmarks and times its frames. GameRun gives the
 * engine a scratch data folder and a fixed seed, and its Step is where a frame is run and timed;
 * Measure and RunUntil are loops over it. BuildWholeRaft, StartHorde and RaiseZombiesUpTo then
 * shape the level through the game's global managers, so they need a loaded one, as
 * RunUntilInControl leaves it.
 */
#include "bench/game/game_run.h"

#include <algorithm>
#include <cmath>

#include "characters/character_base.h"
#include "characters/zombie/zombie.h"
#include "characters/zombie/zombie_manager.h"
#include "engine/core/log.h"
#include "game/game_manager.h"
#include "game/object_pool.h"
#include "game/voyage/raft.h"
#include "raft/tiles/tile.h"
#include "raft/tiles/tile_spawner.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

/// What goes in the raft's slots, in turn: something of each kind, and the two that fight.
constexpr std::pair<SpawnType, TileType> STATIONS[] = {{SpawnType::Movement, TileType::JetEngine},
                                                       {SpawnType::Defence, TileType::Armory},
                                                       {SpawnType::Collection, TileType::Claw},
                                                       {SpawnType::Defence, TileType::HPDTrap}};
/// How long a called horde takes to gather.
constexpr float HORDE_SECONDS = 20;

std::filesystem::path MakeScratchFolder() {
    // mkdtemp writes the unique name over the six X's in place, so pattern holds the real path
    // afterwards.
    std::string pattern = std::filesystem::temp_directory_path() / "driftdeck-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make " + pattern);
    return pattern;
}

// A slot is a tile that is still locked and blank but has a spawner to put a station on it.
bool IsSlot(const Tile& tile) {
    return tile._pTileSpawner() && !tile._pIsUnlocked() && tile._pTileType() == TileType::Blank;
}

}  // namespace

double FrameTimes::Percentile(double percent) const {
    if (milliseconds.empty()) return 0;
    std::vector<double> sorted = milliseconds;
    // Takes the nearest rank: 200 samples at 99 percent give rank 198, which is index 197.
    // nth_element reorders what it is given, so it works on a copy and the samples stay in frame
    // order.
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100 * static_cast<double>(sorted.size()))) - 1;
    const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 0, sorted.size() - 1));
    std::ranges::nth_element(sorted, at);
    return *at;
}

GameRun::GameRun(const test::PreparedSave& save, engine::Display* display, bool isLowFidelity)
    : _data(MakeScratchFolder()), _display(display) {
    engine::SetConsoleLogLevel(engine::LogLevel::ERROR);
    test::PoseAsDevice(isLowFidelity);
    engine::EngineConfig config = save.Config();
    config.seed = 1;
    config.dataFolder = _data;
    _engine = std::make_unique<engine::Engine>(std::move(config));
}

GameRun::~GameRun() {
    // Members are destroyed after this body, so without the reset the folder would be removed
    // while the engine was still alive.
    _engine.reset();
    std::filesystem::remove_all(_data);
}

double GameRun::Step(float frameSeconds) {
    const Clock::time_point start = Clock::now();
    if (_beforeFrame) _beforeFrame();
    _engine->Step(frameSeconds);
    if (_display) {
        _display->Draw();
        _mostDrawCalls = std::max(_mostDrawCalls, _display->Stats().drawCalls);
        _mostTriangles = std::max(_mostTriangles, _display->Stats().triangles);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

FrameTimes GameRun::Measure(float seconds) {
    FrameTimes times;
    // Adds up frame lengths in floats, so 5 seconds come to about 300 frames.
    for (float passed = 0; passed < seconds; passed += FRAME) times.milliseconds.push_back(Step());
    return times;
}

void GameRun::RunUntil(const std::function<bool()>& condition, float maxSeconds, const char* what) {
    for (float passed = 0; !condition(); passed += FRAME) {
        // The limit is in game time, not real time, and is looked at after the condition, so one
        // met by the last step still counts.
        if (passed > maxSeconds) throw std::runtime_error(fmt::format("The game never got as far as {}", what));
        Step();
    }
}

void GameRun::RunUntilInControl() {
    RunUntil(
        [] {
            return GameManager::_pIsInitialised() && GameManager::_pPlayer() &&
                   GameManager::_pPlayer()->GetBehaviour() == BehaviourBase::EBehaviour::PLAYER_MOVE_ON_RAFT;
        },
        60, "the player's control");
}

void BuildWholeRaft(GameRun& game) {
    std::size_t station = 0;
    // Walks a copy, so that spawning may change the game's own list meanwhile. The stations
    // repeat: the fifth slot gets the first pair again.
    for (const engine::Ref<Tile>& tile : std::vector(GameManager::_pTiles())) {
        if (!IsSlot(*tile)) continue;
        const auto [kind, type] = STATIONS[station++ % std::size(STATIONS)];
        tile->_pTileSpawner()->SpawnTile(kind, type, *tile, false);
    }
    // A frame passes between placing the stations and unlocking, so the second pass walks the list
    // as the game has left it by then.
    game.Step();
    for (const engine::Ref<Tile>& tile : GameManager::_pTiles()) {
        if (tile && !tile->_pIsUnlocked() && tile->_pId() != "RAFT_SOS") tile->Unlock(false);
    }
}

void StartHorde(int zombies) {
    GameManager::RemoveSafeHaven();
    GameManager::_pBlockHavenSpawning(true);
    GameManager::_pRaft()->Move();
    ZombieManager::_pInstance()->SetZombieCount(zombies);
    GameManager::StartZombieHoarde(HORDE_SECONDS);
}

void RaiseZombiesUpTo(int count) {
    while (ObjectPool::_pInstance()->_pNumZombies() < count) {
        const auto zombie =
            ObjectPool::AllocateZombieFromPool(ZombieManager::_pInstance()->GetRandomPointInSpawnArea());
        // An empty result means that the pool gave none; stopping here keeps the loop from running
        // for ever, and fewer than count are then out.
        if (!zombie) return;
        zombie->GetComponent<Zombie>()->TryStartBehaviour(BehaviourBase::EBehaviour::ZOMBIE_SPAWN);
    }
}

}  // namespace bench
