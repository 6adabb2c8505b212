/*
 * Walks an object along a path over a navigation surface. The agent's real position is a 2D point
 * in the surface's own space, and the transform is written from it. Since other code can move the
 * transform or rebuild the mesh in between, queries and moves go through Settle first, which snaps
 * the agent back to the mesh where needed. Goal and corners are in the same space as the point, so
 * they mean nothing on another surface. Plan must follow a change of point or goal, and
 * WriteTransform a change of point.
 */
#include "engine/navigation/nav_agent.h"

#include "engine/navigation/nav_world.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// What rounding can add to a world position that passes through a new parent.
constexpr float REPARENT_TOLERANCE = 0.001f;

bool IsFinite(Vec3 position) {
    // One test covers all three axes, as NaN or infinity in one of them spreads to the sum. Finite
    // positions so large that their square overflows are refused too.
    return std::isfinite(LengthSquared(position));
}

}  // namespace

ENGINE_REGISTER(NavAgent);

void NavAgent::OnEnable() {
    NavWorld::Get().Add(*this);
    // This has to look at the pause before the next line empties it, since a finished pause means
    // that the path is dropped.
    DropPathIfDeactivated();
    if (const auto pause = std::exchange(_pause, {})) pause->Stop();
}

void NavAgent::OnDisable() {
    NavWorld::Get().Remove(*this);
    // Makes the next Settle sample the mesh afresh from the transform.
    _isPlaced = false;
    _velocity = {};
    // An inactive object loses its path. If only this component was switched off, the goal is kept
    // and a routine marks the pause.
    if (!Owner().IsActive()) {
        ResetPath();
    } else if (_goal && !IsEnabled()) {
        _pause = StartRoutine(WaitUntilEnabled());
    }
}

// Does no work of its own; DropPathIfDeactivated only asks whether it is still running.
Routine NavAgent::WaitUntilEnabled() {
    co_await Until([this] { return IsEnabled(); });
}

void NavAgent::DropPathIfDeactivated() {
    if (!_pause || !_pause->IsDone()) return;
    _pause.reset();
    ResetPath();
}

void NavAgent::SetAreaMask(std::uint32_t areaMask) {
    _areaMask = areaMask;
    // The agent isn't moved here; the next Settle looks for a spot under the new mask.
    if (_surface && (_surface->AreaMask() & areaMask) == 0) _isPlaced = false;
}

bool NavAgent::IsOnMesh() {
    return Settle();
}

bool NavAgent::SetDestination(Vec3 destination) {
    if (!IsFinite(destination) || !Settle()) return false;
    // Held in mesh space, the goal stays with the surface when that moves.
    _goal = _surface->ToMesh(destination);
    Plan();
    // Plan clears the goal when it finds no path, so this reports whether planning worked.
    return HasPath();
}

bool NavAgent::SetPath(const NavPath& path) {
    // Only the destination is used; the corners are planned anew from where the agent stands.
    if (path.status != PathStatus::INVALID) return SetDestination(path.destination);
    if (IsActiveAndEnabled()) ResetPath();
    return false;
}

void NavAgent::ResetPath() {
    _goal.reset();
    _corners.clear();
    _status = PathStatus::INVALID;
    _velocity = {};
}

bool NavAgent::HasPath() {
    Settle();
    return _goal && _surface;
}

PathStatus NavAgent::Status() {
    Settle();
    return _status;
}

Vec3 NavAgent::Destination() {
    return HasPath() ? _surface->ToWorld(_corners.back()) : GetTransform().Position();
}

float NavAgent::RemainingDistance() {
    return HasPath() ? PathLength() : 0;
}

void NavAgent::SetNextPosition(Vec3 position) {
    if (!IsFinite(position) || !Settle()) return;

    // The mesh or the parent may have moved since the transform was written; only the step itself counts.
    const Vec2 step = _surface->ToMesh(position) - _surface->ToMesh(GetTransform().Position());
    _point = _surface->Mesh().Slide(_point, _point + step);
    // The corners were planned from the old point.
    Plan();
    WriteTransform();
}

bool NavAgent::Warp(Vec3 position) {
    if (!IsFinite(position)) return false;
    ResetPath();
    GetTransform().SetPosition(position);
    const bool isNearMesh = SnapTo(position);
    // A disabled agent is still moved onto the mesh, but not marked as placed, so it snaps again
    // once enabled.
    _isPlaced = isNearMesh && IsActiveAndEnabled();
    return isNearMesh;
}

/// Catches up with whatever happened to the object or the mesh since the last call. True when on a mesh.
bool NavAgent::Settle() {
    DropPathIfDeactivated();
    if (!IsActiveAndEnabled()) return false;
    NavWorld::Get().Refresh();

    if (!_isPlaced || !_surface || !_surface->IsActiveAndEnabled() || WasMovedDirectly()) {
        // The transform is the authority here: the stored point is missing, belongs to an unusable
        // surface or is out of date.
        _isPlaced = SnapTo(GetTransform().Position());
    } else if (_surfaceBuild != _surface->BuildCount()) {
        // Only the mesh was rebuilt, so the search starts from the agent's own point.
        _isPlaced = SnapTo(_surface->ToWorld(_point));
    }
    return _isPlaced;
}

bool NavAgent::WasMovedDirectly() const {
    const Transform& transform = GetTransform();
    // Under the same parent the local position must be exactly what was written, so the parent can
    // move without this counting as a move. After a change of parent only world positions can be
    // compared.
    if (transform.Parent() == _writtenParent) return transform.LocalPosition() != _writtenLocal;
    // Written as a negated test so that NaN counts as moved.
    return !(glm::distance(transform.Position(), _writtenWorld) <= REPARENT_TOLERANCE);
}

bool NavAgent::SnapTo(Vec3 position) {
    const auto spot = NavWorld::Get().Sample(position, navigation::SNAP_DISTANCE, _areaMask);
    // The old goal and corners are in the old surface's space and can't be carried over.
    if (!spot || _surface != spot->surface) ResetPath();
    if (!spot) return false;

    _surface = spot->surface;
    _surfaceBuild = _surface->BuildCount();
    _point = spot->point;
    Plan();
    WriteTransform();
    return true;
}

void NavAgent::Plan() {
    if (!_goal) return;
    _status = FindPath(_surface->Mesh(), _point, *_goal, _corners);
    if (_status == PathStatus::INVALID) ResetPath();
}

float NavAgent::PathLength() const {
    float length = 0;
    Vec2 from = _point;
    // The exchange hands over the previous corner and moves `from` on. From (0, 0) through (3, 0)
    // to (3, 4) this adds 3 and 4.
    for (const Vec2& corner : _corners) length += glm::distance(std::exchange(from, corner), corner);
    return length;
}

void NavAgent::Advance(float seconds) {
    if (!Settle()) return;
    if (_goal && seconds > 0) Walk(seconds);
    // Written even when standing still, so that the agent follows a surface that moves.
    WriteTransform();
}

void NavAgent::Walk(float seconds) {
    const float stride = _speed > 0 ? _speed * seconds : 0;
    const float toGo = PathLength() - std::max(_stoppingDistance, 0.0f);
    // With 5 to go and a stopping distance of 1, toGo is 4: a stride of 0.5 walks on, while a
    // stride of 6 is cut to 4 and arrives.
    const bool arrives = toGo <= stride;
    const Vec2 start = _point;

    float travel = Clamp(toGo, 0.0f, stride);
    // The last corner is never removed here, so front() and back() below stay valid.
    while (_corners.size() > 1 && glm::distance(_point, _corners.front()) <= travel) {
        travel -= glm::distance(_point, _corners.front());
        _point = _corners.front();
        _corners.erase(_corners.begin());
    }
    // Without a stopping distance the agent is put exactly on the last corner, leaving no rounding
    // error.
    const bool reachesEnd = arrives && _stoppingDistance <= 0;
    _point = reachesEnd ? _corners.back() : _point + Normalized(_corners.front() - _point) * travel;

    // The mesh's second coordinate is z in the surface's space.
    const Vec3 moved = _surface->GetTransform().Rotation() * Vec3(_point.x - start.x, 0, _point.y - start.y);
    _velocity = arrives ? Vec3() : moved / seconds;
    if (_updateRotation) Face(moved, seconds);
    // The status is left alone, so it can still be read after arrival, when HasPath is already
    // false.
    if (arrives) {
        _goal.reset();
        _corners.clear();
    }
}

void NavAgent::Face(Vec3 direction, float seconds) {
    // LookRotation gives the identity for a zero direction, which would slowly turn a standing
    // agent towards +z.
    if (Normalized(direction) == Vec3()) return;
    Transform& transform = GetTransform();
    transform.SetRotation(RotateTowards(transform.Rotation(), LookRotation(direction), _turnSpeed * seconds));
}

void NavAgent::WriteTransform() {
    Transform& transform = GetTransform();
    const Ref<Transform> parent = transform.Parent();
    _writtenWorld = _surface->ToWorld(_point);

    // Far from the world's origin, a detour through world space would make a standing agent tremble.
    if (parent == &_surface->GetTransform() && parent->WorldScale() == Vec3(1)) {
        _writtenLocal = {_point.x, 0, _point.y};
    } else {
        _writtenLocal = parent ? parent->InverseTransformPoint(_writtenWorld) : _writtenWorld;
    }
    // These three records are what WasMovedDirectly compares with on the next call.
    _writtenParent = parent;
    if (transform.LocalPosition() != _writtenLocal) transform.SetLocalPosition(_writtenLocal);
}

}  // namespace engine
