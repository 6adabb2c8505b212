#pragma once

#include <string_view>

#include "engine/canvas/events/pointer.h"
#include "engine/canvas/ui_element.h"

namespace engine {

class CanvasGroup;
class Image;

/// A thumb stick that appears where a touch lands in its rectangle and goes back to its place on release. The arrow
/// keys and WASD push it too. It works at any alpha, but not while input is blocked or its group is not interactable.
/// At rest it may give way, fading out while it lies over a part of a world canvas that shows where it gives way, or
/// over one held on screen that never gives way, such as a call for help.
class OnScreenStick final : public UiElement, public IPointerHandler {
public:
    /// The active stick whose object has that name.
    static Ref<OnScreenStick> Find(std::string_view name);
    /// That stick's axes; zero when there is none.
    static Vec2 AxesOf(std::string_view name);

    /// Right and up, no longer than 1.
    Vec2 Axes() const;
    /// How far a finger travels for a full push, in pixels.
    float RadiusInPixels() const;

    Ref<Image> BaseImage() const { return _base; }
    Ref<Image> KnobImage() const { return _knob; }
    /// While set, the stick leaves its visuals where they are and does not light them. Its axes still work.
    bool AreVisualsDisabled() const { return _areVisualsDisabled; }
    void SetVisualsDisabled(bool disabled);
    /// The glow around a held stick.
    void SetShowsHighlight(bool shows);
    /// The mark that points the way of the push and brightens with its strength.
    void SetShowsTension(bool shows);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerDrag(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    bool WantsDrags() const override { return true; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void ShowPush(Vec2 axes);
    void GiveWay();
    bool IsInUse() const;

    float _radius = 64;
    float _deadZone = 0.08f;
    Ref<Image> _base;
    Ref<Image> _knob;
    Ref<CanvasGroup> _highlight;
    Ref<CanvasGroup> _tension;
    /// Dimmed to `_restAlpha` while the stick is not in use.
    Ref<CanvasGroup> _visuals;
    float _restAlpha = 0.5f;
    /// At rest, fades out over what the world's canvases show that gives way, such as a price, and over the bubbles
    /// that they hold on screen.
    bool _givesWay = false;
    /// How much of the resting stick shows after giving way: from 1, all of it, to 0.
    float _shareShown = 1;

    bool _areVisualsDisabled = false;
    bool _isHeld = false;
    Vec2 _center;
    Vec2 _touchAxes;
    Vec2 _shownAxes;
    std::optional<Vec2> _restPosition;

    BOOST_DESCRIBE_CLASS(OnScreenStick, (UiElement), (), (),
                         (_radius, _deadZone, _base, _knob, _highlight, _tension, _visuals, _restAlpha, _givesWay))
};

}  // namespace engine
