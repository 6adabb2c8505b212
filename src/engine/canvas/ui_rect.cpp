/*
 * Computes each rectangle from its parent's size, its anchors and its pivot, and keeps the
 * transform in step. Setters change the anchor data and call OnShapeSet, which runs Place and
 * tells the layout above. Place shifts the transform by the change in the anchored position since
 * last time, then Resize measures again and, if the rectangle changed, places the descendants. A
 * slot given by a StackLayout overrides both size and position until the element gets a new
 * parent.
 */
#include "engine/canvas/ui_rect.h"

#include "engine/assets/content_reader.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout/stack_layout.h"
#include "engine/render/camera.h"

namespace engine {

ENGINE_REGISTER(UiRect);

void Insets::ReadContent(const ContentNode& node, ContentReader& reader) {
    if (node.IsMap() || (node.IsList() && node.Items().size() == 4)) return reader.ReadFields(node, ViewOf(*this));
    // Two values are sideways, then up and down: [10, 4] gives left and right 10, top and bottom
    // 4.
    const auto both = reader.Read<Vec2>(node);
    *this = {both.x, both.y, both.x, both.y};
}

void UiRect::ReadContent(const ContentNode& node, ContentReader& reader) {
    if (node) reader.ReadFields(node, ViewOf(_design));
    const Vec2 anchor = FractionsOf(_design.anchor);
    _pivot = _design.pivot;
    for (const Axis2D axis : {HORIZONTAL, VERTICAL}) {
        // Each axis is settled alone. A size of 0 with margins 10 and 20 gives an extra size of
        // -30, so a parent 200 wide leaves 170.
        const bool stretches = _design.size[axis] == 0;
        const float low = _design.margin.Low()[axis];
        _anchorMin[axis] = stretches ? 0 : anchor[axis];
        _anchorMax[axis] = stretches ? 1 : anchor[axis];
        _extraSize[axis] = stretches ? -low - _design.margin.High()[axis] : _design.size[axis];
        const float lowEdge = stretches ? low : -anchor[axis] * _extraSize[axis];
        // The offset is kept for the pivot, while the design speaks of the anchor. With size 100,
        // anchor 1, at -10 and pivot 0.5 it is -10 - 100 + 50 = -60, which leaves the right edge
        // 10 inside the parent's.
        _offset[axis] = _design.at[axis] + lowEdge + _pivot[axis] * _extraSize[axis];
    }
}

void UiRect::SetSize(Vec2 size) {
    SetLength(HORIZONTAL, size.x);
    SetLength(VERTICAL, size.y);
}

void UiRect::SetLength(Axis2D axis, float length) {
    if (Size()[axis] == length) return;
    const UiRect* parent = ParentRect();
    // Only the part beyond the anchors' span is stored: length 150 across a full span of 200 gives
    // -50, and the rectangle still follows the parent.
    _extraSize[axis] = length - (parent ? parent->Size()[axis] * (_anchorMax[axis] - _anchorMin[axis]) : 0);
    _design.size[axis] = length;
    OnShapeSet();
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    OnShapeSet();
}

void UiRect::SetPivot(Vec2 pivot) {
    _pivot = pivot;
    OnShapeSet();
}

Vec2 UiRect::AnchoredPosition() const {
    // Adds whatever the transform was moved by since the last placement: offset 10, applied 60 and
    // a local position of 75 give 25.
    return _offset + (Vec2(GetTransform().LocalPosition()) - _applied);
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    if (!_isPlaced) Place();
    _offset = position;
    // Recorded together with the transform, so the next Place finds no difference and does not
    // shift it again.
    _applied = AnchorPoint() + _offset;
    GetTransform().SetLocalPosition({_applied, GetTransform().LocalPosition().z});
}

void UiRect::SetOffsets(Vec2 min, Vec2 max) {
    _extraSize = max - min;
    OnShapeSet();
    // The reverse of OffsetMin: offsets 10 and 110 with pivot 0.5 give an extra size of 100 and a
    // position of 60.
    SetAnchoredPosition(min + _extraSize * _pivot);
}

void UiRect::PlaceFromEdge(Edge edge, float inset, float length) {
    const Axis2D axis = edge == Edge::LEFT || edge == Edge::RIGHT ? HORIZONTAL : VERTICAL;
    const bool isHigh = edge == Edge::RIGHT || edge == Edge::TOP;
    Vec2 min = OffsetMin(), max = OffsetMax();
    _anchorMin[axis] = _anchorMax[axis] = isHigh ? 1 : 0;
    // Offsets from a high edge run negative: inset 10 and length 50 give -60 to -10. The other
    // axis keeps the offsets it had.
    min[axis] = isHigh ? -inset - length : inset;
    max[axis] = min[axis] + length;
    SetOffsets(min, max);
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
    const Vec2 min = LocalRect().Min(), max = LocalRect().Max();
    const auto world = [this](float x, float y) { return GetTransform().TransformPoint({x, y, 0}); };
    return {world(min.x, min.y), world(min.x, max.y), world(max.x, max.y), world(max.x, min.y)};
}

Rect UiRect::WorldRect() const {
    const std::array<Vec3, 4> corners = WorldCorners();
    const Vec3 min = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    const Vec3 max = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

std::optional<Vec3> UiRect::ScreenToWorld(Vec2 screenPoint, Ref<Camera> camera) const {
    const Ref<Canvas> canvas = RootCanvas();
    // Outside a world canvas, screen points and world positions are the same, so no camera is
    // needed.
    if (!canvas || !canvas->IsInWorld()) return Vec3(screenPoint, 0);
    if (!camera) camera = canvas->EventCamera();
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenRay(screenPoint);
    const auto distance = Plane::Through(GetTransform().Position(), GetTransform().Forward()).Intersect(ray);
    return distance ? std::optional(ray.At(*distance)) : std::nullopt;
}

std::optional<Vec2> UiRect::ScreenToLocal(Vec2 screenPoint) const {
    const std::optional<Vec3> world = ScreenToWorld(screenPoint);
    const Vec3 scale = GetTransform().WorldScale();
    // A flattened element has no inverse transform, so no local point exists.
    if (!world || scale.x == 0 || scale.y == 0) return std::nullopt;
    return Vec2(GetTransform().InverseTransformPoint(*world));
}

bool UiRect::ContainsScreenPoint(Vec2 screenPoint) const {
    const std::optional<Vec2> local = ScreenToLocal(screenPoint);
    return local && LocalRect().Contains(*local);
}

Ref<Canvas> UiRect::RootCanvas() const {
    const auto canvases = GetComponentsInParents<Canvas>(Inactive::INCLUDE);
    return canvases.empty() ? nullptr : canvases.back();
}

void UiRect::RebuildLayout() {
    Place();
    for (const Ref<StackLayout>& layout : GetComponentsInChildren<StackLayout>()) layout->OnContentChanged();
    StackLayout::ArrangeChanged();
}

void UiRect::OnEnable() {
    Place();
    StackLayout::OnChildChanged(GetTransform());
}

void UiRect::OnDisable() {
    StackLayout::OnChildChanged(GetTransform());
}

void UiRect::OnParentChanged() {
    // Moving between plain objects under the same rectangle changes nothing here.
    if (_placedIn == ParentRect()) return;
    // _placedIn still names the old parent until Place runs, which is the last chance to tell its
    // layout that a child has left.
    if (const Ref<StackLayout> left = _placedIn ? _placedIn->GetComponent<StackLayout>() : nullptr) {
        left->OnContentChanged();
    }
    OnShapeSet();
}

void UiRect::OnShapeSet() {
    Place();
    StackLayout::OnChildChanged(GetTransform());
}

UiRect* UiRect::ParentRect() const {
    const Ref<Transform> parent = GetTransform().Parent();
    return parent ? parent->GetComponentInParents<UiRect>(Inactive::INCLUDE).Get() : nullptr;
}

Rect UiRect::Measure() const {
    const UiRect* parent = ParentRect();
    const Vec2 between = parent ? parent->Size() * (_anchorMax - _anchorMin) : Vec2(0);
    // A slot size wins over the anchors. The clamp matters when margins exceed the parent: 20 - 30
    // gives 0.
    const Vec2 size = glm::max(_slotSize.value_or(between + _extraSize), 0.0f);
    return {-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
}

Vec2 UiRect::AnchorPoint() const {
    const UiRect* parent = ParentRect();
    if (!parent) return Vec2(0);
    // In the parent's own space, whose origin is its pivot. Anchors 0 and 1 with pivot 0.5 give
    // the parent's middle.
    return parent->LocalRect().Min() + parent->Size() * glm::mix(_anchorMin, _anchorMax, _pivot);
}

void UiRect::Place() {
    UiRect* parent = ParentRect();
    if (parent && !parent->_isPlaced) parent->Place();

    const Vec2 wanted = AnchorPoint() + _offset;
    // A new parent must not undo the pose that reparenting chose to keep.
    const bool hasNewParent = _isPlaced && _placedIn != parent;
    if (hasNewParent) _slotSize.reset();
    if (!hasNewParent && !_slotSize && wanted != _applied) {
        // Shifting by the difference keeps moves made by others: when the applied position goes
        // from 60 to 80, a transform at 75 goes to 95.
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() + Vec3(wanted - _applied, 0));
    }
    // Recorded even when the transform stayed put, so that later shifts are measured from this
    // parent and anchor.
    _applied = wanted;
    _placedIn = parent;
    Resize();
}

void UiRect::Resize() {
    const Rect rect = Measure();
    // An unchanged rectangle ends the cascade here, as the descendants depend only on it. The
    // first placement always goes through.
    if (_isPlaced && rect == _rect) return;
    _rect = rect;
    // Must be set before the children are placed, since a child places an unplaced parent first
    // and the two would call each other without end.
    _isPlaced = true;
    PlaceChildren(GetTransform());
    if (const Ref<StackLayout> layout = GetComponent<StackLayout>()) layout->MarkChanged();
}

void UiRect::PlaceChildren(Transform& parent) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        if (const Ref<UiRect> child = parent.Child(i).GetComponent<UiRect>()) {
            child->Place();
        } else {
            // An object without a rectangle is passed through, because its descendants are
            // anchored in the same one above.
            PlaceChildren(parent.Child(i));
        }
    }
}

void UiRect::SetSlot(const Rect& slot) {
    // Takes up a new parent first; done later, that step would clear the slot size set below.
    Place();
    _slotSize = slot.Size();
    GetTransform().SetLocalPosition({slot.Min() + slot.Size() * _pivot, GetTransform().LocalPosition().z});
    Resize();
}

}  // namespace engine
