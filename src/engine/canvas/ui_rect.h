#pragma once

#include <array>
#include <optional>

#include "engine/canvas/alignment.h"
#include "engine/math/shapes.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Camera;
class Canvas;
class ContentNode;
class ContentReader;

/// Indexes a Vec2.
enum Axis2D { HORIZONTAL, VERTICAL };
enum class Edge { LEFT, RIGHT, TOP, BOTTOM };

/// Distances inwards from the four edges. In content: one number, [sideways, up and down] or [left, top, right,
/// bottom].
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 Low() const { return {left, bottom}; }
    Vec2 High() const { return {right, top}; }
    void ReadContent(const ContentNode& node, ContentReader& reader);
};
BOOST_DESCRIBE_STRUCT(Insets, (), (left, top, right, bottom))

/// A rectangle as content describes it.
struct RectDesign {
    Alignment anchor = Alignment::CENTER;
    /// From the anchor in the parent to the same place in this rectangle.
    Vec2 at;
    /// 0 on an axis stretches over the parent; in a row or column it takes what its content needs.
    Vec2 size;
    /// Kept clear on the axes that stretch.
    Insets margin;
    Vec2 pivot{0.5f};
    bool ignoresLayout = false;
};
BOOST_DESCRIBE_STRUCT(RectDesign, (), (anchor, at, size, margin, pivot, ignoresLayout))

/// The rectangle of an interface element, anchored in the nearest one above it. The object's transform sits at the
/// pivot and stays the truth about where the element is: move, turn, scale and tween that. When the parent is resized
/// the transform moves along with the anchor. On a screen canvas a world position is a pixel.
class UiRect final : public Component {
public:
    /// The rectangle in the object's own space.
    Rect LocalRect() const { return _isPlaced ? _rect : Measure(); }
    Vec2 Size() const { return LocalRect().Size(); }
    /// Keeps the anchors and the pivot's place.
    void SetSize(Vec2 size);
    void SetLength(Axis2D axis, float length);

    /// Fractions of the parent, from its bottom left. Changing them keeps the offsets.
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    /// Fractions of the rectangle. Changing it keeps the anchored position.
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);

    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// The bottom-left corner's offset from the lower anchor, and the top-right corner's from the upper one.
    Vec2 OffsetMin() const { return AnchoredPosition() - _extraSize * _pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + _extraSize; }
    void SetOffsets(Vec2 min, Vec2 max);
    /// Anchors one axis to an edge of the parent, `inset` inside it.
    void PlaceFromEdge(Edge edge, float inset, float length);

    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The box around the corners; on a screen canvas, in pixels.
    Rect WorldRect() const;
    /// Where a screen point meets the rectangle's plane. A world canvas is seen through `camera`, or else
    /// through its event camera.
    std::optional<Vec3> ScreenToWorld(Vec2 screenPoint, Ref<Camera> camera = nullptr) const;
    /// The same point in the object's own space.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    /// The outermost canvas at or above this element.
    Ref<Canvas> RootCanvas() const;
    /// Arranges the rows and columns at and below this element now, instead of at the end of the frame.
    void RebuildLayout();

    void ReadContent(const ContentNode& node, ContentReader& reader);

private:
    friend class StackLayout;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    UiRect* ParentRect() const;
    Rect Measure() const;
    Vec2 AnchorPoint() const;
    /// Follows the parent's rectangle, and has the descendants follow this one.
    void Place();
    void PlaceChildren(Transform& parent);
    void Resize();
    /// A row or column decides where this rectangle lies in it.
    void SetSlot(const Rect& slot);
    void OnShapeSet();

    RectDesign _design;
    Vec2 _anchorMin{0}, _anchorMax{1}, _pivot{0.5f};
    /// The size beyond the distance between the anchors.
    Vec2 _extraSize;
    /// The anchored position that was asked for; the transform may have been moved since.
    Vec2 _offset;
    /// How much of the transform's local position is due to the anchors and the offset.
    Vec2 _applied;

    Rect _rect;
    bool _isPlaced = false;
    Ref<UiRect> _placedIn;
    std::optional<Vec2> _slotSize;

    BOOST_DESCRIBE_CLASS(UiRect, (Component), (), (),
                         (_design, _anchorMin, _anchorMax, _pivot, _extraSize, _offset, _applied))
};

}  // namespace engine
