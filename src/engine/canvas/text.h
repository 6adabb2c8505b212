#pragma once

#include <memory>
#include <string>

#include "engine/canvas/graphic.h"

namespace engine {

struct TextLayout;

/// Outlined text in a rectangle. It understands <b>, <color=#RRGGBB> and <link=id>, and shrinks to fit.
class Text final : public Graphic {
public:
    Text();
    ~Text() override;

    /// As it was set, markup and all.
    const std::string& GetText() const { return _text; }
    /// Setting the same text again costs nothing.
    void SetText(std::string_view text);
    /// What the player reads.
    std::string PlainText() const;
    float FontSize() const { return _size; }
    void SetFontSize(float size);

    /// The identifier of the link under a screen point.
    std::optional<std::string> LinkAt(Vec2 screenPoint) const;
    /// The characters as they are placed in the rectangle.
    const TextLayout& Layout() const;
    /// The part of the rectangle, in its own space, that the lines of text take.
    Rect InkRect() const;

    std::optional<float> NaturalLength(Axis2D axis, float width) const override;
    void Draw(paint::DrawList& list, const paint::Placement& placement) const override;

private:
    struct Cache;
    Cache& Parsed() const;

    std::string _text;
    float _size = 28;
    Alignment _align = Alignment::CENTER;
    bool _wrap = false;
    bool _fit = true;
    // In ems.
    float _outline = 0.1f;
    float _lip = 0.07f;
    float _weight = 0.018f;
    Color _outlineColor = INK;

    mutable std::unique_ptr<Cache> _cache;

    BOOST_DESCRIBE_CLASS(Text, (Graphic), (), (),
                         (_text, _size, _align, _wrap, _fit, _outline, _lip, _weight, _outlineColor))
};

}  // namespace engine
