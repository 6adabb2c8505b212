/*
 * Holds a page's buttons and info text, measures both and draws them in the GUI pass. Show scrolls
 * back to the top, takes the text and sizes the grid through RecalculateSizes; OnDraw then works
 * from those stored results. Adding or removing a button measures the grid again, and taking a
 * text measures the text. Geometry and styles come from the manager, looked up at each use because
 * it may not exist yet; buttons and text are stored without it, and a later show measures them.
 */
#include "debug/menu/velto_debug_menu.h"

#include <algorithm>

#include "debug/menu/velto_debug_menu_button.h"
#include "debug/menu/velto_debug_menu_manager.h"

namespace {

constexpr const char* BACK_BUTTON_TEXT = "...";
constexpr const char* REFRESH_INFO_TEXT = "Refresh Info";
/// Between the info text's content and the info area's right edge, beside the scroll bar.
constexpr float SCROLL_BAR_GAP = 5;
/// The grid's unused cells are shown faintly, so that the grid keeps its shape.
constexpr float EMPTY_CELL_ALPHA = 0.5f;
/// The button labels of a page are drawn at one size, down to this share of the style's; only a label that needs
/// less still is drawn smaller than the others.
constexpr float SMALLEST_SHARED_LABEL = 0.75f;

// The manager's defaults, for pages laid out while there is none.
constexpr int DEFAULT_COLUMNS = 6;
constexpr int DEFAULT_ROWS = 4;

}  // namespace

VeltoDebugMenu::VeltoDebugMenu(std::string menuName, bool continuouslyRefreshInfoText)
    : _debugMenuName(std::move(menuName)), _continuouslyRefreshInfoText(continuouslyRefreshInfoText) {
    AddBackButton();
}

VeltoDebugMenu::~VeltoDebugMenu() = default;

void VeltoDebugMenu::AddBackButton() {
    // The label is a function, so an override set after construction is picked up when the label
    // is next taken. An engine::Ref is captured because this runs in the constructor, where
    // shared_from_this would throw: no shared pointer owns the page yet.
    const auto backText = [page = engine::Ref<VeltoDebugMenu>(this)] { return page->_pBackButtonText(); };
    AddButton(std::make_shared<VeltoDebugMenuButton>(*this, backText, &VeltoDebugMenuManager::NavigateBack));
}

std::string VeltoDebugMenu::_pBackButtonText() const {
    return _overrideBackButtonText.empty() ? BACK_BUTTON_TEXT : _overrideBackButtonText;
}

void VeltoDebugMenu::AddButton(ButtonPtr newButton) {
    if (!newButton || std::ranges::find(_debugMenuButtons, newButton) != _debugMenuButtons.end()) return;
    _debugMenuButtons.push_back(newButton);
    RefreshButtonRect();
    // The loop in Show does not reach a button added to a page already on show, so the newcomer
    // gets its OnShow here.
    if (_isShowing) newButton->OnShow();
}

void VeltoDebugMenu::RemoveButton(const ButtonPtr& button) {
    const auto found = std::ranges::find(_debugMenuButtons, button);
    if (found == _debugMenuButtons.end()) return;
    _debugMenuButtons.erase(found);
    RefreshButtonRect();
}

// Empties the list before the new back button enters, which puts that button at position 0 again.
// Entries in _myButtons stay; RemoveMyButtons later passes over those no longer on the page.
void VeltoDebugMenu::RemoveAllButtons() {
    while (!_debugMenuButtons.empty()) RemoveButton(ButtonPtr(_debugMenuButtons.back()));
    AddBackButton();
}

void VeltoDebugMenu::AddMyButton(ButtonPtr button) {
    if (std::ranges::find(_myButtons, button) == _myButtons.end()) _myButtons.push_back(button);
    AddButton(std::move(button));
}

void VeltoDebugMenu::RemoveMyButtons() {
    for (const ButtonPtr& button : _myButtons) RemoveButton(button);
    _myButtons.clear();
}

VeltoDebugMenu::ButtonPtr VeltoDebugMenu::FindButtonByNavigateTo(const VeltoDebugMenu* navigateToMenu) const {
    const auto found = std::ranges::find(_debugMenuButtons, navigateToMenu,
                                         [](const ButtonPtr& button) { return button->_pNavigateToOnPress().get(); });
    return found == _debugMenuButtons.end() ? nullptr : *found;
}

void VeltoDebugMenu::AddInfoTextFunction(DTextFunction textAreaFunction, bool addTextRefreshButton) {
    _refreshTextAreaFunction = std::move(textAreaFunction);
    if (!addTextRefreshButton) return;
    const auto refresh = [page = engine::Ref<VeltoDebugMenu>(this)] { page->RefreshText(); };
    AddButton(std::make_shared<VeltoDebugMenuButton>(*this, REFRESH_INFO_TEXT, refresh));
}

void VeltoDebugMenu::AddInfoAreaFunction(DDrawInfoAreaGUI drawInfoAreaGUI) {
    _drawInfoAreaGUI = std::move(drawInfoAreaGUI);
}

std::string VeltoDebugMenu::_pInfoText() const {
    return _refreshTextAreaFunction ? _refreshTextAreaFunction() : std::string();
}

void VeltoDebugMenu::_pInfoText(std::string value) {
    // The fixed text stands in as the page's function for one RefreshText, so it is stored and
    // measured like any other text. The page's own function, possibly empty, then returns without
    // being called. On a continuously refreshed page the fixed text lasts for one drawing.
    DTextFunction own = std::exchange(_refreshTextAreaFunction, [value = std::move(value)] { return value; });
    RefreshText();
    _refreshTextAreaFunction = std::move(own);
}

int VeltoDebugMenu::_pColumnCount() const {
    if (_isSingleColumn) return 1;
    const auto manager = VeltoDebugMenuManager::_pInstance();
    return manager ? manager->_pButtonColumnCountDefault() : DEFAULT_COLUMNS;
}

int VeltoDebugMenu::_pRowCount() const {
    const auto manager = VeltoDebugMenuManager::_pInstance();
    return manager ? manager->_pButtonRowCountDefault() : DEFAULT_ROWS;
}

bool VeltoDebugMenu::_pIsGridScrolling() const {
    // Strictly more: with 6 columns and 4 rows, 24 buttons fit and the 25th makes the grid scroll;
    // in a single column the 5th does.
    return static_cast<int>(_debugMenuButtons.size()) > _pColumnCount() * _pRowCount();
}

std::string VeltoDebugMenu::GenerateButtonId() {
    return _debugMenuName + "_Button_" + std::to_string(_buttonIdGenerator._pNew());
}

// Buttons that OnPreShow adds to a hidden page get their OnShow from the loop, as _isShowing is
// still false then. The loop runs over a copy, so an OnShow that adds or removes buttons cannot
// invalidate it. The depth is set before OnShown and the listeners run.
void VeltoDebugMenu::Show(int menuDepth) {
    OnPreShow();
    _isShowing = true;
    RecalculateSizes();
    for (const ButtonPtr& button : std::vector(_debugMenuButtons)) button->OnShow();
    _menuDepth = menuDepth;
    OnShown();
    _onShown.Raise(*this);
}

void VeltoDebugMenu::Hide() {
    _menuDepth = -1;
    _isShowing = false;
    OnHidden();
    _onHidden.Raise(*this);
}

void VeltoDebugMenu::RecalculateSizes() {
    _infoScrollPosition = _buttonScrollPosition = engine::Vec2(0);
    RefreshText();
    RefreshButtonRect();
}

void VeltoDebugMenu::RefreshText() {
    if (_refreshTextAreaFunction) {
        _debugText = _refreshTextAreaFunction();
        _hasTextDefined = true;
    }
    const auto manager = VeltoDebugMenuManager::_pInstance();
    if (!manager) return;
    _textContentRect = manager->_pInfoTextDisplayArea();
    // While no text has been taken, this is the room left for the custom drawing function.
    _textContentRect.width -= manager->_pScrollBarWidth() + SCROLL_BAR_GAP;
    if (!_hasTextDefined) return;
    const engine::Vec2 size = engine::gui::MeasureText(_debugText, manager->_pInfoTextStyle());
    // The measured size replaces the area's, so a long text makes the content larger than the area
    // that scrolls it; x and y stay the area's.
    _textContentRect.width = size.x + 1;
    _textContentRect.height = size.y;
}

void VeltoDebugMenu::RefreshButtonRect() {
    const auto manager = VeltoDebugMenuManager::_pInstance();
    if (!manager) return;
    _buttonRect = manager->GetButtonPosition(0, this);
    // Grows the rectangle cell by cell. Cells {5, 5, 100, 40} and {110, 5, 100, 40} span x from 5
    // to 210, giving {5, 5, 205, 40}; a scroll bar 20 wide and the gap of 5 then leave a width of
    // 180.
    for (int position = 1; position < static_cast<int>(_debugMenuButtons.size()); ++position) {
        const engine::Rect cell = manager->GetButtonPosition(position, this);
        const engine::Vec2 min = glm::min(_buttonRect.Min(), cell.Min());
        const engine::Vec2 max = glm::max(_buttonRect.Max(), cell.Max());
        _buttonRect = {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    _buttonRect.width -= manager->_pScrollBarWidth() + SCROLL_BAR_GAP;
}

void VeltoDebugMenu::OnDraw() {
    const auto manager = VeltoDebugMenuManager::_pInstance();
    if (!manager) return;
    _title.Draw(manager->_pMenuTitleArea(), _debugMenuName, manager->_pTitleTextStyle());
    DrawButtons();
    DrawInfoText();
    // Taken after the drawing, so a new text shows one drawing later.
    if (_continuouslyRefreshInfoText) RefreshText();
}

void VeltoDebugMenu::DrawButtons() {
    // A press may remove and rebuild buttons, the pressed one among them, or drop the last hold on this page: the
    // pass keeps both as they were until it ends.
    const std::shared_ptr<VeltoDebugMenu> keepPage = weak_from_this().lock();
    const std::vector<ButtonPtr> buttons = _debugMenuButtons;
    const auto manager = VeltoDebugMenuManager::_pInstance();
    if (!manager) return;

    // The grid starts one spacing in from the area's corner, and ends with one.
    const engine::Rect content{0, 0, _buttonRect.Max().x, _buttonRect.Max().y + manager->_pButtonSpacing()};
    _buttonScrollPosition = engine::gui::BeginScrollView(manager->_pMenuButtonArea(), _buttonScrollPosition, content);
    engine::gui::Current().isEnabled = true;
    _buttonLabelFontSize = SharedButtonLabelFontSize(buttons);
    for (int index = 0; index < static_cast<int>(buttons.size()); ++index) buttons[index]->OnDraw(index);

    DrawEmptyCells(static_cast<int>(buttons.size()));
    engine::gui::EndScrollView();
}

// Needs a manager, which DrawButtons has checked for. With a style size of 20 the floor is 15, so
// labels that fit at 20, 18 and 9 share max(9, 15) = 15. Without buttons the result is the largest
// int.
int VeltoDebugMenu::SharedButtonLabelFontSize(const std::vector<ButtonPtr>& buttons) const {
    const auto manager = VeltoDebugMenuManager::_pInstance();
    int shared = std::numeric_limits<int>::max();
    for (int index = 0; index < static_cast<int>(buttons.size()); ++index) {
        shared = std::min(shared, buttons[index]->FittingLabelFontSize(index));
    }
    // One long name, as in the scene's list of objects, would otherwise shrink every label of its page with it.
    const auto smallestShared = static_cast<int>(SMALLEST_SHARED_LABEL * manager->_pButtonTextStyle().fontSize);
    return std::max(shared, smallestShared);
}

// Continues the grid after the last button: 10 buttons in 6 by 4 cells leave positions 10 to 23,
// and 24 or more leave none. The GUI state is shared, so colour and enabling are put back for what
// is drawn next.
void VeltoDebugMenu::DrawEmptyCells(int firstPosition) {
    const auto manager = VeltoDebugMenuManager::_pInstance();
    if (!manager) return;
    engine::gui::State& gui = engine::gui::Current();
    const engine::Color color = gui.color;
    gui.isEnabled = false;
    gui.color.a = EMPTY_CELL_ALPHA;
    for (int position = firstPosition; position < _pColumnCount() * _pRowCount(); ++position) {
        engine::gui::Button(manager->GetButtonPosition(position, this), "");
    }
    gui.color = color;
    gui.isEnabled = true;
}

void VeltoDebugMenu::DrawInfoText() {
    const auto manager = VeltoDebugMenuManager::_pInstance();
    if (!manager) return;
    const engine::Rect& area = manager->_pInfoTextDisplayArea();
    // BeginArea moves the origin to the area's corner, so the content starts at 0, 0 and takes
    // just its size from _textContentRect.
    const engine::Rect content{0, 0, _textContentRect.width, _textContentRect.height};
    engine::gui::BeginArea(area);
    _infoScrollPosition = engine::gui::BeginScrollView({0, 0, area.width, area.height}, _infoScrollPosition, content);
    // A taken text wins over the drawing function, even when it is empty.
    if (_hasTextDefined) {
        engine::gui::Label(content, _debugText, manager->_pInfoTextStyle());
    } else if (_drawInfoAreaGUI) {
        _drawInfoAreaGUI(content, manager->_pInfoTextStyle());
    }
    engine::gui::EndScrollView();
    engine::gui::EndArea();
}
