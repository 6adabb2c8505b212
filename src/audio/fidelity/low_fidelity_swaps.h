#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

// Components that lighten the scene on a weak device. Each acts once, at its creation, and never undoes it.

/// Shows a lighter object in place of another.
class SwapGameObjectOnLowFidelity : public engine::Component {
public:
    void CheckSwap();
    void DoSwap();

    engine::Ref<engine::SceneObject> originalGO;
    engine::Ref<engine::SceneObject> lowFiGO;

private:
    void OnCreate() override { CheckSwap(); }

    BOOST_DESCRIBE_CLASS(SwapGameObjectOnLowFidelity, (engine::Component), (originalGO, lowFiGO), (), ())
};

/// Disables the listed components or, with none listed, deactivates its object.
class DeactivateOnLowFidelity : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[DeactivateOnLowFidelity] ";

    void CheckDeactivate();
    void DoDeactivate();

private:
    void OnCreate() override { CheckDeactivate(); }

    std::vector<engine::Ref<engine::Component>> _components;

    BOOST_DESCRIBE_CLASS(DeactivateOnLowFidelity, (engine::Component), (), (), (_components))
};

/// Gives the first renderer of its object, and optionally of each descendant, a cheaper material.
class LowFidelityMaterialSwap : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[LowFidelityMaterialSwap] ";

    void DoSwap();

private:
    using DSwapFunction = void (LowFidelityMaterialSwap::*)(engine::Renderer&, engine::Material& normalMaterial) const;

    void OnCreate() override;
    DSwapFunction ChooseSwapFunction() const;
    void DoSwapRecursive(const engine::Transform& transform, DSwapFunction swap) const;
    void DoSwap_Default(engine::Renderer& renderer, engine::Material& normalMaterial) const;
    void DoSwap_Specific(engine::Renderer& renderer, engine::Material& normalMaterial) const;
    void DoSwap_LookUp(engine::Renderer& renderer, engine::Material& normalMaterial) const;
    void DoSwap_SpecificLookUp(engine::Renderer& renderer, engine::Material& normalMaterial) const;

    /// None asks LowFidelityMaterialLookUp.
    engine::Ref<engine::Material> _lowFiMaterial;
    /// When set, other materials are left alone.
    engine::Ref<engine::Material> _specificNormalMaterial;
    bool _affectChildren = false;

    BOOST_DESCRIBE_CLASS(LowFidelityMaterialSwap, (engine::Component), (), (),
                         (_lowFiMaterial, _specificNormalMaterial, _affectChildren))
};
