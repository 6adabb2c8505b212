/*
 * Queues reports as they come in and turns them into per-frame state when Advance runs. Advance
 * first clears what lasts a single frame, then lets Poll add reports, then applies the queue from
 * the front. The first report that can't be applied yet stays there and holds back those behind
 * it, so input keeps its order even when it spreads over several frames.
 */
#include "engine/input/input_source.h"

#include <algorithm>

namespace engine {

void InputSource::Press(glm::vec2 position, int fingerId) {
    _reports.push_back({Report::Kind::PRESS, fingerId, position});
}

void InputSource::Move(glm::vec2 position, int fingerId) {
    _reports.push_back({Report::Kind::MOVE, fingerId, position});
}

void InputSource::Release(int fingerId) {
    _reports.push_back({Report::Kind::RELEASE, fingerId});
}

void InputSource::PressKey(KeyCode key) {
    _reports.push_back({Report::Kind::KEY_PRESS, static_cast<int>(key)});
}

void InputSource::ReleaseKey(KeyCode key) {
    _reports.push_back({Report::Kind::KEY_RELEASE, static_cast<int>(key)});
}

void InputSource::TurnWheel(float notches) {
    _reports.push_back({Report::Kind::WHEEL, 0, {0, notches}});
}

void InputSource::Advance() {
    // Ended touches have to go before the phases are reset, or the reset would turn them back into
    // held ones.
    std::erase_if(_state.touches, [](const Touch& touch) { return touch.phase == TouchPhase::ENDED; });
    for (Touch& touch : _state.touches) touch.phase = TouchPhase::STATIONARY;
    std::ranges::fill(_state.wasKeyPressed, false);
    _state.wheel = 0;

    Poll();
    while (!_reports.empty() && Apply(_reports.front())) _reports.pop_front();
}

bool InputSource::Apply(const Report& report) {
    switch (report.kind) {
        case Report::Kind::KEY_PRESS:
            // A second press of a held key isn't a new press.
            if (!_state.isKeyHeld[report.id]) _state.wasKeyPressed[report.id] = true;
            _state.isKeyHeld[report.id] = true;
            return true;
        case Report::Kind::KEY_RELEASE:
            // With a press and a release queued together, the key reads as held in this frame and
            // is let go in the next, once Advance has cleared wasKeyPressed.
            if (_state.wasKeyPressed[report.id]) return false;
            _state.isKeyHeld[report.id] = false;
            return true;
        case Report::Kind::WHEEL: _state.wheel += report.value.y; return true;
        default: return ApplyToTouch(report);
    }
}

bool InputSource::ApplyToTouch(const Report& report) {
    const auto touch = std::ranges::find(_state.touches, report.id, &Touch::fingerId);
    const bool isDown = touch != _state.touches.end();
    // A touch is seen where it began and where it ended, each for a frame.
    if (isDown && (touch->phase == TouchPhase::BEGAN || touch->phase == TouchPhase::ENDED)) return false;

    if (report.kind == Report::Kind::RELEASE) {
        // A release for a finger that isn't down is used up without effect; leaving it queued
        // would block the queue for good.
        if (isDown) touch->phase = TouchPhase::ENDED;
        return true;
    }
    // The pointer follows a move even when nothing is down, which is how a hovering mouse is
    // tracked.
    _state.pointer = report.value;
    if (isDown) {
        touch->position = report.value;
        touch->phase = TouchPhase::MOVED;
    } else if (report.kind == Report::Kind::PRESS) {
        // The phase is left at its default, BEGAN, which makes later reports for this finger wait
        // a frame.
        _state.touches.push_back({.fingerId = report.id, .position = report.value, .tapCount = 1});
    }
    return true;
}

}  // namespace engine
