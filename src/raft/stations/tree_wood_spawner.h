#pragma once

#include "raft/stations/haven_return.h"
#include "ui/effects/react_bounce.h"

/// The tree farm, which drops a piece of wood every few seconds between havens.
class TreeWoodSpawner : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TreeWoodSpawner] ";

    void Initialise();
    /// Runs the clock for this frame.
    void SpawnWoodIfNeeded();
    void SpawnWood();
    void OnGameStateChanged(GameManager::EGameState state) { _havenReturn.OnGameStateChanged(state); }

private:
    void OnFrame() override;

    engine::Ref<ReactBounce> _react;
    engine::Ref<engine::SceneObject> _leaves;

    float _spawnInterval = 0;
    HavenReturn _havenReturn;
    bool _initialised = false;
    float _respawnWoodTimer = 0;

    BOOST_DESCRIBE_CLASS(TreeWoodSpawner, (engine::Component), (), (), (_react, _leaves))
};
