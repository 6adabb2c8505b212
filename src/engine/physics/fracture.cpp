/*
 * Replaces an object with a burst of pooled pieces. Explode first switches the colliders off and
 * measures their space, then borrows pieces from the FragmentPool, scatters them through that
 * space and launches them, and lastly destroys the object.
 */
#include "engine/physics/fracture.h"

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/fragment_pool.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float SLOWEST_SHARE = 0.5f;
constexpr float MAX_SPIN = 540;

Vec3 RandomOffsetInUnitBox() {
    // Braces fix the order of the draws.
    return Vec3{random::Range(-1.0f, 1.0f), random::Range(-1.0f, 1.0f), random::Range(-1.0f, 1.0f)};
}

}  // namespace

ENGINE_REGISTER(Fracture);

void Fracture::Explode() {
    // The object outlives Destroy until the frame ends, so a second call in that time must be
    // turned away here.
    if (Owner().IsBeingDestroyed()) return;

    const Bounds space = RetireColliders();
    std::erase(_fragments, nullptr);
    // With 5 templates and a count of 12, the first two are thrown three times and the others
    // twice.
    for (int index = 0; index < _count && !_fragments.empty(); ++index) {
        Throw(*_fragments[index % _fragments.size()], space);
    }
    Destroy(Owner());
}

/// Switches the colliders off, lest they hold the fragments back, and gives the space they took up.
Bounds Fracture::RetireColliders() {
    // Starts from the first valid collider, since an empty box would drag the origin in. If none
    // is valid, the pieces start from the object's position.
    std::optional<Bounds> space;
    for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>()) {
        collider->SetEnabled(false);
        if (!collider->WorldShape().IsValid()) continue;
        if (!space) space = collider->WorldBounds();
        space->Encapsulate(collider->WorldBounds());
    }
    return space.value_or(Bounds{GetTransform().Position()});
}

void Fracture::Throw(const SceneObject& fragment, const Bounds& from) {
    // Under the root, the fragments follow when the world is shifted.
    const Ref<Transform> parent = GetTransform().Parent() ? &GetTransform().Root() : nullptr;
    SceneObject& piece = FragmentPool::Get().Lend(fragment, parent, _seconds);

    const Vec3 offset = RandomOffsetInUnitBox();
    piece.GetTransform().SetPosition(from.center + offset * from.extents);
    piece.GetTransform().SetRotation(Euler(RandomOffsetInUnitBox() * 180.0f));

    // The offset that placed the piece also steers it, so it flies away from the centre. The fixed
    // 1 keeps it rising: even from a corner, 1 / sqrt(3) = 0.58 of its speed is upward.
    const Vec3 velocity = Normalized(Vec3(offset.x, 1, offset.z)) * _speed * random::Range(SLOWEST_SHARE, 1.0f);
    const Vec3 spin = random::InsideUnitSphere() * MAX_SPIN;
    if (const Ref<RigidBody> body = piece.GetComponent<RigidBody>()) body->Launch(velocity, spin);
}

}  // namespace engine
