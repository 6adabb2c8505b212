#pragma once

#include "engine/canvas/events/pointer.h"
#include "engine/canvas/ui_element.h"

namespace engine {

/// Lets the player drag and fling a content rectangle within a viewport, its parent, and springs it back from beyond
/// its ends. Code may move the content too. Put a RectMask on the viewport.
class ScrollView final : public UiElement, public IPointerHandler {
public:
    Ref<UiRect> Content() const { return _content; }
    void SetContent(Ref<UiRect> content) { _content = content; }
    /// Its own rectangle unless another was set.
    UiRect& Viewport() const { return _viewport ? *_viewport : GetRect(); }
    void SetViewport(Ref<UiRect> viewport) { _viewport = viewport; }
    bool Scrolls(Axis2D axis) const { return axis == HORIZONTAL ? _horizontal : _vertical; }
    void SetScrolls(bool horizontally, bool vertically);

    /// 0 shows the content's left or bottom end and 1 its right or top end. 0 when all of it is in view.
    float NormalizedPosition(Axis2D axis) const;
    /// Also ends a fling.
    void SetNormalizedPosition(Axis2D axis, float position);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnWheel(float notches) override;
    bool WantsDrags() const override { return true; }

private:
    void OnLateFrame() override;
    void OnDisable() override;

    /// How far the viewport's low edge lies past the content's.
    float Scrolled(Axis2D axis) const;
    void SetScrolled(Axis2D axis, float distance);
    float HiddenLength(Axis2D axis) const;
    /// The nearest distance at which the content may rest.
    float Resting(Axis2D axis, float distance) const;
    void Coast(Axis2D axis, float seconds);

    Ref<UiRect> _content;
    Ref<UiRect> _viewport;
    bool _horizontal = false;
    bool _vertical = false;

    bool _isHeld = false;
    Vec2 _grabPoint;
    Vec2 _grabScrolled;
    Vec2 _lastScrolled;
    Vec2 _velocity;

    BOOST_DESCRIBE_CLASS(ScrollView, (UiElement), (), (), (_content, _viewport, _horizontal, _vertical))
};

}  // namespace engine
