#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "debug/menu/velto_debug_menu.h"
#include "engine/scene/component.h"

/// The in-game debug menu. Holding the launch input for a while opens the main page, which lists every root page;
/// each page's buttons open further pages, and back buttons return. Only the top page is drawn, and while the menu is
/// open the game's controls take no pointer input.
///
/// Any code may register root pages at any time, also before a manager exists. One manager lives in the boot scene and
/// is kept across scene loads; a second one removes itself.
class VeltoDebugMenuManager : public engine::Component {
public:
    using MenuPtr = std::shared_ptr<VeltoDebugMenu>;

    static constexpr const char* LOG_TAG = "[VeltoDebugMenuManager] ";
    static constexpr const char* DEBUG_MENU_VERSION = "1.0";
    /// In pixels, around the info text.
    static constexpr float TEXT_AREA_PADDING = 5.0f;
    static constexpr const char* DPADUI_BUTTON_NAME_DEFAULT = "Submit";
    static constexpr const char* DPADUI_BUTTON_NAME = DPADUI_BUTTON_NAME_DEFAULT;
    static constexpr const char* MONOSPACE_FONT_NAME = "Droid Sans Mono";
    /// Holding this many fingers on the screen opens the menu.
    static constexpr int LAUNCH_TOUCH_COUNT = 3;

    /// The manager in charge, or none.
    static engine::Ref<VeltoDebugMenuManager> _pInstance() { return _instance; }

    // The root pages, listed on the main page in order of registration.
    /// Ignores a page that is registered already. Pages of the same name may both be registered.
    static void RegisterRootDebugMenu(MenuPtr newRootMenu);
    /// Removes the first root page of that name, compared exactly.
    static void UnregisterRootDebugMenu(std::string_view menuName);
    static void UnregisterRootDebugMenu(const MenuPtr& rootMenu);
    static bool HasRootDebugMenu(std::string_view menuName);
    static const std::vector<MenuPtr>& _pRootMenus() { return _rootMenus(); }

    // Navigation. The page on top is the one on view; pages below it stay showing.
    /// Pushes and shows the page, also one that is open already.
    void NavigateTo(MenuPtr newDebugMenu);
    /// Hides and pops the top page, then shows the new top page again. Does nothing when the menu is closed.
    void NavigateToPrevious();
    /// NavigateToPrevious on the manager in charge, if there is one. Every back button calls it.
    static void NavigateBack();
    /// Closes the menu, page by page: each lower page is shown once more before it is hidden.
    void ExitAllMenus();
    /// Shows the page at the depth of its first place in the stack.
    void ShowMenu(VeltoDebugMenu& menu, bool isNavigateBack);
    /// Hides the page only when `isNavigateBack`.
    void HideMenu(VeltoDebugMenu& menu, bool isNavigateBack);
    bool _pIsShowing() const { return !_navigationStack.empty(); }
    /// The open pages, the top last.
    const std::vector<MenuPtr>& _pNavigationStack() const { return _navigationStack; }
    /// "MAIN DEBUG MENU", which is no root page; null before the manager has started.
    const MenuPtr& _pMainMenu() const { return _mainMenu; }

    /// Opens the menu on the main page, with its buttons built afresh.
    void OnShow();
    /// F1 is held.
    bool IsMenuLaunchInputHeld_Keyboard() const;
    /// Exactly LAUNCH_TOUCH_COUNT fingers are down.
    bool IsMenuLaunchInputHeld_TouchScreen() const;
    /// The engine reads no motion sensors, so this is always false.
    bool IsMenuLaunchInputHeld_AppleTV() const;

    // Layout, in pixels. A page's grid has its own column count; with no page the defaults stand.
    int _pButtonColumnCountDefault() const { return _buttonColoumns; }
    int _pButtonRowCountDefault() const { return _buttonRows; }
    float _pButtonSpacing() const { return _buttonSpacing; }
    /// On a page whose grid scrolls, the cells share the width beside the scroll bar.
    float GetButtonWidth(const VeltoDebugMenu* menu = nullptr) const;
    float GetButtonHeight(const VeltoDebugMenu* menu = nullptr) const;
    /// The cell at that grid position, relative to the button area. Rows below the fourth are reached by scrolling.
    engine::Rect GetButtonPosition(int position, const VeltoDebugMenu* menu = nullptr) const;
    /// From fractions of the screen, from its top left, to pixels.
    static engine::Rect DecimaltoScreenRect(const engine::Rect& decimalRect);
    /// Lays the menu out for the present screen size, and every open page with it. The manager also does this by
    /// itself whenever the screen's size changes.
    void RecalculateMenuSizes();

    /// The screen's height over the 768 pixels that the base sizes are made for.
    float _pVirtualSizeScale() const;
    float _pScrollBarWidth() const;
    const engine::Rect& _pMenuTitleArea() const { return _menuTitleArea; }
    void _pMenuTitleArea(const engine::Rect& value) { _menuTitleArea = value; }
    const engine::Rect& _pMenuInfoDisplayArea() const { return _menuInfoDisplayArea; }
    void _pMenuInfoDisplayArea(const engine::Rect& value) { _menuInfoDisplayArea = value; }
    const engine::Rect& _pMenuButtonArea() const { return _menuButtonArea; }
    void _pMenuButtonArea(const engine::Rect& value) { _menuButtonArea = value; }
    /// The info area less its padding: where info texts go.
    const engine::Rect& _pInfoTextDisplayArea() const { return _infoTextDisplayArea; }

    // The styles, at the present screen's sizes.
    const engine::GuiStyle& _pTitleTextStyle() const { return _titleTextStyle; }
    const engine::GuiStyle& _pInfoTextStyle() const { return _infoTextStyle; }
    const engine::GuiStyle& _pButtonTextStyle() const { return _buttonTextStyle; }

    // Focus-navigation hooks; the menu does not take part in focus navigation.
    void OnRenderDpadUIButton(VeltoDebugMenu::IDpadUIButton& /*button*/, const engine::Rect& /*rect*/) {}
    bool IsDpadUIButtonPressed(VeltoDebugMenu::IDpadUIButton& /*button*/) const { return false; }
    void OnDpadUIButtonsChanged(VeltoDebugMenu& /*menu*/) {}

    /// Builds and registers "ASSET REPORT".
    void AddAssetLoggerMenu();

private:
    static std::vector<MenuPtr>& _rootMenus();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnImmediateGui() override;

    void Initialise();
    void RegisterBuiltInMenus();
    void AddSceneLoaderMenu();
    void AddProfilerButton();
    bool IsMenuLaunchInputHeld() const;
    void UpdateLaunchInput();
    void BlockGameInput(bool wantBlocked);
    void DrawBackdrop() const;
    int ScaledSize(float baseSize) const;

    static inline engine::Ref<VeltoDebugMenuManager> _instance;

    float _virtualScreenHeight = 768;
    /// The three regions, in fractions of the screen from its top left.
    engine::Rect _titleArea{0, 0, 1, 0.08f};
    engine::Rect _infoDisplayArea{0, 0.08f, 1, 0.47f};
    engine::Rect _buttonArea{0, 0.55f, 1, 0.45f};
    int _buttonColoumns = 6;
    int _buttonRows = 4;
    /// Seconds that the launch input must be held.
    float _holdTimeToShowMenu = 1;
    float _buttonSpacing = 5;
    /// In pixels of the 768-pixel screen.
    float _scrollBarWidth = 20;
    engine::GuiStyle _titleTextStyle;
    engine::GuiStyle _infoTextStyle;
    engine::GuiStyle _buttonTextStyle;
    /// Only its scroll bars are sized by the menu.
    engine::GuiSkin _debugMenuSkin;
    /// The colours behind the whole menu, and behind its info area.
    engine::Color _backdropColor{0, 0, 0, 0.97f};
    engine::Color _infoBackgroundColor{0.1f, 0.12f, 0.16f, 1};

    engine::Rect _infoTextDisplayArea;
    engine::Rect _menuTitleArea;
    engine::Rect _menuInfoDisplayArea;
    engine::Rect _menuButtonArea;
    /// How long the launch input has been held.
    float _menuTimer = 0;
    /// Set once the menu has opened under the launch input, until that input is let go.
    bool _isLaunchInputSpent = false;
    MenuPtr _mainMenu;
    std::vector<MenuPtr> _navigationStack;
    float _titleTextFontHeight = -1;
    float _infoTextFontHeight = -1;
    float _buttonTextFont = -1;
    float _lastScreenWidth = -1;
    float _lastScreenHeight = -1;
    bool _isBlockingGameInput = false;

    BOOST_DESCRIBE_CLASS(VeltoDebugMenuManager, (engine::Component), (), (),
                         (_titleArea, _infoDisplayArea, _buttonArea, _holdTimeToShowMenu, _titleTextStyle,
                          _infoTextStyle, _buttonTextStyle, _debugMenuSkin, _backdropColor, _infoBackgroundColor))
};
