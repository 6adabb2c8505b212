#pragma once

#include "debug/menu/velto_debug_menu.h"

/// A page whose info area holds two texts side by side, each scrolled by itself. The left one comes from the page's
/// info text function, the right one from a second function; a custom drawing function is never used. Where a word
/// of either would not fit its column, both are set smaller.
class VeltoDebugMenu_TwoInfoColumns : public VeltoDebugMenu {
public:
    explicit VeltoDebugMenu_TwoInfoColumns(std::string menuName);

    using VeltoDebugMenu::AddInfoTextFunction;
    /// Sets both texts' functions; with `addTextRefreshButton` also adds a "Refresh Info" button.
    void AddInfoTextFunction(DTextFunction textAreaFunction, DTextFunction secondTextAreaFunction,
                             bool addTextRefreshButton);

    /// The right column's text, as last taken.
    const std::string& _pSecondColumnDebugInfo() const { return _secondColumnDebugInfo; }
    /// Where the columns' texts go, and in what style.
    const engine::Rect& _pLeftTextContentRect() const { return _leftTextContentRect; }
    const engine::GuiStyle& _pColumnStyle() const { return _columnStyle; }

    void RefreshText() override;

protected:
    void OnPreShow() override;
    void DrawInfoText() override;

private:
    /// Halves the manager's info text area.
    void SplitInfoArea();
    void DrawColumn(const engine::Rect& side, engine::Vec2& scrollPosition, const engine::Rect& content,
                    const std::string& text) const;

    DTextFunction _secondColoumTextFunction;
    std::string _secondColumnDebugInfo;
    bool _hasDefinedSecondColoumn = false;
    engine::Rect _leftSide;
    engine::Rect _rightSide;
    engine::Vec2 _leftScrollPosition{0};
    engine::Rect _leftTextContentRect;
    engine::Vec2 _rightScrollPosition{0};
    engine::Rect _rightTextContentRect;
    /// The info style, at a size at which the columns break their lines only between words.
    engine::GuiStyle _columnStyle;
};
