/*
 * Takes two texts, fits them to one shared font size and draws them in two scroll views.
 * RefreshText does the measuring and stores the rectangles and the style, and DrawInfoText only
 * uses what was stored. A changed text or layout therefore shows its proper size only after the
 * next refresh.
 */
#include "debug/menu/velto_debug_menu_two_info_columns.h"

#include <algorithm>
#include <limits>

#include "debug/menu/velto_debug_menu_button.h"
#include "debug/menu/velto_debug_menu_manager.h"

namespace {

/// Between a column's text and its scroll bar.
constexpr float SCROLL_BAR_GAP = 5;

}  // namespace

VeltoDebugMenu_TwoInfoColumns::VeltoDebugMenu_TwoInfoColumns(std::string menuName)
    : VeltoDebugMenu(std::move(menuName), false) {}

void VeltoDebugMenu_TwoInfoColumns::AddInfoTextFunction(DTextFunction textAreaFunction,
                                                        DTextFunction secondTextAreaFunction,
                                                        bool addTextRefreshButton) {
    // Stored first, so that a refresh from the call below onwards finds both functions.
    _secondColoumTextFunction = std::move(secondTextAreaFunction);
    AddInfoTextFunction(std::move(textAreaFunction), addTextRefreshButton);
}

void VeltoDebugMenu_TwoInfoColumns::OnPreShow() {
    SplitInfoArea();
}

void VeltoDebugMenu_TwoInfoColumns::SplitInfoArea() {
    const auto manager = VeltoDebugMenuManager::_pInstance();
    // Without a manager the sides keep their last values.
    if (!manager) return;
    _leftSide = manager->_pInfoTextDisplayArea();
    // An area at x 10 that is 400 wide gives a left side from 10 to 210 and a right side from 210
    // to 410.
    _leftSide.width /= 2;
    _rightSide = _leftSide;
    _rightSide.x += _leftSide.width;
}

void VeltoDebugMenu_TwoInfoColumns::RefreshText() {
    // Both texts must be up to date before the fitting below, since each of them can lower the
    // shared size.
    if (_secondColoumTextFunction) {
        _secondColumnDebugInfo = _secondColoumTextFunction();
        _hasDefinedSecondColoumn = true;
    }
    VeltoDebugMenu::RefreshText();
    const auto manager = VeltoDebugMenuManager::_pInstance();
    if (!manager) return;
    // The layout may have changed since the page was shown.
    SplitInfoArea();
    _leftTextContentRect = _leftSide;
    // A side 200 wide with a scroll bar of 15 leaves 200 - 15 - 5 = 180 for the text.
    _leftTextContentRect.width -= manager->_pScrollBarWidth() + SCROLL_BAR_GAP;
    _rightTextContentRect = _leftTextContentRect;
    // The columns scroll down, so only their width limits the size.
    const engine::Vec2 column{_leftTextContentRect.width, std::numeric_limits<float>::infinity()};
    _columnStyle = manager->_pInfoTextStyle();
    // If the left text fits at 14 and the right one at 11, both are drawn at 11.
    _columnStyle.fontSize = std::min(WholeWordLabel::FitFontSize(_debugText, _columnStyle, column),
                                     WholeWordLabel::FitFontSize(_secondColumnDebugInfo, _columnStyle, column));
    // Heights depend on the font size, so they are measured once it is settled. They set how far
    // each column scrolls.
    _leftTextContentRect.height = engine::gui::MeasureHeight(_debugText, _columnStyle, _leftTextContentRect.width);
    _rightTextContentRect.height =
        engine::gui::MeasureHeight(_secondColumnDebugInfo, _columnStyle, _rightTextContentRect.width);
}

void VeltoDebugMenu_TwoInfoColumns::DrawInfoText() {
    if (!_hasTextDefined) return;
    DrawColumn(_leftSide, _leftScrollPosition, _leftTextContentRect, _debugText);
    // Stays false until a refresh has run with a second function; until then only the left column
    // is drawn.
    if (_hasDefinedSecondColoumn) {
        DrawColumn(_rightSide, _rightScrollPosition, _rightTextContentRect, _secondColumnDebugInfo);
    }
}

void VeltoDebugMenu_TwoInfoColumns::DrawColumn(const engine::Rect& side, engine::Vec2& scrollPosition,
                                               const engine::Rect& content, const std::string& text) const {
    const auto manager = VeltoDebugMenuManager::_pInstance();
    if (!manager) return;
    // The position is handed in and written back through the reference, which is how each column
    // keeps its own scrolling between frames.
    scrollPosition = engine::gui::BeginScrollView(side, scrollPosition, content);
    engine::gui::Label(content, text, _columnStyle);
    engine::gui::EndScrollView();
}
