#pragma once

#include <vector>

#include "engine/math/shapes.h"
#include "engine/scene/component.h"

namespace engine {

/// Lets an object burst into pooled fragments that fly apart, fall and shrink away.
class Fracture : public Component {
public:
    /// Throws the fragments out of the space that the object's colliders take up, and destroys the object.
    /// It stays active and parented until the frame ends, so it can still send a message up. Works once.
    void Explode();

private:
    Bounds RetireColliders();
    void Throw(const SceneObject& fragment, const Bounds& from);

    /// Templates with a `RigidBody` on their root, used in turn.
    std::vector<Ref<SceneObject>> _fragments;
    int _count = 12;
    float _speed = 8;
    float _seconds = 3;

    BOOST_DESCRIBE_CLASS(Fracture, (Component), (), (), (_fragments, _count, _speed, _seconds))
};

}  // namespace engine
