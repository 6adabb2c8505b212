/*
 * Moves the player by pushing the stick through the session's finger, over whichever nav mesh is
 * underfoot. WalkTo plans a fresh route each frame, lets AroundWheels bend the heading, pushes and
 * steps the session; Lean pushes one fixed way instead. WalkTo holds its goal in mesh coordinates,
 * because the raft moves through the world while the player crosses it. Both give up when the
 * player's behaviour changes.
 */
#include "autoplay/walker.h"

#include "engine/navigation/nav_surface.h"
#include "engine/scene/scene.h"
#include "game/voyage/raft.h"
#include "game/voyage/raft_wheel.h"
#include "game/world/safe_haven.h"

using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace autoplay {
namespace {

constexpr float ARRIVAL_DISTANCE = 0.2f;
constexpr float LONGEST_WALK_SECONDS = 10;
/// Clear of the stick's dead zone.
constexpr float LIGHTEST_PUSH = 0.2f;
constexpr float WHEEL_BERTH = 2.1f;

Vec2 Flat(Vec3 vector) {
    return {vector.x, vector.z};
}

std::vector<Vec2> Route(const engine::NavSurface& floor, Vec2 to) {
    const Vec2 from = floor.ToMesh(PlayerPosition());
    std::vector<Vec2> corners;
    // Without a route the walk ends where it starts, so callers can take back() unchecked, and
    // WalkTo finds no distance left to go.
    if (!floor.Mesh().FindRoute(from, to, corners) || corners.empty()) corners = {from};
    return corners;
}

}  // namespace

EBehaviour PlayerBehaviour() {
    return GameManager::_pPlayer() ? GameManager::_pPlayer()->GetBehaviour() : EBehaviour::NONE;
}

Vec3 PlayerPosition() {
    return GameManager::_pPlayer()->_pPosition();
}

bool IsPlayerWalking() {
    return PlayerBehaviour() == EBehaviour::PLAYER_MOVE_ON_RAFT || PlayerBehaviour() == EBehaviour::MOVE_ON_SAFE_HAVEN;
}

float FlatDistance(Vec3 a, Vec3 b) {
    return glm::distance(Flat(a), Flat(b));
}

engine::NavSurface& Walker::Floor() {
    if (PlayerBehaviour() != EBehaviour::MOVE_ON_SAFE_HAVEN)
        return *GameManager::_pRaft()->GetComponent<engine::NavSurface>();
    return *GameManager::_pCurrentSafeHaven()->GetComponent<engine::NavSurface>();
}

Vec3 Walker::NearestReachable(Vec3 place) {
    return Floor().ToWorld(Route(Floor(), Floor().ToMesh(place)).back());
}

bool Walker::CanReach(Vec3 place, float tolerance) {
    return FlatDistance(NearestReachable(place), place) <= tolerance;
}

bool Walker::WalkTo(Vec3 place, const Condition& isDone) {
    const Ref<engine::NavSurface> floor = Floor();
    const Vec2 goal = floor->ToMesh(place);
    const EBehaviour behaviour = PlayerBehaviour();
    const float fullStep = GameManager::_pPlayer()->_pMoveSpeed() * _session.FrameSeconds();

    for (const double end = _session.Now() + LONGEST_WALK_SECONDS; _session.Now() < end; _session.Step()) {
        if (!floor || !GameManager::_pPlayer()) return false;
        // Asked before the behaviour check, so a change of behaviour that the caller is waiting
        // for counts as success.
        if (isDone && isDone()) return true;
        if (PlayerBehaviour() != behaviour) return false;

        const Vec2 here = floor->ToMesh(PlayerPosition());
        const std::vector<Vec2> corners = Route(*floor, goal);
        const float left = glm::distance(here, corners.back());
        if (left < ARRIVAL_DISTANCE) return true;
        // The last corner is at least 0.2 away by now, so a corner beyond 0.1 is sure to be found
        // and next can be dereferenced.
        const auto next = std::ranges::find_if(
            corners, [&](Vec2 corner) { return glm::distance(here, corner) > ARRIVAL_DISTANCE / 2; });
        const Vec2 direction = AroundWheels(engine::Normalized(*next - here), floor->ToWorld(goal));
        // Eases off close to a corner so as not to overshoot it: with a full step of 0.25, a
        // corner 0.15 away gets a push of 0.6.
        _session.finger.Push(direction * std::clamp(glm::distance(here, *next) / fullStep, LIGHTEST_PUSH, 1.0f));
    }
    return false;
}

Vec2 Walker::AroundWheels(Vec2 direction, Vec3 destination) {
    for (const Ref<RaftWheel>& wheel : engine::FindAllInScene<RaftWheel>()) {
        const Vec3 hub = wheel->GetTransform().Position();
        const Vec2 toHub = Flat(hub - PlayerPosition());
        if (wheel->_pState() != RaftWheel::EState::IDLE || FlatDistance(hub, destination) < WHEEL_BERTH) continue;
        if (glm::length(toHub) > WHEEL_BERTH || glm::dot(toHub, direction) <= 0) continue;
        // A quarter turn from the hub: toHub (0, 2) gives (1, 0), and a heading of (-0.6, 0.8)
        // flips that to (-1, 0), the side it already leans to. The detour is taken if the floor
        // reaches half a unit that way.
        const Vec2 tangent = engine::Normalized(Vec2(toHub.y, -toHub.x));
        const Vec2 detour = tangent * engine::Sign(glm::dot(tangent, direction));
        if (CanReach(PlayerPosition() + Vec3(detour.x, 0, detour.y) / 2.0f, 0.1f)) return detour;
    }
    return direction;
}

bool Walker::Lean(Vec2 direction, const Condition& isDone, float maxSeconds) {
    const EBehaviour behaviour = PlayerBehaviour();
    _session.WaitUntil(
        [&] {
            // WaitUntil asks this before each step, so the push is renewed every frame. A change
            // of behaviour ends the wait too, hence the second isDone() below.
            if (isDone() || PlayerBehaviour() != behaviour) return true;
            _session.finger.Push(direction);
            return false;
        },
        maxSeconds);
    return isDone();
}

}  // namespace autoplay
