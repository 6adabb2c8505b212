#pragma once

#include "characters/behaviour_base.h"

class Helper;
class Tile;

/// Base of the behaviours in which a helper works a tile, given as the parameter. A job never ends by itself.
class HelperJob : public BehaviourBase {
public:
    void Start(const Parameters& parameters) final;

protected:
    explicit HelperJob(engine::Vec3 workTileOffset = {}) : WORK_TILE_OFFSET(workTileOffset) {}

    /// Finds the station on `_workTile` and enters the first state.
    virtual void BeginJob() = 0;
    void CleanUp() override;

    /// Where the helper stands.
    engine::Vec3 Post() const;
    void WalkTo(engine::Vec3 destination) const;
    /// Keeps the helper on its way to the post, and says whether it is there.
    bool UpdateWalkToPost() const;
    /// Takes the last step onto the post, and turns to look along `facing`.
    void SettleAtPost(engine::Vec3 facing) const;
    void StandStill() const;

    /// Flinches and shows the help sign, which UpdateHurt takes down a little later.
    void CallForHelp();
    /// Whether the helper has just recovered.
    bool UpdateHurt(float deltaTime);

    Helper* _helper = nullptr;
    engine::Ref<Tile> _workTile;

private:
    /// From the middle of the tile to the post.
    const engine::Vec3 WORK_TILE_OFFSET;
    float _takeDamageCooldown = 0;
};
