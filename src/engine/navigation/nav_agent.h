#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/navigation/navigation.h"
#include "engine/scene/component.h"

namespace engine {

class NavSurface;

/// Walks its object over a navigation mesh. Its position, destination and path are kept relative to that mesh, so it
/// is carried along whatever its parent is, and nobody else needs to move a destination. Agents ignore each other.
///
/// Enabling it, a new area mask or a direct write to its position snaps it to the nearest mesh in its mask, within
/// `navigation::SNAP_DISTANCE`. That waits for the next query or step, so the order of those calls does not matter.
/// A disabled agent leaves the transform alone and keeps its path; a warp, deactivation or another mesh clears it.
class NavAgent : public Component {
public:
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float StoppingDistance() const { return _stoppingDistance; }
    /// Whether the agent turns its object to face the way it walks.
    bool UpdatesRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool updateRotation) { _updateRotation = updateRotation; }
    std::uint32_t AreaMask() const { return _areaMask; }
    void SetAreaMask(std::uint32_t areaMask);

    /// Active, enabled and standing on a mesh.
    bool IsOnMesh();

    /// Plans at once, so a path is never pending. False, changing nothing, unless the agent is on a mesh.
    bool SetDestination(Vec3 destination);
    /// Heads for the path's destination. An invalid path stops the agent.
    bool SetPath(const NavPath& path);
    void ResetPath();

    /// False once the agent has arrived or been stopped.
    bool HasPath();
    /// Of the current path, or of the one just finished.
    PathStatus Status();
    /// Where the path ends: the nearest reachable point. With no path, where the agent is.
    Vec3 Destination();
    /// Along the path. Exactly 0 with no path.
    float RemainingDistance();
    /// Relative to the mesh, along the world's axes. Exactly zero when the agent is not following a path.
    Vec3 Velocity() const { return _velocity; }

    /// Steps from the transform's position towards `position`, sliding along edges, and moves the transform at once.
    /// Does nothing unless the agent is on a mesh.
    void SetNextPosition(Vec3 position);
    /// Puts the object at `position`, snapped if a mesh is near, and says whether one was.
    /// Works on a disabled agent and on an inactive object too.
    bool Warp(Vec3 position);

private:
    friend class NavWorld;

    void OnEnable() override;
    void OnDisable() override;
    Routine WaitUntilEnabled();
    void DropPathIfDeactivated();

    void Advance(float seconds);
    void Walk(float seconds);
    void Face(Vec3 direction, float seconds);
    bool Settle();
    bool WasMovedDirectly() const;
    bool SnapTo(Vec3 position);
    void Plan();
    float PathLength() const;
    void WriteTransform();

    float _speed = 3.5f;
    /// Degrees a second.
    float _turnSpeed = 720;
    float _stoppingDistance = 0;
    bool _updateRotation = true;
    std::uint32_t _areaMask = navigation::ALL_AREAS;

    Ref<NavSurface> _surface;
    int _surfaceBuild = 0;
    bool _isPlaced = false;
    Vec2 _point;
    /// As it was asked for, since a rebuilt mesh may get closer to it.
    std::optional<Vec2> _goal;
    std::vector<Vec2> _corners;
    PathStatus _status = PathStatus::INVALID;
    Vec3 _velocity;
    /// A disabled component is not told when its object is deactivated, but a routine of its own dies then.
    std::optional<RoutineHandle> _pause;

    // What the agent last gave the transform, to tell a direct write from a parent's motion.
    Ref<Transform> _writtenParent;
    Vec3 _writtenLocal;
    Vec3 _writtenWorld;

    BOOST_DESCRIBE_CLASS(NavAgent, (Component), (), (),
                         (_speed, _turnSpeed, _stoppingDistance, _updateRotation, _areaMask))
};

}  // namespace engine
