#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

class Tile;

/// The wheel or treadmill that drives the raft while somebody works it. Idle, it takes in a player who walks up.
class RaftWheel : public engine::Component {
public:
    /// Seconds before an idle wheel takes the player again.
    static constexpr float COOL_DOWN_TIME = 0.5f;

    enum class EState { IDLE, SPIN };
    BOOST_DESCRIBE_NESTED_ENUM(EState, IDLE, SPIN)

    EState _pState() const { return _state; }
    /// Where its worker stands.
    engine::Ref<engine::Transform> _pPlayerPoint() const { return _playerPoint; }
    void SwitchState(EState state);
    void ResetCoolDownTime() { _coolDown = COOL_DOWN_TIME; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void MoveTreadFloor();
    bool IsOpenToPlayer() const;
    void CheckForPlayer();

    /// Degrees a second.
    float _maxSpeed = 50;
    float _acceleration = 2;
    /// Turns about its x axis.
    engine::Ref<engine::Transform> _pivot;
    engine::Ref<engine::Transform> _playerPoint;
    bool _isTreadmill = false;
    engine::Ref<engine::Transform> _treadFloor;

    engine::Vec3 _baseTreadPosition;
    float _currentSpeed = 0;
    float _coolDown = 0;
    engine::Ref<Tile> _tile;
    EState _state = EState::IDLE;

    BOOST_DESCRIBE_CLASS(RaftWheel, (engine::Component), (), (),
                         (_maxSpeed, _acceleration, _pivot, _playerPoint, _isTreadmill, _treadFloor))
};
