/*
 * Runs the debug menu as a stack of pages. Each frame times the held launch input; once it has
 * lasted long enough, the main page is rebuilt from the shared root list and pushed, and the GUI
 * pass draws only the top of the stack. Pushing and popping also keep the block on game input in
 * step with whether a page is open. Pixel sizes are worked out from the screen at start and again
 * when it changes, always from font sizes saved before the first scaling.
 */
#include "debug/menu/velto_debug_menu_manager.h"

#include <algorithm>
#include <cmath>

#include "debug/diagnostics/debug_profiler_base.h"
#include "debug/menu/velto_debug_menu_button.h"
#include "engine/canvas/events/event_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflection/type_of.h"
#include "engine/render/display/screen.h"
#include "engine/scene/scene.h"
#include "ui/framework/ui_input_blocker.h"

ENGINE_REGISTER(VeltoDebugMenuManager);

std::vector<VeltoDebugMenuManager::MenuPtr>& VeltoDebugMenuManager::_rootMenus() {
    // Built on the first call, so pages may be registered even from static initialisers, whatever
    // order those run in.
    static std::vector<MenuPtr> menus;
    return menus;
}

void VeltoDebugMenuManager::RegisterRootDebugMenu(MenuPtr newRootMenu) {
    std::vector<MenuPtr>& menus = _rootMenus();
    // Duplicates are told by pointer, not by name, and a null page is dropped.
    if (newRootMenu && std::ranges::find(menus, newRootMenu) == menus.end()) menus.push_back(std::move(newRootMenu));
}

void VeltoDebugMenuManager::UnregisterRootDebugMenu(std::string_view menuName) {
    std::vector<MenuPtr>& menus = _rootMenus();
    // Compares the name each page bears at this moment, so a page that has renamed itself is not
    // found under its old name.
    const auto found = std::ranges::find(menus, menuName, &VeltoDebugMenu::_pDebugMenuName);
    if (found != menus.end()) menus.erase(found);
}

void VeltoDebugMenuManager::UnregisterRootDebugMenu(const MenuPtr& rootMenu) {
    std::erase(_rootMenus(), rootMenu);
}

bool VeltoDebugMenuManager::HasRootDebugMenu(std::string_view menuName) {
    return std::ranges::find(_rootMenus(), menuName, &VeltoDebugMenu::_pDebugMenuName) != _rootMenus().end();
}

void VeltoDebugMenuManager::OnCreate() {
    if (_instance) {
        engine::LogError("{}Singleton instance already exists", LOG_TAG);
        // The first manager stays in _instance. The other callbacks compare against it, so this
        // one does nothing in the time it has left.
        return engine::Destroy(this);
    }
    _instance = this;
    Owner().KeepAcrossLoads();
}

void VeltoDebugMenuManager::OnStart() {
    if (_instance == this) Initialise();
}

void VeltoDebugMenuManager::OnDestroy() {
    // A duplicate being destroyed must not lift the input block or clear the reference to the
    // manager in charge.
    if (_instance != this) return;
    BlockGameInput(false);
    _instance = nullptr;
}

void VeltoDebugMenuManager::Initialise() {
    _infoTextStyle.font = engine::gui::SystemFont(MONOSPACE_FONT_NAME);
    RegisterBuiltInMenus();
    // Saves the unscaled sizes before RecalculateMenuSizes overwrites them in the styles. Scaling
    // the styles' own values would compound: at a scale of 1.5, a size of 20 would become 30 and
    // then 45.
    _titleTextFontHeight = static_cast<float>(_titleTextStyle.fontSize);
    _infoTextFontHeight = static_cast<float>(_infoTextStyle.fontSize);
    _buttonTextFont = static_cast<float>(_buttonTextStyle.fontSize);
    RecalculateMenuSizes();
}

void VeltoDebugMenuManager::OnFrame() {
    // The main page exists only after Initialise, so this also keeps sizes from being worked out
    // before the base font sizes are saved.
    if (_instance != this || !_mainMenu) return;
    const glm::vec2 screenSize(engine::screen::Size());
    if (screenSize != glm::vec2(_lastScreenWidth, _lastScreenHeight)) RecalculateMenuSizes();
    UpdateLaunchInput();
}

void VeltoDebugMenuManager::UpdateLaunchInput() {
    const bool isHeld = IsMenuLaunchInputHeld();
    if (!isHeld) _isLaunchInputSpent = false;
    // Any gap puts the timer back to zero: two holds of 0.6 seconds do not add up to the one
    // second needed. Time held while the menu is open does not count either.
    if (!isHeld || _isLaunchInputSpent || _pIsShowing()) {
        _menuTimer = 0;
        return;
    }
    // Adds up frame times: at 0.25 seconds a frame, the default hold of one second is reached on
    // the fourth frame.
    _menuTimer += engine::time::UnscaledDelta();
    if (_menuTimer < _holdTimeToShowMenu) return;
    // Held on, the same input must not open the menu again as soon as it closes.
    _isLaunchInputSpent = true;
    OnShow();
}

bool VeltoDebugMenuManager::IsMenuLaunchInputHeld() const {
    // The inputs are joined afresh each frame, so going from key to fingers without a gap
    // continues the same hold.
    return IsMenuLaunchInputHeld_Keyboard() || IsMenuLaunchInputHeld_TouchScreen() || IsMenuLaunchInputHeld_AppleTV();
}

bool VeltoDebugMenuManager::IsMenuLaunchInputHeld_Keyboard() const {
    return engine::input::IsKeyHeld(engine::KeyCode::F1);
}

bool VeltoDebugMenuManager::IsMenuLaunchInputHeld_TouchScreen() const {
    // The count must match exactly, so a fourth finger breaks the hold, and the timing starts
    // over.
    return engine::input::HeldTouchCount() == LAUNCH_TOUCH_COUNT;
}

bool VeltoDebugMenuManager::IsMenuLaunchInputHeld_AppleTV() const {
    return false;
}

void VeltoDebugMenuManager::OnShow() {
    if (!_mainMenu) return engine::LogWarning("{}OnShow: The menu is not ready before the manager starts", LOG_TAG);
    // The main page is emptied and filled again at each opening, which picks up roots registered
    // or removed since and the names they bear now.
    _mainMenu->RemoveAllButtons();
    AddProfilerButton();
    for (const MenuPtr& rootMenu : _rootMenus()) {
        _mainMenu->AddButton(std::make_shared<VeltoDebugMenuButton>(*_mainMenu, rootMenu));
    }
    NavigateTo(_mainMenu);
}

void VeltoDebugMenuManager::AddProfilerButton() {
    // Both functions look the profiler up when they run, so the label tells its present state, not
    // the one at the time the button was made.
    const auto label = [] {
        return std::string(VeltoEngine::MainProfiler::_pInstance()->_pIsEnabled() ? "PROFILER [X]" : "PROFILER [ ]");
    };
    const auto flip = [] {
        const auto profiler = VeltoEngine::MainProfiler::_pInstance();
        profiler->_pIsEnabled(!profiler->_pIsEnabled());
    };
    _mainMenu->AddButton(std::make_shared<VeltoDebugMenuButton>(*_mainMenu, label, flip));
}

void VeltoDebugMenuManager::NavigateTo(MenuPtr newDebugMenu) {
    if (!newDebugMenu) return;
    // Passing false makes HideMenu do nothing, so the covered page goes on showing below the new
    // one.
    if (!_navigationStack.empty()) HideMenu(*_navigationStack.back(), false);
    // Pushed before it is shown, because ShowMenu finds the page's depth by searching the stack.
    _navigationStack.push_back(newDebugMenu);
    ShowMenu(*newDebugMenu, false);
    BlockGameInput(true);
}

void VeltoDebugMenuManager::NavigateToPrevious() {
    if (_navigationStack.empty()) return;
    // A copy, not a reference: it keeps the page alive through HideMenu after the pop, even if the
    // stack was its last owner.
    const MenuPtr top = _navigationStack.back();
    _navigationStack.pop_back();
    HideMenu(*top, true);
    if (!_navigationStack.empty()) ShowMenu(*_navigationStack.back(), true);
    // Lifts the block only when the last page has gone.
    BlockGameInput(_pIsShowing());
}

void VeltoDebugMenuManager::NavigateBack() {
    if (_instance) _instance->NavigateToPrevious();
}

void VeltoDebugMenuManager::ExitAllMenus() {
    while (!_navigationStack.empty()) NavigateToPrevious();
}

void VeltoDebugMenuManager::ShowMenu(VeltoDebugMenu& menu, bool /*isNavigateBack*/) {
    const auto isMenu = [&](const MenuPtr& each) { return each.get() == &menu; };
    // The first match counts: with main, A, B, A on the stack, A is shown at depth 1. A page that
    // is not on the stack gets the stack's size as its depth.
    menu.Show(static_cast<int>(std::ranges::find_if(_navigationStack, isMenu) - _navigationStack.begin()));
}

void VeltoDebugMenuManager::HideMenu(VeltoDebugMenu& menu, bool isNavigateBack) {
    if (isNavigateBack) menu.Hide();
}

void VeltoDebugMenuManager::BlockGameInput(bool wantBlocked) {
    // Without an event system there is nothing to switch off.
    if (wantBlocked == _isBlockingGameInput || (wantBlocked && !engine::EventSystem::Current())) return;
    // Remembers the last request sent, so opening further pages sends no second one. When the
    // event system was missing the flag stayed false, and the next NavigateTo tries again.
    _isBlockingGameInput = wantBlocked;
    VeltoEngine::UIInputBlocker::RequestInputBlocked(wantBlocked, this);
}

float VeltoDebugMenuManager::GetButtonWidth(const VeltoDebugMenu* menu) const {
    const int columns = menu ? menu->_pColumnCount() : _buttonColoumns;
    // The scroll bar of a grid that scrolls stands over the area's right edge; the cells share what it leaves.
    const float width = _menuButtonArea.width - (menu && menu->_pIsGridScrolling() ? _pScrollBarWidth() : 0);
    // There is a gap on each side of every column, one more than there are columns: 1235 pixels
    // with 6 columns and a spacing of 5 give (1235 - 35) / 6 = 200.
    return (width - _buttonSpacing * static_cast<float>(columns + 1)) / static_cast<float>(columns);
}

float VeltoDebugMenuManager::GetButtonHeight(const VeltoDebugMenu* menu) const {
    const int rows = menu ? menu->_pRowCount() : _buttonRows;
    return (_menuButtonArea.height - _buttonSpacing * static_cast<float>(rows + 1)) / static_cast<float>(rows);
}

engine::Rect VeltoDebugMenuManager::GetButtonPosition(int position, const VeltoDebugMenu* menu) const {
    const int columns = menu ? menu->_pColumnCount() : _buttonColoumns;
    // Cells fill row by row from 0: with 6 columns, position 8 is row 1, column 2. A page must
    // report at least one column, as this is an integer division.
    const int row = position / columns;
    const int column = position - row * columns;
    const float width = GetButtonWidth(menu);
    const float height = GetButtonHeight(menu);
    // Each step is a cell and one gap, after a first gap: 200-pixel cells with a spacing of 5 put
    // column 2 at 5 + 205 * 2 = 415.
    return {_buttonSpacing + (width + _buttonSpacing) * static_cast<float>(column),
            _buttonSpacing + (height + _buttonSpacing) * static_cast<float>(row), width, height};
}

engine::Rect VeltoDebugMenuManager::DecimaltoScreenRect(const engine::Rect& decimalRect) {
    const glm::vec2 screen(engine::screen::Size());
    return {decimalRect.x * screen.x, decimalRect.y * screen.y, decimalRect.width * screen.x,
            decimalRect.height * screen.y};
}

int VeltoDebugMenuManager::ScaledSize(float baseSize) const {
    // Rounds down to whole pixels: a base of 20 on a screen 1080 high is 28.125, so 28. Only the
    // height counts, so a wider screen does not enlarge the text.
    return static_cast<int>(std::floor(_pVirtualSizeScale() * baseSize));
}

float VeltoDebugMenuManager::_pVirtualSizeScale() const {
    return static_cast<float>(engine::screen::Height()) / _virtualScreenHeight;
}

float VeltoDebugMenuManager::_pScrollBarWidth() const {
    return static_cast<float>(ScaledSize(_scrollBarWidth));
}

void VeltoDebugMenuManager::RecalculateMenuSizes() {
    // Worked out from the stored fractions, so areas given through the setters last only until the
    // next recalculation.
    _menuTitleArea = DecimaltoScreenRect(_titleArea);
    _menuInfoDisplayArea = DecimaltoScreenRect(_infoDisplayArea);
    _menuButtonArea = DecimaltoScreenRect(_buttonArea);
    _infoTextDisplayArea = {_menuInfoDisplayArea.x + TEXT_AREA_PADDING, _menuInfoDisplayArea.y + TEXT_AREA_PADDING,
                            _menuInfoDisplayArea.width - 2 * TEXT_AREA_PADDING,
                            _menuInfoDisplayArea.height - 2 * TEXT_AREA_PADDING};
    _titleTextStyle.fontSize = ScaledSize(_titleTextFontHeight);
    _infoTextStyle.fontSize = ScaledSize(_infoTextFontHeight);
    _buttonTextStyle.fontSize = ScaledSize(_buttonTextFont);
    _debugMenuSkin.scrollBarThickness = _pScrollBarWidth();
    // Pages follow the manager's own sizes, on which their cells depend. The loop runs over a
    // copy, so a page that changes the stack meanwhile cannot upset it.
    for (const MenuPtr& menu : std::vector(_navigationStack)) menu->RecalculateSizes();
    _lastScreenWidth = static_cast<float>(engine::screen::Width());
    _lastScreenHeight = static_cast<float>(engine::screen::Height());
}

void VeltoDebugMenuManager::OnImmediateGui() {
    if (_instance != this || _navigationStack.empty()) return;
    // Held here, the page lasts the pass even if a press closes it.
    const MenuPtr top = _navigationStack.back();
    // The menu's scroll bars are its own; whatever draws after it gets the skin it had.
    const engine::GuiSkin skin = std::exchange(engine::gui::Current().skin, _debugMenuSkin);
    // Drawn first, so that the page lies on top of it.
    DrawBackdrop();
    top->OnDraw();
    engine::gui::Current().skin = skin;
}

void VeltoDebugMenuManager::DrawBackdrop() const {
    engine::gui::State& gui = engine::gui::Current();
    // The GUI state is shared, so the colour is kept and put back at the end; otherwise the page
    // drawn next would start with the info area's colour.
    const engine::Color background = gui.backgroundColor;
    const glm::vec2 screen(engine::screen::Size());
    gui.backgroundColor = _backdropColor;
    engine::gui::Box({0, 0, screen.x, screen.y}, "", _titleTextStyle);
    gui.backgroundColor = _infoBackgroundColor;
    engine::gui::Box(_menuInfoDisplayArea, "", _infoTextStyle);
    gui.backgroundColor = background;
}
