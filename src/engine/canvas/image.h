#pragma once

#include "engine/canvas/graphic.h"

namespace engine {

class Symbol;
class Texture;

/// Which part of an image a fill amount below 1 leaves.
enum class FillMode { FROM_LEFT, FROM_BOTTOM, CLOCKWISE };
BOOST_DESCRIBE_ENUM(FillMode, FROM_LEFT, FROM_BOTTOM, CLOCKWISE)

/// A sprite, a symbol, or else a panel: a box that may be rounded and have an outline, a lip, a gradient and a shadow.
class Image final : public Graphic {
public:
    /// A sprite keeps its proportions and is tinted by the colour.
    Ref<Texture> Sprite() const { return _sprite; }
    /// Setting none leaves the image empty.
    void SetSprite(Ref<Texture> sprite);
    /// From 0 to 1.
    float FillAmount() const { return _fill; }
    void SetFillAmount(float amount);

    float LipHeight() const { return _lip; }
    /// How far the face has been pushed down into the lip.
    void SetSink(float depth) { _sink = depth; }

    void Draw(paint::DrawList& list, const paint::Placement& placement) const override;

private:
    void DrawSprite(paint::DrawList& list, const paint::Placement& placement) const;
    void DrawSymbol(paint::DrawList& list, const paint::Placement& placement) const;
    void DrawPanel(paint::DrawList& list, const paint::Placement& placement) const;
    Rect PanelBox() const;

    Ref<Texture> _sprite;
    Ref<Symbol> _symbol;
    bool _isSpriteHolder = false;
    float _fill = 1;
    FillMode _fillMode = FillMode::FROM_LEFT;

    float _radius = 0;
    float _outline = 0;
    Color _outlineColor = INK;
    float _lip = 0;
    std::optional<Color> _lipColor;
    std::optional<Color> _bottomColor;
    /// The face's own alpha, for a see-through panel with a solid outline.
    float _faceAlpha = 1;
    /// The alpha of a highlight across the upper half.
    float _gloss = 0;
    /// How far a soft shadow falls below.
    float _shadow = 0;
    /// The width over which the edge fades.
    float _softness = 0;
    float _sink = 0;

    BOOST_DESCRIBE_CLASS(Image, (Graphic), (), (),
                         (_sprite, _symbol, _isSpriteHolder, _fill, _fillMode, _radius, _outline, _outlineColor, _lip,
                          _lipColor, _bottomColor, _faceAlpha, _gloss, _shadow, _softness))
};

}  // namespace engine
