#pragma once

#include <functional>
#include <string_view>

#include "engine/canvas/controls/button.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_member.h"

namespace test {

/// One finger on the screen. It can only do what a player's can: a hidden, covered or blocked button cannot be tapped.
class Finger {
public:
    /// `stepFrame` runs one frame of the game.
    explicit Finger(std::function<void()> stepFrame) : _stepFrame(std::move(stepFrame)) {}

    /// Holds the stick, at up to length 1: x is right and y forward. Takes a frame only to put the finger down.
    void Push(engine::Vec2 axes);
    void Release();
    void Drag(engine::Vec2 from, engine::Vec2 to);

    /// The first active button at or below `root` that content bound to the function of that name.
    static engine::Ref<engine::Button> FindButton(engine::Ref<engine::SceneMember> root, std::string_view function);
    static bool CanTap(engine::Ref<engine::Button> button);
    /// These two do nothing and give false when the button cannot be tapped.
    bool Tap(engine::Ref<engine::Button> button);
    bool Tap(engine::Ref<engine::SceneMember> root, std::string_view function) {
        return Tap(FindButton(root, function));
    }

private:
    std::function<void()> _stepFrame;
    std::optional<engine::Vec2> _stickCentre;
    engine::Vec2 _pushed;
    int _deadFrames = 0;
};

}  // namespace test
