/*
 * Draws an Image as a sprite, else a symbol, else a panel, by adding corners and shape values to a
 * draw list. FilledPart cuts sprites and clockwise panels to the fill amount, while PanelBox
 * shortens the box of a panel that fills from the left or the bottom. A symbol is drawn whole at
 * any fill above 0. A panel is up to three boxes laid over each other: a shadow, the face and a
 * gloss, with the shadow and gloss worked out from the face.
 */
#include "engine/canvas/image.h"

#include "engine/canvas/paint/fields.h"
#include "engine/canvas/symbol.h"
#include "engine/reflection/type_of.h"
#include "engine/render/assets/texture.h"

namespace engine {
namespace {

/// Room around a panel for its smooth edge.
constexpr float EDGE_ROOM = 1.5f;
// Multiplied into the bottom colour to darken it when content sets no lip colour.
constexpr Color LIP_SHADE{0.68f, 0.64f, 0.72f};
constexpr Color SHADOW_COLOR{0.05f, 0.04f, 0.12f, 0.35f};
// A shadow that falls by 4 gets a softness of 8.
constexpr float SHADOW_BLUR_PER_DROP = 2;
/// The highlight's gap from the outline, and the share of the face that it covers.
constexpr float GLOSS_INSET = 3;
constexpr float GLOSS_SHARE = 0.5f;

// A negative amount shrinks the box, possibly below zero size, which Panel::Draw then skips.
Rect Grown(const Rect& box, float by) {
    return {box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by};
}

/// The part of a box that is filled, as a fan.
std::vector<Vec2> FilledPart(const Rect& box, FillMode mode, float amount) {
    const Vec2 min = box.Min();
    // A clockwise fill of 1 is also a plain rectangle, and needs no centre point.
    if (amount >= 1 || mode != FillMode::CLOCKWISE) {
        const Vec2 max = min + box.Size() * (mode == FillMode::FROM_BOTTOM ? Vec2(1, amount) : Vec2(amount, 1));
        return {min, {max.x, min.y}, max, {min.x, max.y}};
    }
    // Finds the border point at a clockwise turn from straight up. Dividing by the larger
    // component pushes the circle out to the box: 0.125 turns gives (0.707, 0.707), which becomes
    // (1, 1), the top right corner.
    const auto onBorder = [&box](float turns) {
        const Vec2 direction(std::sin(turns * 2 * PI), std::cos(turns * 2 * PI));
        return box.Center() + box.Size() / 2.0f * direction / std::max(std::abs(direction.x), std::abs(direction.y));
    };
    std::vector<Vec2> points = {box.Center(), onBorder(0)};
    // The corners lie at 0.125, 0.375, 0.625 and 0.875 turns, and only those already passed are
    // added. A fill of 0.3 gives the centre, the top middle, the top right corner and a point just
    // below the middle of the right edge.
    for (float corner = 0.125f; corner < amount; corner += 0.25f) points.push_back(onBorder(corner));
    points.push_back(onBorder(amount));
    return points;
}

/// One rounded box with a gradient from top to bottom.
struct Panel {
    Rect box;
    float radius = 0;
    Color top, bottom;
    float outline = 0, lip = 0, softness = 0;
    Color outlineColor, lipColor;
    float sweep = 1;

    void Draw(paint::DrawList& list, const paint::Placement& placement) const {
        // Also keeps the gradient below from dividing by a zero height.
        if (box.width <= 0 || box.height <= 0) return;
        const bool isFlat = radius == 0 && outline == 0 && lip == 0 && softness == 0;
        const Rect covered = isFlat ? box : Grown(box, EDGE_ROOM + softness / 2);
        std::vector<paint::Corner> corners;
        for (const Vec2& point : FilledPart(covered, FillMode::CLOCKWISE, sweep)) {
            // Measured against the box itself, not the grown area, so that the room around it does
            // not shift the gradient.
            const Color color = Lerp(bottom, top, (point.y - box.y) / box.height);
            corners.push_back({point, point - box.Center(), color.ToVec4()});
        }
        const Vec2 half = box.Size() / 2.0f;
        // The radius stops at half the shorter side: a radius of 50 on a 40 by 20 box becomes 10.
        const Vec4 shape(std::min({radius, half.x, half.y}), outline, lip, softness);
        list.Add(isFlat ? paint::Paint::FLAT : paint::Paint::PANEL, placement, corners,
                 {shape, half, outlineColor.ToVec4(), lipColor.ToVec4()});
    }
};

Panel ShadowOf(const Panel& panel, float drop) {
    const Rect box{panel.box.x, panel.box.y - drop, panel.box.width, panel.box.height};
    return {box, panel.radius + drop, SHADOW_COLOR, SHADOW_COLOR, 0, 0, drop * SHADOW_BLUR_PER_DROP};
}

// The highlight sits at the top of the face and fades to a quarter of its alpha. On a panel 60
// high with an outline of 2 and a lip of 5, the inset is 5, the inner box 50 high and the
// highlight (50 - 5) * 0.5 = 22.5.
Panel GlossOf(const Panel& panel, float alpha) {
    const float inset = panel.outline + GLOSS_INSET;
    Rect box = Grown(panel.box, -inset);
    const float height = (box.height - panel.lip) * GLOSS_SHARE;
    // Raises the box by the height it loses, which keeps its top edge in place.
    box.y += box.height - height;
    box.height = height;
    return {box, std::max(panel.radius - inset, 0.0f), colors::WHITE.WithAlpha(alpha),
            colors::WHITE.WithAlpha(alpha / 4)};
}

}  // namespace

ENGINE_REGISTER(Image);

void Image::SetSprite(Ref<Texture> sprite) {
    _sprite = sprite;
    _symbol = nullptr;
    // Keeps Draw from falling back to the panel when the sprite is none.
    _isSpriteHolder = true;
}

void Image::SetFillAmount(float amount) {
    // NaN counts as empty. It would pass the `_fill <= 0` test in Draw, as comparisons with NaN
    // are false.
    _fill = std::isnan(amount) ? 0 : Clamp01(amount);
}

void Image::Draw(paint::DrawList& list, const paint::Placement& placement) const {
    if (_fill <= 0) return;
    if (_sprite) return DrawSprite(list, placement);
    if (_symbol) return DrawSymbol(list, placement);
    if (!_isSpriteHolder) DrawPanel(list, placement);
}

void Image::DrawSprite(paint::DrawList& list, const paint::Placement& placement) const {
    const Rect rect = GetRect().LocalRect();
    const Vec2 texels = glm::max(Vec2(_sprite->Size()), 1.0f);
    // The smaller scale fits both ways: a 200 by 100 texture in a 100 by 100 rectangle is drawn at
    // 100 by 50. Texels are at least 1, so nothing is divided by zero and testing the width alone
    // is enough.
    const Vec2 size = texels * std::min(rect.width / texels.x, rect.height / texels.y);
    if (size.x <= 0) return;

    const Vec2 min = rect.Center() - size / 2.0f;
    std::vector<paint::Corner> corners;
    for (const Vec2& point : FilledPart({min.x, min.y, size.x, size.y}, _fillMode, _fill)) {
        // Texture coordinates refer to the whole picture, so a partial fill cuts it instead of
        // squeezing it.
        corners.push_back({point, (point - min) / size, GetColor().ToVec4()});
    }
    list.Add(paint::Paint::PICTURE, placement, corners, {}, _sprite.Get());
}

void Image::DrawSymbol(paint::DrawList& list, const paint::Placement& placement) const {
    const Rect rect = GetRect().LocalRect();
    const float size = std::min(rect.width, rect.height);
    if (size <= 0) return;
    // Outline and lip are passed as shares of the symbol's size: 2 on a size of 50 is 0.04.
    const paint::Ink ink{GetColor().ToVec4(), _outline / size, _outlineColor.ToVec4(), _lip / size};
    paint::DrawField(list, placement, _symbol->Picture(), rect.Center(), size, ink);
}

/// A bar gets shorter as it empties, so that its end stays round.
Rect Image::PanelBox() const {
    Rect box = GetRect().LocalRect();
    // Only the top edge comes down. DrawPanel takes the same depth off the lip, so the face keeps
    // its height: 60 with a lip of 8 and 55 with a lip of 3 both leave 52.
    box.height -= _sink;
    if (_fillMode == FillMode::FROM_LEFT) box.width *= _fill;
    if (_fillMode == FillMode::FROM_BOTTOM) box.height *= _fill;
    return box;
}

void Image::DrawPanel(paint::DrawList& list, const paint::Placement& placement) const {
    paint::Placement faded = placement;
    // The image's alpha goes into the placement, which fades shadow, outline, lip and gloss along
    // with the face. The top colour is made opaque next so that this alpha is not applied twice.
    faded.alpha *= Alpha();
    const Color top = GetColor().WithAlpha(1);
    const Color bottom = _bottomColor.value_or(top);
    const Panel panel{.box = PanelBox(),
                      .radius = _radius,
                      .top = top.WithAlpha(_faceAlpha),
                      .bottom = bottom.WithAlpha(bottom.a * _faceAlpha),
                      .outline = _outline,
                      .lip = _lip - _sink,
                      .softness = _softness,
                      .outlineColor = _outlineColor,
                      .lipColor = _lipColor.value_or(bottom * LIP_SHADE),
                      .sweep = _fillMode == FillMode::CLOCKWISE ? _fill : 1};
    if (_shadow > 0) ShadowOf(panel, _shadow).Draw(list, faded);
    panel.Draw(list, faded);
    if (_gloss > 0) GlossOf(panel, _gloss).Draw(list, faded);
}

}  // namespace engine
