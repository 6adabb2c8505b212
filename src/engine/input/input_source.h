#pragma once

#include <deque>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED };

/// One finger, or the mouse while its left button is down. Positions are screen pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0, 0};
    TouchPhase phase = TouchPhase::BEGAN;
    int tapCount = 0;
};

/// The keys the engine knows. BACK is Escape, or a phone's back key.
enum class KeyCode { BACK, LEFT, RIGHT, UP, DOWN, A, D, W, S, BACKQUOTE, F1, COUNT };

/// What the player is doing in one frame.
struct InputState {
    std::vector<Touch> touches;
    bool isKeyHeld[static_cast<int>(KeyCode::COUNT)] = {};
    bool wasKeyPressed[static_cast<int>(KeyCode::COUNT)] = {};
    /// Where the mouse or the latest finger is, held or not.
    glm::vec2 pointer{-1, -1};
    /// Notches turned, positive away from the player.
    float wheel = 0;
};

/// Where all input comes from. The window reports to one; a test or an automatic player reports to its own, in the
/// same words. Reports take effect in the next frame, and a press and its release never share one.
class InputSource {
public:
    virtual ~InputSource() = default;

    void Press(glm::vec2 position, int fingerId = 0);
    void Move(glm::vec2 position, int fingerId = 0);
    void Release(int fingerId = 0);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void TurnWheel(float notches);

    /// Turns what was reported into the next frame's state. The engine calls this as a frame begins.
    void Advance();
    const InputState& State() const { return _state; }

protected:
    /// Runs first in every frame; what it reports counts for that frame.
    virtual void Poll() {}

private:
    struct Report {
        enum class Kind { PRESS, MOVE, RELEASE, KEY_PRESS, KEY_RELEASE, WHEEL } kind;
        int id = 0;
        glm::vec2 value{0, 0};
    };

    /// False when the report has to wait for the next frame.
    bool Apply(const Report& report);
    bool ApplyToTouch(const Report& report);

    std::deque<Report> _reports;
    InputState _state;
};

}  // namespace engine
