#pragma once

#include "engine/scene/scene_object.h"

namespace VeltoEngine {

/// Where a spawner gets its objects and gives them back.
class IObjectInstantiator {
public:
    virtual ~IObjectInstantiator() = default;
    virtual engine::Ref<engine::SceneObject> CreateInstance() = 0;
    virtual void DestroyInstance(engine::Ref<engine::SceneObject> instance) = 0;
    /// Whether CreateInstance may hand out an object that somebody still holds.
    virtual bool _pCanReuseInstances() const = 0;
};

/// Plainly copies a template and destroys the copies.
class BasicPrefabInstantiator : public engine::Component, public IObjectInstantiator {
public:
    engine::Ref<engine::SceneObject> CreateInstance() override;
    void DestroyInstance(engine::Ref<engine::SceneObject> instance) override;
    bool _pCanReuseInstances() const override { return false; }

    engine::Ref<engine::SceneObject> _prefab;

    BOOST_DESCRIBE_CLASS(BasicPrefabInstantiator, (engine::Component), (_prefab), (), ())
};

}  // namespace VeltoEngine
