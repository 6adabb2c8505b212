#pragma once

#include "characters/behaviour_base.h"

/// Waits for the helicopter, helpers gathering round the player, then jumps in and cheers. The run ends at take-off
/// from the deck, leaving the character with no behaviour as a passenger.
class HelicopterBoarding : public BehaviourBase {
public:
    void Start(const Parameters& parameters) override;

protected:
    HelicopterBoarding(float gatherSpread, float waitSeconds)
        : _gatherSpread(gatherSpread), _waitSeconds(waitSeconds) {}

private:
    void OnUpdate(float deltaTime) override;
    engine::Routine Board();
    void OnLanded();

    float _gatherSpread;
    float _waitSeconds;
    bool _isHelper = false;
};

/// At the end of a level.
class BehaviourRescued : public HelicopterBoarding {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourRescued] ";

    BehaviourRescued() : HelicopterBoarding(1.75f, 7) {}
    EBehaviour _pBehaviour() const override { return EBehaviour::RESCUED; }
};

/// On leaving home.
class BehaviourBoardHelicopter : public HelicopterBoarding {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourBoardHelicopter] ";

    BehaviourBoardHelicopter() : HelicopterBoarding(2, 3) {}
    EBehaviour _pBehaviour() const override { return EBehaviour::BOARD_HELICOPTER; }
};
