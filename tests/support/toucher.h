#pragma once

#include "engine/canvas/ui_rect.h"
#include "engine/input/input.h"
#include "support/test_engine.h"

namespace test {

/// The middle of an element on a screen canvas, in pixels.
inline engine::Vec2 CentreOf(const engine::SceneMember& element) {
    return element.GetComponent<engine::UiRect>()->WorldRect().Center();
}

/// Touches the screen at bare points, as the window would report it. Each gesture runs the frames that it takes.
class Toucher {
public:
    explicit Toucher(TestEngine& game, int id = 0) : _game(game), _id(id) {}

    void Press(engine::Vec2 point) {
        engine::input::Device().Press(_position = point, _id);
        _game.Step();
    }

    void MoveBy(engine::Vec2 offset, int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            engine::input::Device().Move(_position += offset / static_cast<float>(frames), _id);
            _game.Step();
        }
    }

    void Release() {
        engine::input::Device().Release(_id);
        _game.Step();
    }

    void Tap(engine::Vec2 point) {
        Press(point);
        Release();
    }

private:
    TestEngine& _game;
    int _id;
    engine::Vec2 _position;
};

inline void TapKey(TestEngine& game, engine::KeyCode key) {
    engine::input::Device().PressKey(key);
    engine::input::Device().ReleaseKey(key);
    game.Step(2);
}

}  // namespace test
