#pragma once

#include <functional>
#include <memory>
#include <string>

#include "debug/menu/velto_debug_menu.h"

/// What a debug button and the focus elements nested in it share: each sits at depth 0 on its page, is always
/// visible, and keeps the rectangle it was last given.
class VeltoDebugMenuDpadUIButtonBase : public VeltoDebugMenu::IDpadUIButton {
public:
    void SetRect(const engine::Rect& rect) override { _rect = rect; }
    VeltoEngine::DpadUI::IScreen* _pScreen() const override { return _pMenu(); }
    engine::Rect _pRect() const override { return _rect; }
    int _pDepth() const override { return 0; }
    bool _pIsVisible() const override { return true; }
    void RefreshRect() override {}
    void OnGainedFocus() override {}
    void OnLostFocus() override {}

private:
    engine::Rect _rect;
};

/// A button of a debug page: a fixed label or one from a function, and on a press an action or a page to open.
/// Make it for the page that will hold it, then add it there with VeltoDebugMenu::AddButton.
class VeltoDebugMenuButton : public engine::Object, public VeltoDebugMenuDpadUIButtonBase {
public:
    using Action = std::function<void()>;
    using DGetButtonText = std::function<std::string()>;

    /// A focus element inside a button, with an id of its own.
    class DpadUINestedButton : public VeltoDebugMenuDpadUIButtonBase {
    public:
        /// Its id is the parent's, "_" and `nestedButtonId`.
        DpadUINestedButton(VeltoDebugMenuButton& parentButton, const std::string& nestedButtonId);

        VeltoDebugMenu* _pMenu() const override;
        const std::string& _pButtonId() const override { return _buttonId; }

    private:
        engine::Ref<VeltoDebugMenuButton> _parentButton;
        std::string _buttonId;
    };

    /// No label and no press; the other constructors begin with this one. Takes the page's next button id.
    explicit VeltoDebugMenuButton(VeltoDebugMenu& parentMenu);
    VeltoDebugMenuButton(VeltoDebugMenu& parentMenu, std::string buttonText, Action onPress);
    /// The label is empty until the page is first shown, or the button pressed.
    VeltoDebugMenuButton(VeltoDebugMenu& parentMenu, DGetButtonText getButtonText, Action onPress);
    /// Labelled with the page's present name; a press opens it.
    VeltoDebugMenuButton(VeltoDebugMenu& parentMenu, std::shared_ptr<VeltoDebugMenu> navigateToOnPress);

    const std::string& _pButtonText() const { return _buttonText; }
    /// The page that a press opens when the button has no action; may be null.
    const std::shared_ptr<VeltoDebugMenu>& _pNavigateToOnPress() const { return _navigateToOnPress; }

    /// Refreshes the label. The page calls it as it is shown.
    virtual void OnShow() { RefreshButtonText(); }
    /// Takes the label from the label function, when there is one.
    void RefreshButtonText();
    /// Draws the button at that grid position of its page, and on a press runs the action or opens the page, then
    /// refreshes the label.
    virtual void OnDraw(int buttonIndex);
    /// The largest size at which the label fits whole in the cell at that grid position.
    int FittingLabelFontSize(int buttonIndex);

    /// The id and the name of the button's class.
    std::string ToString() const override;

    /// Null once the page it was made for is gone.
    VeltoDebugMenu* _pMenu() const override { return _parentMenu.Get(); }
    const std::string& _pButtonId() const override { return _buttonId; }

private:
    void OnPressed();
    static engine::Rect LabelRect(const engine::Rect& cell);

    engine::Ref<VeltoDebugMenu> _parentMenu;
    std::string _buttonId;
    std::string _buttonText;
    DGetButtonText _getButtonText;
    Action _onPress;
    std::shared_ptr<VeltoDebugMenu> _navigateToOnPress;
    WholeWordLabel _label;
};
