#pragma once

#include <string>
#include <vector>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/text.h"
#include "support/game_fixture.h"
#include "ui/input/joystick_fader.h"

namespace test {

/// Long enough for a popup to have sprung up, or for the stick to have faded.
inline constexpr float SETTLE_SECONDS = 0.5f;

/// What the player can read on a screen, or on a part of one.
inline std::vector<std::string> TextsOn(engine::Ref<engine::SceneMember> root) {
    std::vector<std::string> texts;
    for (const auto& text : root->GetComponentsInChildren<engine::Text>()) {
        if (text->Owner().IsActive()) texts.push_back(text->PlainText());
    }
    return texts;
}

inline float StickAlpha() {
    return JoystickFader::_pInstance()->GetComponent<engine::CanvasGroup>()->Alpha();
}

}  // namespace test
