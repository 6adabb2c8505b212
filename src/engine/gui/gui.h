#pragma once

#include <string_view>

#include "engine/canvas/alignment.h"
#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace engine {

class Font;

/// How the immediate GUI sets a text.
struct GuiStyle {
    /// In pixels.
    int fontSize = 14;
    Color textColor;
    Alignment alignment = Alignment::TOP_LEFT;
    bool wraps = false;
    /// Whether <b> and <color=#RRGGBB> are markup.
    bool isRichText = true;
    /// Null for the interface font; see gui::SystemFont.
    Font* font = nullptr;
};
BOOST_DESCRIBE_STRUCT(GuiStyle, (), (fontSize, textColor, alignment, wraps, isRichText))

/// The styles used where a call names none, and the size of the scroll bars.
struct GuiSkin {
    GuiStyle label{.wraps = true};
    GuiStyle button{.alignment = Alignment::CENTER, .wraps = true};
    GuiStyle box{.alignment = Alignment::TOP};
    /// In pixels: the height of a horizontal bar and the width of a vertical one, with their thumbs.
    float scrollBarThickness = 16;
};
BOOST_DESCRIBE_STRUCT(GuiSkin, (), (label, button, box, scrollBarThickness))

}  // namespace engine

/// The immediate GUI, for tools: drawn above all canvases, in pixels from the top left. Draw from a component's
/// OnImmediateGui, which runs once a frame, with a window or without. Measuring works at any time.
namespace engine::gui {

/// What applies to the calls that follow. Every pass starts from the defaults.
struct State {
    GuiSkin skin;
    /// Multiplies everything.
    Color color;
    /// Multiplies the backgrounds of boxes and buttons.
    Color backgroundColor;
    /// Disabled buttons cannot be pressed.
    bool isEnabled = true;
};

State& Current();

void Label(const Rect& rect, std::string_view text, const GuiStyle& style = Current().skin.label);
/// Text on a plain background, which is white until a background colour is set.
void Box(const Rect& rect, std::string_view text, const GuiStyle& style);
/// Text on the skin's dark background.
void Box(const Rect& rect, std::string_view text);
/// True in the pass in which a tap on it ends. The text may be empty.
bool Button(const Rect& rect, std::string_view text, const GuiStyle& style = Current().skin.button);

/// Until EndScrollView, rectangles are in the space of `content`, which is seen through `frame`. Returns the new
/// offset.
Vec2 BeginScrollView(const Rect& frame, Vec2 offset, const Rect& content);
void EndScrollView();
/// Until EndArea, rectangles are measured from the area's top left and cut off at its edges.
void BeginArea(const Rect& area);
void EndArea();

/// The widest line by the height of all lines, without wrapping.
Vec2 MeasureText(std::string_view text, const GuiStyle& style);
/// The height of a text laid out at a width.
float MeasureHeight(std::string_view text, const GuiStyle& style, float width);
float LineHeight(const GuiStyle& style = Current().skin.label);
/// An installed font by family name, or the nearest one there is.
Font* SystemFont(std::string_view family);

}  // namespace engine::gui
