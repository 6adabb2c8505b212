/*
 * Plays by drawing one weighted random antic after another, with a frame after each, until a call
 * into the session throws. The random numbers all come from session.Roll(), so the number and
 * order of the rolls decide how the rest of a run unfolds.
 */
#include "autoplay/monkey.h"

#include "engine/input/input.h"
#include "engine/render/display/screen.h"
#include "engine/scene/scene.h"

using engine::Vec2;

namespace autoplay {
namespace {

// The x roll has a statement of its own because C++ leaves the evaluation order of arguments open:
// two rolls in one call could swap x and y between builds.
Vec2 Anywhere(Session& session) {
    const float x = session.Roll();
    return Vec2(x, session.Roll()) * Vec2(engine::screen::Size());
}

void Wander(Session& session) {
    const float angle = session.Roll() * 2 * engine::PI;
    session.finger.Push({std::sin(angle), std::cos(angle)});
    session.Wait(0.1f + session.Roll() * 1.2f);
}

// A roll of 0.5 among three buttons gives index 1. The roll has to stay below 1 for the index to
// be in range.
void TapAnyButton(Session& session) {
    std::vector<engine::Ref<engine::Button>> buttons = engine::FindAllInScene<engine::Button>();
    std::erase_if(buttons, std::not_fn(test::Finger::CanTap));
    if (buttons.empty()) return;
    session.finger.Tap(buttons[static_cast<std::size_t>(session.Roll() * static_cast<float>(buttons.size()))]);
}

/// With a second finger, whatever the first is doing.
void Poke(Session& session) {
    constexpr int SECOND_FINGER = 1;
    engine::input::Device().Press(Anywhere(session), SECOND_FINGER);
    session.Wait(session.Roll() * 0.2f);
    engine::input::Device().Release(SECOND_FINGER);
}

void Swipe(Session& session) {
    const Vec2 from = Anywhere(session);
    session.finger.Drag(from, Anywhere(session));
}

void PressBack(Session& session) {
    engine::input::Device().PressKey(engine::KeyCode::BACK);
    session.Step();
    engine::input::Device().ReleaseKey(engine::KeyCode::BACK);
}

void SwitchAway(Session& session) {
    session.Game().SetFocus(false);
    session.Wait(session.Roll() * 0.5f);
    session.Game().SetFocus(true);
}

void Rest(Session& session) {
    session.finger.Release();
    session.Wait(session.Roll());
}

}  // namespace

void PlayAsMonkey(Session& session) {
    const std::pair<float, void (*)(Session&)> antics[] = {{0.5f, Wander}, {0.2f, TapAnyButton}, {0.1f, Poke},
                                                           {0.05f, Swipe}, {0.03f, PressBack},   {0.02f, SwitchAway},
                                                           {0.1f, Rest}};
    while (true) {
        float roll = session.Roll();
        // Takes each weight off the roll until it drops below zero: 0.6 becomes 0.1, then -0.1,
        // which picks TapAnyButton. The weights add up to 1; should rounding leave no match, the
        // turn is just a frame.
        const auto antic = std::ranges::find_if(antics, [&](const auto& each) { return (roll -= each.first) < 0; });
        if (antic != std::end(antics)) antic->second(session);
        session.Step();
    }
}

}  // namespace autoplay
