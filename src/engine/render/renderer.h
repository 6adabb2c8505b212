#pragma once

#include <memory>
#include <span>

#include "engine/math/shapes.h"
#include "engine/scene/component.h"

namespace engine {

class Material;
class RenderQueue;

/// Base of the components that draw something in the scene. Disable one to hide it.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    /// Those that are enabled on active objects.
    static std::span<Renderer* const> Enabled();

    virtual Bounds WorldBounds() const = 0;
    /// Enabled and within the main camera's view, as things stand. Needs no window.
    bool IsVisible() const;

    /// The material it is drawn with, which others may use too; never none.
    Ref<Material> SharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material);
    /// A copy of the material for this renderer alone, made on first use.
    Material& OwnMaterial();

    /// Drawn over the interface, with world units as pixels, instead of by the camera.
    virtual bool IsOnScreen() const { return false; }
    /// Adds what it draws this frame. Never called when there is no display, so it must not affect the game.
    virtual void Submit(RenderQueue& queue) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// For a renderer that was given none.
    virtual Material& DefaultMaterial() const;

private:
    Ref<Material> _material;
    std::unique_ptr<Material> _ownMaterial;
    size_t _slot = 0;

    BOOST_DESCRIBE_CLASS(Renderer, (Component), (), (), (_material))
};

}  // namespace engine
