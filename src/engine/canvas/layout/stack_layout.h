#pragma once

#include <vector>

#include "engine/canvas/ui_element.h"

namespace engine {

/// Lines up its active children along one axis. It does so once at the end of a frame in which something changed;
/// UiRect::RebuildLayout does so at once.
///
/// A child keeps the size it was given. Where it has none it fills the line's breadth, and along the line takes what
/// its text, row or column needs, or else a share of what is left.
class StackLayout : public UiElement {
public:
    /// Arranges every layout that is waiting. The engine calls this before it draws.
    static void ArrangeChanged();
    /// Tells the layout that holds `child`, if there is one, that the child's size or presence has changed.
    static void OnChildChanged(const Transform& child);

    /// The room this layout needs may have changed, so those around it are arranged too.
    void OnContentChanged();
    void MarkChanged();

    std::optional<float> NaturalLength(Axis2D axis, float width) const override;

protected:
    explicit StackLayout(Axis2D axis) : _axis(axis) {}

private:
    /// A child and its size; a flexible one has no length along the axis yet.
    struct Item {
        UiRect* rect;
        Vec2 size;
        bool isFlexible;
    };

    void OnEnable() override { OnContentChanged(); }

    std::vector<Item> MeasureItems(Vec2 room) const;
    float LengthOf(const std::vector<Item>& items) const;
    void Hug(float length);
    void Arrange();

    Axis2D _axis;
    Alignment _align = Alignment::CENTER;
    float _spacing = 0;
    Insets _padding;
    /// Makes its own length that of its children.
    bool _hug = false;
    bool _isWaiting = false;

    BOOST_DESCRIBE_CLASS(StackLayout, (UiElement), (), (), (_align, _spacing, _padding, _hug))
};

/// Children from left to right.
class Row final : public StackLayout {
public:
    Row() : StackLayout(HORIZONTAL) {}

private:
    BOOST_DESCRIBE_CLASS(Row, (StackLayout), (), (), ())
};

/// Children from top to bottom.
class Column final : public StackLayout {
public:
    Column() : StackLayout(VERTICAL) {}

private:
    BOOST_DESCRIBE_CLASS(Column, (StackLayout), (), (), ())
};

}  // namespace engine
