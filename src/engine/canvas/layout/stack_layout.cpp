/*
 * Measures the children of rows and columns, shares out the spare room and gives each child its
 * slot. A change only puts a layout on the shared waiting list, together with the layouts directly
 * around it; ArrangeChanged later works through that list in rounds. Natural lengths are gathered
 * from the inside out, since a nested layout answers NaturalLength from its own children.
 */
#include "engine/canvas/layout/stack_layout.h"

#include "engine/reflection/type_of.h"

namespace engine {
namespace {

/// Arranging one layout can resize another. Content that never settles is given up on after this many rounds.
constexpr int MAX_ROUNDS = 16;

// A layout is listed once at most while its _isWaiting is set. Entries can turn null before their
// round comes.
std::vector<Ref<StackLayout>> waitingLayouts;

Axis2D Across(Axis2D axis) {
    return axis == HORIZONTAL ? VERTICAL : HORIZONTAL;
}

// The first element with an answer decides. No answer differs from 0: it makes the child flexible.
std::optional<float> NaturalLengthOf(const UiRect& rect, Axis2D axis, float width) {
    for (const Ref<UiElement>& element : rect.GetComponents<UiElement>()) {
        if (const std::optional<float> length = element->NaturalLength(axis, width)) return length;
    }
    return std::nullopt;
}

}  // namespace

ENGINE_REGISTER(Row);
ENGINE_REGISTER(Column);

void StackLayout::ArrangeChanged() {
    for (int round = 0; round < MAX_ROUNDS && !waitingLayouts.empty(); ++round) {
        // The list is emptied first, so layouts marked during this round go into the next one and
        // do not disturb the loop. Those left after the last round wait for the next call.
        for (const Ref<StackLayout>& layout : std::exchange(waitingLayouts, {})) {
            if (!layout) continue;
            if (layout->IsEnabled()) layout->Arrange();
            // Cleared after Arrange, so that a layout does not list itself again through changes
            // made while it arranges. A disabled one is cleared too, and can be listed again
            // later.
            layout->_isWaiting = false;
        }
    }
}

void StackLayout::OnChildChanged(const Transform& child) {
    const Ref<Transform> parent = child.Parent();
    if (const Ref<StackLayout> layout = parent ? parent->GetComponent<StackLayout>() : nullptr) {
        layout->OnContentChanged();
    }
}

void StackLayout::OnContentChanged() {
    // Climbs from parent to parent until one has no layout.
    OnChildChanged(GetTransform());
    MarkChanged();
}

void StackLayout::MarkChanged() {
    if (!Owner().IsTemplate() && !std::exchange(_isWaiting, true)) waitingLayouts.emplace_back(this);
}

std::optional<float> StackLayout::NaturalLength(Axis2D axis, float width) const {
    const Vec2 padding = _padding.Low() + _padding.High();
    // Only a width is known here, so the height is passed as 0.
    const std::vector<Item> items = MeasureItems({width - padding.x, 0});
    if (axis == _axis) return LengthOf(items) + padding[axis];

    float breadth = 0;
    for (const Item& item : items) {
        // Reads the designed size, because MeasureItems has already replaced a missing breadth
        // with the room given. The broadest child decides the result.
        const float given = item.rect->_design.size[axis];
        breadth = std::max(breadth, given != 0 ? given : NaturalLengthOf(*item.rect, axis, item.size.x).value_or(0));
    }
    return breadth + padding[axis];
}

std::vector<StackLayout::Item> StackLayout::MeasureItems(Vec2 room) const {
    std::vector<Item> items;
    for (int i = 0; i < GetTransform().ChildCount(); ++i) {
        const SceneObject& child = GetTransform().Child(i).Owner();
        const Ref<UiRect> rect = child.GetComponent<UiRect>();
        if (!rect || rect->_design.ignoresLayout || !child.IsActiveSelf() || child.IsBeingDestroyed()) continue;

        Item item{rect.Get(), rect->_design.size, false};
        const Axis2D across = Across(_axis);
        // The breadth is settled before the length, since in a column the natural height is asked
        // for at this width.
        if (item.size[across] == 0) item.size[across] = room[across];
        if (item.size[_axis] == 0) {
            const std::optional<float> natural = NaturalLengthOf(*rect, _axis, item.size.x);
            item.size[_axis] = natural.value_or(0);
            item.isFlexible = !natural;
        }
        items.push_back(item);
    }
    return items;
}

float StackLayout::LengthOf(const std::vector<Item>& items) const {
    // Without the test for empty, the unsigned size minus 1 would wrap to a huge number.
    float length = items.empty() ? 0 : _spacing * (items.size() - 1);
    for (const Item& item : items) length += item.size[_axis];
    return length;
}

/// Grows away from the anchor, wherever the pivot is.
void StackLayout::Hug(float length) {
    UiRect& rect = GetRect();
    if (rect._slotSize) return;
    const float anchor = FractionsOf(rect._design.anchor)[_axis];
    // Anchors that lie apart are brought together at the designed anchor, so that _extraSize can
    // hold the whole length.
    if (rect._anchorMin[_axis] != rect._anchorMax[_axis]) {
        rect._anchorMin[_axis] = rect._anchorMax[_axis] = anchor;
        rect._extraSize[_axis] = 0;
        rect._offset[_axis] = rect._design.at[_axis];
    }
    // Growing from 100 to 140 with the pivot at 0.5 shifts the offset by 20 for an anchor of 0, by
    // -20 for an anchor of 1 and not at all for 0.5. Hugging the same length again adds nothing.
    rect._offset[_axis] += (length - rect._extraSize[_axis]) * (rect._pivot[_axis] - anchor);
    rect._extraSize[_axis] = length;
    rect.Place();
}

void StackLayout::Arrange() {
    const Vec2 padding = _padding.Low() + _padding.High();
    std::vector<Item> items = MeasureItems(GetRect().Size() - padding);
    if (_hug) Hug(LengthOf(items) + padding[_axis]);

    // Read again, because Hug may have changed the size.
    const Vec2 room = GetRect().Size() - padding;
    const float spare = std::max(room[_axis] - LengthOf(items), 0.0f);
    const auto flexibleCount = std::ranges::count_if(items, &Item::isFlexible);
    for (Item& item : items) {
        // With 300 of room, 200 taken and two flexible children, each gets 50. The count cannot be
        // 0 inside this branch.
        if (item.isFlexible) item.size[_axis] = spare / flexibleCount;
    }

    // A column is filled from its low end too, so its children are taken last first.
    if (_axis == VERTICAL) std::ranges::reverse(items);
    const Vec2 origin = GetRect().LocalRect().Min() + _padding.Low();
    const Vec2 align = FractionsOf(_align);
    // Flexible children have used up any spare room by now, so alignment matters when there are
    // none. Children that are too long give a negative start: 340 in 300, centred, begins at -20
    // and sticks out equally at both ends.
    float next = (room[_axis] - LengthOf(items)) * align[_axis];
    for (const Item& item : items) {
        Vec2 low = (room - item.size) * align;
        low[_axis] = next;
        item.rect->SetSlot({origin.x + low.x, origin.y + low.y, item.size.x, item.size.y});
        next += item.size[_axis] + _spacing;
    }
}

}  // namespace engine
