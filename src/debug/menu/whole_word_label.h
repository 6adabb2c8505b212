#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "engine/gui/gui.h"
#include "engine/math/shapes.h"

/// A label of the debug menu that breaks its text only between words. Where its longest word, or its lines, would not
/// fit the box at the style's size, as with the menu's height-scaled fonts in the cells of a tall narrow window, it is
/// drawn smaller. A bracketed group, as the "[ ]" of a switch, counts as one word. The size is worked out again only
/// when the text, the box or the style's size changes.
class WholeWordLabel {
public:
    /// The size that this text fits its box at, from the last call or worked out anew.
    int FittingFontSize(engine::Vec2 box, std::string_view text, const engine::GuiStyle& style);
    /// At the size that fits, or at `mostFontSize` when that is smaller.
    void Draw(const engine::Rect& rect, std::string_view text, const engine::GuiStyle& style,
              int mostFontSize = std::numeric_limits<int>::max());

    /// The largest size, up to the style's own, at which every word of the text fits the box's width and the wrapped
    /// lines its height; never below SMALLEST_FONT_SIZE.
    static int FitFontSize(std::string_view text, const engine::GuiStyle& style, engine::Vec2 box);
    /// The text with each blank inside brackets made a blank that no line breaks at.
    static std::string KeepBracketsWhole(std::string_view text);

    /// Below this a label could not be read anyway.
    static constexpr int SMALLEST_FONT_SIZE = 6;

private:
    std::string _text;
    /// The text as drawn: with the blanks inside brackets made unbreakable.
    std::string _drawnText;
    engine::Vec2 _box{-1};
    int _styleFontSize = -1;
    int _fontSize = -1;
};
