#pragma once

#include <vector>

#include "characters/behaviour_base.h"
#include "game/world/world_reset_member.h"

namespace engine {
class Outline;
}

class Player;

/// Fishing for scrap from the bow: aim while the touch is held, throw on release, as often as one likes. The scrap
/// near the hook at the far end of its flight turns into pickups, which ride back on it. A hit or docking aborts it.
class BehaviourPlayerHookOnRaftEdge : public BehaviourBase, public IWorldResetMember {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourPlayerHookOnRaftEdge] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::USE_HOOK; }
    void Start(const Parameters& parameters) override;
    void ResetWorldPosition(float offsetPosition) override { _releaseTargetPos.z -= offsetPosition; }

private:
    void OnUpdate(float deltaTime) override;
    void OnTakeDamage() override;
    void CleanUp() override;

    void OutlineScrap();
    void ResetHook();
    void ReadTouch();
    void Throw();
    void UpdateAim(float deltaTime);
    void UpdateFlight(float deltaTime);
    void UpdateCollector(bool isOpen);
    void ReportCatch() const;

    Player* _player = nullptr;
    /// Degrees from the bow.
    float _targetYawOffset = 0;
    /// How far the aim is, by the stick.
    float _rodCastFrac = 0;
    bool _hookPrimed = false;
    bool _hookReleased = false;
    /// The share of the throw still to come.
    float _releaseAnimTime = 0;
    engine::Vec3 _releaseTargetPos;
    std::vector<engine::Ref<engine::Outline>> _outlines;
};
