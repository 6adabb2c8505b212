#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/ui_element.h"

namespace engine {

class Camera;

/// The surface that interface elements are drawn on, in sibling order, parents first.
///
/// An outermost screen canvas covers the screen and scales so that at least REFERENCE_SIZE units show. A world canvas
/// is a rectangle in the scene, read from its -z side. A canvas inside another can give its part an order of its own,
/// and hides it while disabled. An inner canvas may also draw its part on top, or keep it on the screen.
class Canvas final : public UiElement {
public:
    static inline const Vec2 REFERENCE_SIZE{540, 960};

    /// The enabled canvases that lie in no other, oldest first.
    static std::vector<Canvas*> Roots();

    bool IsInWorld() const { return _world; }
    /// Higher is drawn later and takes the pointer first.
    int SortingOrder() const { return _order.value_or(0); }
    void SetSortingOrder(int order) { _order = order; }
    /// The camera through which the pointer reaches a world canvas.
    Ref<Camera> EventCamera() const { return _eventCamera; }
    void SetEventCamera(Ref<Camera> camera) { _eventCamera = camera; }

    /// A world canvas that is drawn square to the camera, whatever its rotation.
    bool FacesCamera() const { return _facesCamera; }
    /// A world canvas, or a part of one, that nothing in the scene hides.
    bool IsOnTop() const { return _onTop; }
    /// A world canvas, or a part of one, that slides along the edges of the screen's safe area to stay whole while its
    /// origin is near or past them. Once that is farther out than the part's size, the part fades out where it is.
    bool KeepsOnScreen() const { return _keepOnScreen; }
    /// A part drawn on top that fades out while it would lie over a control of the screen, or over another such part
    /// that ranks above it: a higher order, else one slid less far to stay on screen, else a nearer one.
    bool GivesWay() const { return _givesWay; }
    /// A screen canvas, or a part of one, whose drawn elements the world's parts that keep on screen keep clear of too.
    bool IsKeptClear() const { return _keptClear; }
    /// How much of the part shows after giving way: from 1, all of it, to 0.
    float ShareShownAfterGivingWay() const { return _shareShown; }
    void SetShareShownAfterGivingWay(float share) const { _shareShown = share; }

    bool AffectSelf(CanvasContext& context) const override;

private:
    friend void FitScreenCanvases();

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void FitToScreen();

    bool _world = false;
    std::optional<int> _order;
    bool _facesCamera = false;
    bool _onTop = false;
    bool _keepOnScreen = false;
    bool _givesWay = false;
    bool _keptClear = false;
    mutable float _shareShown = 1;
    Ref<Camera> _eventCamera;
    bool _isRoot = true;

    BOOST_DESCRIBE_CLASS(Canvas, (UiElement), (), (),
                         (_world, _order, _facesCamera, _onTop, _keepOnScreen, _givesWay, _keptClear, _eventCamera))
};

/// Pixels to a unit of a screen canvas.
float ScreenCanvasScale();
/// Follows a change of the screen's size. The engine calls this as a frame begins.
void FitScreenCanvases();

}  // namespace engine
