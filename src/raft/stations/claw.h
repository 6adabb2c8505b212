#pragma once

#include <array>

#include "engine/animation/animator.h"
#include "raft/stations/scrap_collector.h"

/// A crane that swings over the side now and then, and drops one to three pieces of scrap on its tile.
class Claw : public ScrapCollector {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Claw] ";
    static constexpr int MAX_ANIM_POSITIONS = 5;
    /// Seconds from the catch to the drop, by the position of the grab that follows.
    static constexpr std::array<float, MAX_ANIM_POSITIONS> ANIM_DROP_TIMINGS{5, 5, 4.25f, 3.25f, 3.25f};

    Claw() : ScrapCollector("c_") {}

    /// Takes the chances from the tuning table.
    void Initialise();
    /// Starts one cycle, after a pause.
    void GrabResource(int resourcesGrabbed, float pauseTime);

private:
    void OnFrame() override;
    engine::Routine Grab(int count, float pauseTime);
    engine::Routine Drop(engine::Ref<ResourcePickup> pickup);
    engine::Ref<ResourcePickup> DrawPickup() const;

    /// A grab comes after three of these.
    float _interval = 10;
    engine::Ref<engine::Transform> _resourceCarryPoint;
    engine::Ref<engine::Animator> _animator;
    /// Where the next grab reaches.
    int _positionIndex = 0;
    std::vector<ResourceItem> _resourceItems{{GlobalDefines::EResourceType::WOOD, 60},
                                             {GlobalDefines::EResourceType::METAL, 35},
                                             {GlobalDefines::EResourceType::ROPE, 5}};
    bool _isGrabbingResource = false;

    BOOST_DESCRIBE_CLASS(Claw, (ScrapCollector), (), (),
                         (_interval, _resourceCarryPoint, _animator, _positionIndex, _resourceItems))
};
