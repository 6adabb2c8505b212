#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

/// The home raft's hall. It grows with the home level, and sends helpers out to walk the deck.
class TownHall : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[TownHall] ";

    /// Level 0 has no building. With `anim` the new one springs up and scatters coins.
    void ConfigureForLevel(int level, bool anim);
    bool AllLevelsUnlocked() const { return _level >= std::ssize(_buildingLevels); }
    /// Of the current building.
    engine::Ref<engine::SceneObject> GetEntranceObj() const;
    /// What the camera looks at during a level-up.
    engine::Ref<engine::Transform> _pCamTargetTransform() const { return _camTargetTransform; }
    /// Residents who are indoors but not yet made. Each time a helper comes out, one of them takes its place inside.
    void KeepIndoors(int residents) { _residentsNotMade = residents; }
    int _pResidentsNotMade() const { return _residentsNotMade; }

private:
    void OnStart() override;
    void ShowBuilding() const;
    void BounceBuilding() const;
    void ScatterCoins() const;
    engine::Routine LevelUp();
    engine::Routine KeepHelpersRoaming();
    void SendOutHelper();

    // One entry for each level, from level 1.
    std::vector<engine::Ref<engine::SceneObject>> _buildingLevels;
    std::vector<engine::Ref<engine::SceneObject>> _entrance;
    std::vector<int> _rewardAmountLevels;
    engine::Ref<engine::Transform> _camTargetTransform;
    int _level = 0;
    int _residentsNotMade = 0;

    BOOST_DESCRIBE_CLASS(TownHall, (engine::Component), (), (),
                         (_buildingLevels, _entrance, _rewardAmountLevels, _camTargetTransform))
};
