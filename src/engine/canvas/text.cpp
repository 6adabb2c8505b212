/*
 * Parses, lays out, measures and draws a text element. The parsed markup and the layout are cached
 * together: SetText drops both, while Layout rebuilds only the layout when the settings it was
 * made with differ from the present ones. Drawing, link lookup and InkRect all read that one
 * layout.
 */
#include "engine/canvas/text.h"

#include <limits>

#include "engine/canvas/layout/stack_layout.h"
#include "engine/canvas/paint/fields.h"
#include "engine/canvas/text/font.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/reflection/type_of.h"

namespace engine {

ENGINE_REGISTER(Text);

/// Made only when the text is drawn or measured, so that a game with no window pays for neither.
struct Text::Cache {
    RichText text;
    TextSettings settings;
    std::optional<TextLayout> layout;
};

// Defined here, where Cache is complete, because the unique_ptr member has to be able to delete
// it.
Text::Text() = default;
Text::~Text() = default;

void Text::SetText(std::string_view text) {
    if (_text == text) return;
    _text = text;
    _cache.reset();
    StackLayout::OnChildChanged(GetTransform());
}

void Text::SetFontSize(float size) {
    // The cache may stay: Layout compares the size with that of the cached settings.
    _size = size;
    StackLayout::OnChildChanged(GetTransform());
}

std::string Text::PlainText() const {
    return RichText::Parse(_text).WithoutMarkup();
}

Text::Cache& Text::Parsed() const {
    if (!_cache) _cache = std::make_unique<Cache>(Cache{.text = RichText::Parse(_text)});
    return *_cache;
}

const TextLayout& Text::Layout() const {
    Cache& cache = Parsed();
    const TextSettings settings{&Font::Default(), _size, GetRect().Size(), _align, _wrap, _fit, _weight};
    if (!cache.layout || cache.settings != settings) {
        cache.settings = settings;
        cache.layout = TextLayout::Of(cache.text, settings);
    }
    return *cache.layout;
}

Rect Text::InkRect() const {
    // Above and below the baseline, in ems: enough for capitals and descenders of the game's font.
    constexpr float ASCENT = 0.8f, DESCENT = 0.25f;
    const TextLayout& layout = Layout();
    const Rect box = GetRect().LocalRect();
    if (layout.characters.empty()) return {box.Center().x, box.Center().y, 0, 0};
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const PlacedCharacter& each : layout.characters) {
        // Pens lie on the baseline. At font size 20, a pen at y = 10 covers 10 - 5 = 5 up to 10 +
        // 16 = 26.
        low = glm::min(low, Vec2(each.pen.x, each.pen.y - DESCENT * layout.fontSize));
        high = glm::max(high, Vec2(each.pen.x + each.advance, each.pen.y + ASCENT * layout.fontSize));
    }
    return {box.x + low.x, box.y + low.y, high.x - low.x, high.y - low.y};
}

std::optional<std::string> Text::LinkAt(Vec2 screenPoint) const {
    const std::optional<Vec2> local = GetRect().ScreenToLocal(screenPoint);
    // The layout counts from the rectangle's bottom left, hence the subtraction. A point that has
    // no local position is treated like one that hits no link.
    const int link = local ? Layout().LinkAt(*local - GetRect().LocalRect().Min()) : -1;
    return link < 0 ? std::nullopt : std::optional(Parsed().text.links[link]);
}

std::optional<float> Text::NaturalLength(Axis2D axis, float width) const {
    // The width asks for unwrapped lines, and only the height depends on the given width. Fitting
    // is off so that the text is measured at its set size. The result bypasses the cached layout,
    // which belongs to the real rectangle.
    const TextSettings settings{&Font::Default(), _size, {width, 0}, _align, _wrap && axis == VERTICAL, false, _weight};
    return TextLayout::Of(Parsed().text, settings).size[axis];
}

void Text::Draw(paint::DrawList& list, const paint::Placement& placement) const {
    const paint::Ink ink{GetColor().ToVec4(), _outline, _outlineColor.ToVec4(), _lip, _weight};
    paint::DrawText(list, placement, Layout(), Font::Default(), GetRect().LocalRect().Min(), ink);
}

}  // namespace engine
