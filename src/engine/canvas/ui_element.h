#pragma once

#include <optional>

#include "engine/canvas/ui_rect.h"

namespace engine {

struct CanvasContext;

/// Base of the components that live in a rectangle. One that is given no UiRect gets one that fills its parent.
class UiElement : public Component {
public:
    UiRect& GetRect() const;
    /// False under a canvas group that is not interactable.
    bool IsInteractable() const;

    /// Changes what this object and its descendants inherit; false leaves them all out.
    virtual bool AffectSelf(CanvasContext& /*context*/) const { return true; }
    /// Changes what only the descendants inherit.
    virtual void AffectChildren(CanvasContext& /*context*/) const {}
    /// The length its content needs along an axis, given the width where that matters.
    virtual std::optional<float> NaturalLength(Axis2D /*axis*/, float /*width*/) const { return std::nullopt; }

    void ExpandContent(const ContentNode&) { GetRect(); }

protected:
    void OnCreate() override { GetRect(); }

private:
    mutable Ref<UiRect> _rect;

    BOOST_DESCRIBE_CLASS(UiElement, (Component), (), (), ())
};

}  // namespace engine
