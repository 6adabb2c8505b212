/*
 * Finds the font size at which a text fits a box without a word being split, and draws the text at
 * it. The search measures the text again for each size it tries, so a label keeps the result along
 * with the inputs it came from.
 */
#include "debug/menu/whole_word_label.h"

#include <algorithm>

namespace {

constexpr std::string_view BLANKS = " \n\r\t";
// Not among BLANKS, so WidestWord measures a bracketed group as one word.
constexpr std::string_view UNBREAKABLE_BLANK = "\u00A0";

float WidestWord(std::string_view text, const engine::GuiStyle& style) {
    engine::GuiStyle unwrapped = style;
    // With wrapping on, a long word could be measured as several short lines.
    unwrapped.wraps = false;
    float widest = 0;
    for (std::size_t begin = 0; begin < text.size();) {
        // After the last word the search finds nothing, and the minimum turns that into the text's
        // end. Two blanks in a row give an empty word, which is skipped.
        const std::size_t end = std::min(text.find_first_of(BLANKS, begin), text.size());
        if (end > begin) {
            widest = std::max(widest, engine::gui::MeasureText(text.substr(begin, end - begin), unwrapped).x);
        }
        begin = end + 1;
    }
    return widest;
}

bool FitsWhole(std::string_view text, const engine::GuiStyle& style, engine::Vec2 box) {
    return WidestWord(text, style) <= box.x && engine::gui::MeasureHeight(text, style, box.x) <= box.y;
}

}  // namespace

int WholeWordLabel::FitFontSize(std::string_view text, const engine::GuiStyle& style, engine::Vec2 box) {
    // Steps down by one from the style's size and stops at the first that fits. The smallest size
    // is returned untested, and a style already at or below it comes back unchanged.
    engine::GuiStyle fitted = style;
    while (fitted.fontSize > SMALLEST_FONT_SIZE && !FitsWhole(text, fitted, box)) --fitted.fontSize;
    return fitted.fontSize;
}

std::string WholeWordLabel::KeepBracketsWhole(std::string_view text) {
    std::string kept;
    int depth = 0;
    for (const char character : text) {
        // A "]" without an opening bracket leaves the depth at 0, so it cannot cancel a later "[".
        depth += character == '[' ? 1 : character == ']' && depth > 0 ? -1 : 0;
        if (character == ' ' && depth > 0) {
            kept += UNBREAKABLE_BLANK;
        } else {
            kept += character;
        }
    }
    return kept;
}

int WholeWordLabel::FittingFontSize(engine::Vec2 box, std::string_view text, const engine::GuiStyle& style) {
    if (text != _text || box != _box || style.fontSize != _styleFontSize) {
        _text = text;
        _drawnText = KeepBracketsWhole(text);
        _box = box;
        _styleFontSize = style.fontSize;
        _fontSize = FitFontSize(_drawnText, style, box);
    }
    return _fontSize;
}

void WholeWordLabel::Draw(const engine::Rect& rect, std::string_view text, const engine::GuiStyle& style,
                          int mostFontSize) {
    engine::GuiStyle fitted = style;
    // This call must come before the drawing, as it also brings _drawnText up to date.
    fitted.fontSize = std::min(FittingFontSize(rect.Size(), text, style), mostFontSize);
    engine::gui::Label(rect, _drawnText, fitted);
}
