#pragma once

#include <string>
#include <string_view>

#include "debug/menu/velto_debug_menu.h"
#include "debug/menu/velto_debug_menu_button.h"
#include "debug/menu/velto_debug_menu_manager.h"
#include "engine/input/input.h"
#include "engine/render/display/screen.h"
#include "support/test_engine.h"
#include "support/toucher.h"

namespace test {

/// Works the debug menu as a player does: through the launch input and taps on its buttons.
class MenuUser {
public:
    explicit MenuUser(TestEngine& game) : _game(game), _finger(game) {}

    static VeltoDebugMenuManager& Manager() { return *VeltoDebugMenuManager::_pInstance(); }
    /// The page on view.
    static VeltoDebugMenu& Top() { return *Manager()._pNavigationStack().back(); }

    void HoldF1(float seconds) {
        engine::input::Device().PressKey(engine::KeyCode::F1);
        _game.Run(seconds);
        engine::input::Device().ReleaseKey(engine::KeyCode::F1);
        _game.Step();
    }

    /// Holds F1 until the menu opens.
    void Open() {
        HoldF1(OPEN_SECONDS);
        EXPECT_TRUE(Manager()._pIsShowing());
    }

    /// Taps the button of the page on view that bears this label; false if there is none.
    bool Tap(std::string_view label) {
        const auto& buttons = Top()._pDebugMenuButtons();
        for (int index = 0; index < static_cast<int>(buttons.size()); ++index) {
            if (buttons[index]->_pButtonText() == label) {
                TapCell(index);
                return true;
            }
        }
        ADD_FAILURE() << "no button \"" << label << "\" on " << Top()._pDebugMenuName();
        return false;
    }

    /// Taps the centre of a grid cell of the page on view, which must be on screen.
    void TapCell(int position) {
        const engine::Rect& area = Manager()._pMenuButtonArea();
        const engine::Vec2 centre = area.Min() + Manager().GetButtonPosition(position, &Top()).Center();
        _finger.Tap({centre.x, static_cast<float>(engine::screen::Height()) - centre.y});
    }

    /// The labels of the page on view.
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (const auto& button : Top()._pDebugMenuButtons()) labels.push_back(button->_pButtonText());
        return labels;
    }

    static constexpr float OPEN_SECONDS = 1.1f;

private:
    TestEngine& _game;
    Toucher _finger;
};

}  // namespace test
