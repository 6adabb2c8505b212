/*
 * Measures the frame rate and shows it as a line of text, either in a text component or through
 * the immediate GUI. Enabling starts a fresh tracker, and each frame ticks it and rebuilds the
 * cached string when the reading has changed. The immediate GUI pass only draws that string, after
 * fitting it into the space above the debug menu's title.
 */
#include "debug/diagnostics/debug_fps_display.h"

#include <algorithm>
#include <cmath>

#include "debug/menu/velto_debug_menu_manager.h"
#include "engine/reflection/type_of.h"
#include "engine/render/display/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/text/number_format.h"

ENGINE_REGISTER(DebugFPSDisplay);

using engine::Alignment;

namespace {

/// A dark copy of the immediate text, this share of the font size down and to the right, keeps it legible on a bright
/// sky.
constexpr float SHADOW_OFFSET_PER_FONT_SIZE = 0.06f;
constexpr engine::Color SHADOW_COLOUR{0, 0, 0, 0.7f};
/// After the number, so that it is not taken for a score or a level.
constexpr const char* READOUT_UNIT = " FPS";
/// Below this the readout could not be read, and is better left out.
constexpr int SMALLEST_FONT_SIZE = 8;

}  // namespace

// Fractions of the screen, with y running down. The same pair also picks the point of the text
// that is placed there.
const std::map<Alignment, engine::Vec2> DebugFPSDisplay::_sImmediateTextPosNorm = {
    {Alignment::TOP_LEFT, {0, 0}},    {Alignment::TOP, {0.5f, 0}},       {Alignment::TOP_RIGHT, {1, 0}},
    {Alignment::LEFT, {0, 0.5f}},     {Alignment::CENTER, {0.5f, 0.5f}}, {Alignment::RIGHT, {1, 0.5f}},
    {Alignment::BOTTOM_LEFT, {0, 1}}, {Alignment::BOTTOM, {0.5f, 1}},    {Alignment::BOTTOM_RIGHT, {1, 1}},
};

// Reads 0 before the first enable, when there is no tracker yet. Negative decimal places count as
// 0, so -2 gives the format "F0".
std::string DebugFPSDisplay::_pCurrentFpsString() const {
    const float fps = _frameRateTracker ? _frameRateTracker->_pCurrentFps() : 0;
    return engine::FormatNumber(fps, "F" + std::to_string(std::max(0, _decimalPlaces)));
}

void DebugFPSDisplay::OnCreate() {
    if (_uiRoot) _uiRoot->SetActive(false);
}

void DebugFPSDisplay::OnEnable() {
    _frameRateTracker.emplace(_measurePeriod);
    _frameRateTracker->Reset();
    // Fills the text before the root is shown, so that no reading from an earlier run appears.
    ShowRate();
    if (_uiRoot && IsOnInterface()) _uiRoot->SetActive(true);
}

void DebugFPSDisplay::OnDisable() {
    if (_uiRoot) _uiRoot->SetActive(false);
}

void DebugFPSDisplay::OnFrame() {
    if (!_frameRateTracker) return;
    const float before = _frameRateTracker->_pCurrentFps();
    _frameRateTracker->Tick();
    if (_frameRateTracker->_pCurrentFps() != before) ShowRate();
}

// The string is kept even when no text component is in use, because the immediate drawing reads
// it.
void DebugFPSDisplay::ShowRate() {
    _shownFps = _pCurrentFpsString() + READOUT_UNIT;
    if (const auto text = ShownText()) text->SetText(_shownFps);
}

void DebugFPSDisplay::OnImmediateGui() {
    if (_displayType == EDisplayType::IMMEDIATE) DrawImmediateText();
}

bool DebugFPSDisplay::IsOnInterface() const {
    return _displayType == EDisplayType::UITEXT || _displayType == EDisplayType::TEXT_UI;
}

engine::Ref<engine::Text> DebugFPSDisplay::ShownText() const {
    switch (_displayType) {
        case EDisplayType::UITEXT: return _uiText;
        case EDisplayType::TEXT_3D: return _text3D;
        case EDisplayType::TEXT_UI: return _textUi;
        case EDisplayType::NULL_:
        case EDisplayType::IMMEDIATE: break;
    }
    return nullptr;
}

void DebugFPSDisplay::DrawImmediateText() const {
    const std::optional<PlacedText> placed = PlaceImmediateText();
    if (!placed) return;
    const auto& [rect, style] = *placed;

    engine::GuiStyle shadow = style;
    // The shadow fades with the text: at a text alpha of 0.5 its own is 0.35.
    shadow.textColor = SHADOW_COLOUR * engine::Color{1, 1, 1, style.textColor.a};
    const float offset = SHADOW_OFFSET_PER_FONT_SIZE * static_cast<float>(style.fontSize);
    // Drawn first, so that the text lies over it.
    engine::gui::Label({rect.x + offset, rect.y + offset, rect.width, rect.height}, _shownFps, shadow);
    engine::gui::Label(rect, _shownFps, style);
}

std::optional<DebugFPSDisplay::PlacedText> DebugFPSDisplay::PlaceImmediateText() const {
    engine::GuiStyle style = ImmediateStyle();
    engine::Vec2 size = engine::gui::MeasureText(_shownFps, style);
    // The shadow hangs below the text.
    const auto drawnHeight = [&] { return size.y + SHADOW_OFFSET_PER_FONT_SIZE * static_cast<float>(style.fontSize); };
    const float room = RoomAboveMenuTitle();
    if (drawnHeight() > room) {
        // Shrinks in proportion and rounds down. At font size 50 and a text height of 57 the drawn
        // height is 60, so a room of 31 gives size 25. No room at all gives 0, and nothing is
        // drawn.
        style.fontSize = static_cast<int>(std::floor(static_cast<float>(style.fontSize) * room / drawnHeight()));
        if (style.fontSize < SMALLEST_FONT_SIZE) return std::nullopt;
        // The placing below and the drawn height both need the size at the new font size.
        size = engine::gui::MeasureText(_shownFps, style);
    }

    const engine::Vec2& anchor = _sImmediateTextPosNorm.at(_immediateTextPos);
    const engine::Vec2 screen(engine::screen::Width(), engine::screen::Height());
    // With the top right anchor, no adjustment, a screen 1920 wide and a text 100 wide, the point
    // is at 1920 and the rectangle starts at 1820.
    const engine::Vec2 point = (anchor + _immediateTextPosAdjustNorm) * screen;
    // The text's own anchor is at the point: its top centre at the top centre of the screen, and so on.
    engine::Rect rect{point.x - anchor.x * size.x, point.y - anchor.y * size.y, size.x, size.y};
    // Keeps text and shadow above the menu title: with a room of 300 and a drawn height of 60, y
    // is at most 240. The inner max keeps the upper bound from falling below 0, which std::clamp
    // requires.
    rect.y = std::clamp(rect.y, 0.0f, std::max(0.0f, room - drawnHeight()));
    return PlacedText{rect, style};
}

// The whole screen height counts as room while no menu is showing.
float DebugFPSDisplay::RoomAboveMenuTitle() {
    const auto menu = VeltoDebugMenuManager::_pInstance();
    if (!menu || !menu->_pIsShowing()) return static_cast<float>(engine::screen::Height());
    return menu->_pMenuTitleArea().y;
}

engine::GuiStyle DebugFPSDisplay::ImmediateStyle() const {
    // A copy, so the changes below leave the skin as it is.
    engine::GuiStyle style = _immediateSkin ? _immediateSkin->label : engine::gui::Current().skin.label;
    style.fontSize = _immediateFontSize;
    style.textColor = _immediateTextColour;
    style.alignment = _immediateTextPos;
    // On a single line the height follows the font size, which the shrinking relies on.
    style.wraps = false;
    return style;
}
