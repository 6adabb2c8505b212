/*
 * Draws one cell of a debug page's grid and carries out its press. On each draw the manager turns
 * the grid position into a rectangle, the press is tested and handled, and the label is painted
 * over the cell. A press runs the action or, without one, opens a page, and then asks the label
 * function again. Manager and page are looked up on each use, so a button does not rely on either
 * still being there.
 */
#include "debug/menu/velto_debug_menu_button.h"

#include <limits>

#include "debug/menu/velto_debug_menu_manager.h"
#include "engine/core/guarded.h"
#include "engine/reflection/type_info.h"

namespace {

/// Keeps a label off the button's edges.
constexpr float LABEL_INSET = 2;

}  // namespace

VeltoDebugMenuButton::DpadUINestedButton::DpadUINestedButton(VeltoDebugMenuButton& parentButton,
                                                             const std::string& nestedButtonId)
    : _parentButton(parentButton), _buttonId(parentButton._pButtonId() + "_" + nestedButtonId) {}

VeltoDebugMenu* VeltoDebugMenuButton::DpadUINestedButton::_pMenu() const {
    // Null when the parent button has gone, and also when the parent is there but its page has
    // gone.
    return _parentButton ? _parentButton->_pMenu() : nullptr;
}

VeltoDebugMenuButton::VeltoDebugMenuButton(VeltoDebugMenu& parentMenu)
    : _parentMenu(parentMenu), _buttonId(parentMenu.GenerateButtonId()) {}

VeltoDebugMenuButton::VeltoDebugMenuButton(VeltoDebugMenu& parentMenu, std::string buttonText, Action onPress)
    : VeltoDebugMenuButton(parentMenu) {
    _buttonText = std::move(buttonText);
    _onPress = std::move(onPress);
}

VeltoDebugMenuButton::VeltoDebugMenuButton(VeltoDebugMenu& parentMenu, DGetButtonText getButtonText, Action onPress)
    : VeltoDebugMenuButton(parentMenu) {
    _getButtonText = std::move(getButtonText);
    _onPress = std::move(onPress);
}

VeltoDebugMenuButton::VeltoDebugMenuButton(VeltoDebugMenu& parentMenu,
                                           std::shared_ptr<VeltoDebugMenu> navigateToOnPress)
    : VeltoDebugMenuButton(parentMenu) {
    // Must read the name before the next line moves the pointer away. The label is a copy: a page
    // that renames itself later keeps its old label here until the button is built again.
    if (navigateToOnPress) _buttonText = navigateToOnPress->_pDebugMenuName();
    _navigateToOnPress = std::move(navigateToOnPress);
}

void VeltoDebugMenuButton::RefreshButtonText() {
    if (_getButtonText) _buttonText = _getButtonText();
}

void VeltoDebugMenuButton::OnDraw(int buttonIndex) {
    const auto manager = VeltoDebugMenuManager::_pInstance();
    if (!manager) return;
    const engine::Rect rect = manager->GetButtonPosition(buttonIndex, _pMenu());
    // Each press is a piece of game code of its own: one that fails is logged, and the page goes on drawing.
    if (engine::gui::Button(rect, "")) engine::Guarded(this, [this] { OnPressed(); });
    // Looked up after the press has run, so a page that the action destroyed is seen as null here.
    const VeltoDebugMenu* page = _pMenu();
    _label.Draw(LabelRect(rect), _buttonText, manager->_pButtonTextStyle(),
                page ? page->_pButtonLabelFontSize() : std::numeric_limits<int>::max());
}

int VeltoDebugMenuButton::FittingLabelFontSize(int buttonIndex) {
    const auto manager = VeltoDebugMenuManager::_pInstance();
    if (!manager) return 0;
    // Measures in the same inset rectangle that OnDraw paints in, so the size found holds for the
    // drawn label.
    const engine::Rect rect = LabelRect(manager->GetButtonPosition(buttonIndex, _pMenu()));
    return _label.FittingFontSize(rect.Size(), _buttonText, manager->_pButtonTextStyle());
}

engine::Rect VeltoDebugMenuButton::LabelRect(const engine::Rect& cell) {
    // The inset comes off both sides: a 200 by 80 cell at (5, 5) gives a 196 by 76 label at (7,
    // 7).
    return {cell.x + LABEL_INSET, cell.y + LABEL_INSET, cell.width - 2 * LABEL_INSET, cell.height - 2 * LABEL_INSET};
}

void VeltoDebugMenuButton::OnPressed() {
    // An action wins over a page. The constructors set at most one of the two, and with neither a
    // press only refreshes the label.
    if (_onPress) {
        _onPress();
    } else if (_navigateToOnPress) {
        if (const auto manager = VeltoDebugMenuManager::_pInstance()) manager->NavigateTo(_navigateToOnPress);
    }
    // Comes after the action, so that a switch shows its new state, as "PROFILER [ ]" turning into
    // "PROFILER [X]".
    RefreshButtonText();
}

std::string VeltoDebugMenuButton::ToString() const {
    // typeid on the object itself gives its run-time class, so a derived button is named as what
    // it is.
    return _buttonId + " [" + engine::TypeName(typeid(*this)) + "]";
}
