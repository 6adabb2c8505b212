#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "debug/menu/whole_word_label.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/gui/gui.h"
#include "framework/simple_integer_id_generator.h"
#include "ui/input/dpad_ui.h"

class VeltoDebugMenuButton;

/// A page of the debug menu: a title, an info area and a grid of buttons, of which button 0 goes back.
///
/// Pages are plain objects owned through shared pointers, and may be built at any time, also before the menu's
/// manager exists. The usual pattern:
///
///     auto page = std::make_shared<VeltoDebugMenu>("Coins", false);
///     page->AddButton(std::make_shared<VeltoDebugMenuButton>(*page, "Add 50", [] { ... }));
///     page->AddInfoTextFunction([] { return "Coins: " + std::to_string(count) + VeltoDebugMenu::NEW_LINE; }, true);
///     VeltoDebugMenuManager::RegisterRootDebugMenu(page);
///
/// A page lives as long as something holds it: the manager's root list, a button that opens it, or its maker.
class VeltoDebugMenu : public engine::Object,
                       public VeltoEngine::DpadUI::IScreen,
                       public std::enable_shared_from_this<VeltoDebugMenu> {
public:
    using DTextFunction = std::function<std::string()>;
    /// Draws the info area in place of a text; it gets the area's content rectangle and the info text style.
    using DDrawInfoAreaGUI = std::function<void(const engine::Rect& infoAreaRect, const engine::GuiStyle& guiStyle)>;
    using ButtonPtr = std::shared_ptr<VeltoDebugMenuButton>;

    /// What the focus navigation knows of a debug button.
    class IDpadUIButton : public VeltoEngine::DpadUI::IElement {
    public:
        /// The page it belongs to; null once that page is gone.
        virtual VeltoDebugMenu* _pMenu() const = 0;
        virtual const std::string& _pButtonId() const = 0;
        virtual void SetRect(const engine::Rect& rect) = 0;
    };

    /// Ends each line of an info text. Line feed, then carriage return.
    static constexpr const char* NEW_LINE = "\n\r";
    static constexpr const char* TAB = "\t";
    static constexpr const char* DOUBLE_TAB = "\t\t";

    /// A page whose only button is its back button. With `continuouslyRefreshInfoText` the info text is taken anew
    /// at every drawing; otherwise when the page is shown and when "Refresh Info" is pressed.
    VeltoDebugMenu(std::string menuName, bool continuouslyRefreshInfoText);
    ~VeltoDebugMenu() override;

    /// The title, which also begins the ids of the buttons made for the page.
    const std::string& _pDebugMenuName() const { return _debugMenuName; }
    /// In grid order; button 0 is the back button.
    const std::vector<ButtonPtr>& _pDebugMenuButtons() const { return _debugMenuButtons; }

    /// Appends a button unless the page holds it already; on a showing page the button's label is refreshed at once.
    /// Make the button for this page: its id and grid geometry come from the page it was made for.
    void AddButton(ButtonPtr newButton);
    void RemoveButton(const ButtonPtr& button);
    /// Leaves one fresh back button, whose id number continues the page's count.
    void RemoveAllButtons();
    /// The first button that opens that page, or null.
    ButtonPtr FindButtonByNavigateTo(const VeltoDebugMenu* navigateToMenu) const;

    /// Replaces the info text function; with `addTextRefreshButton` also adds a "Refresh Info" button.
    void AddInfoTextFunction(DTextFunction textAreaFunction, bool addTextRefreshButton);
    /// Drawn in the info area for as long as the page has taken no info text.
    void AddInfoAreaFunction(DDrawInfoAreaGUI drawInfoAreaGUI);
    /// What the info text function gives now, or empty text without one. The page's shown text is left alone.
    std::string _pInfoText() const;
    /// Shows a fixed text until the page next takes one from its own function.
    void _pInfoText(std::string value);
    /// The info text on show, as last taken.
    const std::string& _pDebugText() const { return _debugText; }

    /// One button per row.
    bool _pIsSingleColumn() const { return _isSingleColumn; }
    void _pIsSingleColumn(bool value) { _isSingleColumn = value; }
    bool _pContinuouslyRefreshInfoText() const { return _continuouslyRefreshInfoText; }
    void _pContinuouslyRefreshInfoText(bool value) { _continuouslyRefreshInfoText = value; }
    /// The back button's label in place of "..."; empty for none. Shows from the next show on.
    const std::string& _pOverrideBackButtonText() const { return _overrideBackButtonText; }
    void _pOverrideBackButtonText(std::string value) { _overrideBackButtonText = std::move(value); }
    std::string _pBackButtonText() const;

    bool _pIsShowing() const { return _isShowing; }
    /// -1 while hidden; while shown, where the page first stands in the manager's navigation stack.
    int _pMenuDepth() const { return _menuDepth; }
    /// 1 for a single-column page, else the manager's.
    int _pColumnCount() const;
    int _pRowCount() const;
    /// More buttons than one screenful of the grid holds: the grid scrolls, and its scroll bar stands beside it.
    bool _pIsGridScrolling() const;
    /// The size of the button labels in the last drawing: that of the label that needs the smallest to stay whole,
    /// unless a label is so long that it alone is drawn smaller still.
    int _pButtonLabelFontSize() const { return _buttonLabelFontSize; }
    /// The button grid's content, relative to the manager's button area.
    const engine::Rect& _pButtonRect() const { return _buttonRect; }
    /// The info text's content, in screen pixels.
    const engine::Rect& _pTextContentRect() const { return _textContentRect; }

    /// The name, "_Button_" and the page's next button number.
    std::string GenerateButtonId();

    /// The manager's navigation calls these.
    void Show(int menuDepth);
    void Hide();

    /// Draws the title, the buttons and the info area, and handles presses. The manager calls it in its GUI pass.
    virtual void OnDraw();
    /// Scrolls back to the top and measures the info text and the button grid afresh.
    virtual void RecalculateSizes();
    /// Takes the info text from the page's function, when it has one, and measures it.
    virtual void RefreshText();
    /// The extent of the buttons' grid cells; nothing changes while there is no manager.
    void RefreshButtonRect();

    void OnRenderDpadUIButton(IDpadUIButton& /*button*/, const engine::Rect& /*rect*/) {}
    void OnRemoveDpadUIButton(IDpadUIButton& /*button*/) {}

    // A page takes part in focus navigation as a blocking screen with no elements of its own.
    int _pElementCount() const override { return 0; }
    VeltoEngine::DpadUI::IElement* GetElement(int /*index*/) const override { return nullptr; }
    VeltoEngine::DpadUI::IElement* _pInitialFocusElement() const override { return nullptr; }
    int _pDepth() const override { return _menuDepth; }
    bool _pIsBlocking() const override { return true; }
    bool _pIsScrollingHorizontal() const override { return false; }
    bool _pIsScrollingVertical() const override { return true; }
    bool GetBlockingElementDepth(int& depth) const override {
        depth = -1;
        return false;
    }
    void OnElementGainedFocus(VeltoEngine::DpadUI::IElement& /*element*/) override {}
    void OnElementLostFocus(VeltoEngine::DpadUI::IElement& /*element*/) override {}

    /// Raised at the end of each show and hide.
    engine::Event<VeltoDebugMenu&> _onShown;
    engine::Event<VeltoDebugMenu&> _onHidden;

protected:
    // Hooks for derived pages, which do nothing here. OnPreShow runs before the sizes are taken.
    virtual void OnPreShow() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void DrawButtons();
    virtual void DrawInfoText();
    /// Adds a button that the page takes away again with the others so added, when it rebuilds its content.
    void AddMyButton(ButtonPtr button);
    /// Removes every button added with AddMyButton, and leaves the page's fixed ones.
    void RemoveMyButtons();

    /// Derived pages may rewrite the title while they live.
    std::string _debugMenuName;
    std::string _debugText;
    /// Until a text has been taken the info area shows the custom drawing function instead.
    bool _hasTextDefined = false;
    engine::Vec2 _infoScrollPosition{0};
    engine::Vec2 _buttonScrollPosition{0};
    engine::Rect _textContentRect;

private:
    /// The buttons that AddMyButton added.
    std::vector<ButtonPtr> _myButtons;
    void AddBackButton();
    void DrawEmptyCells(int firstPosition);
    int SharedButtonLabelFontSize(const std::vector<ButtonPtr>& buttons) const;

    std::vector<ButtonPtr> _debugMenuButtons;
    VeltoEngine::SimpleIntegerIdGenerator _buttonIdGenerator;
    DTextFunction _refreshTextAreaFunction;
    DDrawInfoAreaGUI _drawInfoAreaGUI;
    engine::Rect _buttonRect;
    bool _isShowing = false;
    bool _isSingleColumn = false;
    bool _continuouslyRefreshInfoText = false;
    std::string _overrideBackButtonText;
    int _menuDepth = -1;
    WholeWordLabel _title;
    int _buttonLabelFontSize = std::numeric_limits<int>::max();
};
