#pragma once

#include <vector>

#include "game/voyage/raft.h"

namespace engine {
class ParticleSystem;
}

class TileLevelLocked;
class TownHall;

/// The raft at home, which never sails. Every survivor brought here counts toward its level, and each level opens
/// another group of tiles.
class HomeRaft : public Raft {
public:
    struct unlockLevelGroup {
        /// The tiles below it open with this level.
        engine::Ref<engine::SceneObject> _group;
        /// The badge that shows the level's number until then.
        engine::Ref<TileLevelLocked> _unlockTile;
        /// Survivors needed. Comes from the tuning table.
        int _levelRequired = 0;
        BOOST_DESCRIBE_CLASS(unlockLevelGroup, (), (_group, _unlockTile, _levelRequired), (), ())
    };

    engine::Ref<TownHall> _pTownHall() const { return _townHall; }
    int _pTownhallVisitCoinAmount() const { return _coinsGainedAtTownHall; }

    void Initialise() override;
    void OnAddHelperToHomeRaft() override;
    /// 0 at the top level.
    int HelpersRequiredForNextLevel() const override;
    int HelpersRequiredForPrevLevel() const override;
    void OnHelperVisitTownHall();
    void Save() const;
    /// Lays out the home tutorial's second pile of wood, once.
    void AddWeaponsLabResources(engine::Ref<Tile> targetTile);
    /// A level-up's camera sequence has begun and has yet to give the player back control.
    bool IsLevelUpSequencePending() const;

private:
    void OnCreate() override;
    void OnFrame() override {}
    int GroupCount() const { return static_cast<int>(_tileLevels.size()); }
    void ConfigureRaftUnlocksByLevel(bool updateVisuals);
    void GatherEarnedLocks();
    void PresentLevelUp();
    void ShowNextBadge();
    void CamTargetTownHall();
    void CamTargetUnlockTile();
    void AllowPlayerMovement();
    void UnlockLevelGroupTiles();
    void PlacePickups(const engine::SceneObject& pickups, const Tile& tile);

    engine::Ref<TownHall> _townHall;
    /// At most six.
    std::vector<unlockLevelGroup> _tileLevels;
    engine::Ref<engine::ParticleSystem> _unlockPfx;
    engine::Ref<engine::SceneObject> _woodPickupsWorkbenchSafeAreaPrefab;
    engine::Ref<engine::SceneObject> _woodPickupsWeaponsLabSafeAreaPrefab;
    int _coinsGainedAtTownHall = 10;

    /// The group being presented.
    const unlockLevelGroup* _unlockLevelGroup = nullptr;
    std::vector<engine::Ref<TileLevelLocked>> _unlockTileAnimGroup;
    bool _animateLevelUp = false;
    bool _addedWeaponsLabResources = false;

    BOOST_DESCRIBE_CLASS(HomeRaft, (Raft), (), (),
                         (_townHall, _tileLevels, _unlockPfx, _woodPickupsWorkbenchSafeAreaPrefab,
                          _woodPickupsWeaponsLabSafeAreaPrefab, _coinsGainedAtTownHall))
};
