#pragma once

#include "characters/helper/helper.h"
#include "characters/player/player.h"
#include "characters/zombie/zombie.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "game/world/safe_haven.h"
#include "raft/tiles/tile.h"
#include "support/game_fixture.h"

namespace test {

using EBehaviour = BehaviourBase::EBehaviour;

/// The game with the player in control and the spawner idle, so that a test casts every zombie itself. Away from home
/// it plays the raft whose bow is, from the left: wheel, start, plain deck, slot.
class Stage : public Game {
public:
    static constexpr int RAFT = 3;
    static inline const engine::Vec3 WHEEL{-7, 0, 0};
    static inline const engine::Vec3 DECK{7, 0, 0};
    static inline const engine::Vec3 SLOT{14, 0, 0};

    explicit Stage(PreparedSave save = {});

    static Player& ThePlayer() { return *GameManager::_pPlayer().As<Player>(); }
    static Raft& TheRaft() { return *GameManager::_pRaft(); }
    static Helper& TheHelper(int index = 0) { return *GameManager::_pHelpersOnRaft().at(index).As<Helper>(); }
    static Tile& TileAt(engine::Vec3 onRaft);
    /// Where a character is, in the raft's frame.
    static engine::Vec3 OnRaft(const CharacterBase& character);
    static bool IsOnDeck(const CharacterBase& character);

    /// Just out of the pool, with no behaviour.
    static Zombie& RaiseZombie(engine::Vec3 onRaft);
    /// As if it had just climbed aboard.
    static Zombie& PutZombieAboard(engine::Vec3 onRaft);
    /// In the slot.
    Tile& Build(SpawnType kind, TileType type);
    /// Has the tile's assigner take a free helper.
    static void Assign(Tile& tile);
    void EnterWheel();
    /// Drives the wheel until the raft lies at a haven of that template, which keeps all its survivors.
    SafeHaven& DockAt(const std::string& havenTemplate);
    void ResetWorld();

    [[nodiscard]] bool RunUntilDoing(const CharacterBase& character, EBehaviour behaviour, float maxSeconds = 30);
    /// How many lines logged since the last TakeMessages hold `text`.
    int CountLogged(std::string_view text);
};

}  // namespace test

inline void PrintTo(BehaviourBase::EBehaviour behaviour, std::ostream* stream) {
    *stream << boost::describe::enum_to_string(behaviour, "?");
}
