/*
 * Runs the states of one animator layer as a stack of plays, where each play covers those before
 * it as its fade proceeds. Advance takes a transition out of the newest play if one is due, moves
 * the plays on and drops those that are fully hidden. MixInto turns the covers into weights and
 * adds the clips to a rig. Callbacks and cues are only queued in AnimatorNews for the caller. The
 * stack is empty until the first Advance or Play, and again after Rewind.
 */
#include "engine/animation/layer_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/animation/rig.h"
#include "engine/math/random.h"

namespace engine {
namespace {

using Condition = AnimatorTransition::Condition;

/// Code sets blend parameters in steps; the blend covers about two thirds of a step in this time.
constexpr float BLEND_LAG_SECONDS = 0.06f;
/// A blend this near its parameter has arrived, which saves mixing in a clip that cannot be seen.
constexpr float BLEND_ARRIVED = 0.002f;
/// Transitions that keep interrupting each other push the oldest state out.
constexpr size_t MAX_PLAYS = 6;

bool Holds(const Condition& condition, std::span<const float> parameters) {
    const float value = parameters[condition.parameter];
    switch (condition.test) {
        case Condition::Test::EQUAL: return value == condition.value;
        case Condition::Test::NOT_EQUAL: return value != condition.value;
        case Condition::Test::ABOVE: return value > condition.value;
        case Condition::Test::BELOW: return value < condition.value;
    }
    return false;
}

bool Leaves(const AnimatorTransition& transition, int state) {
    // From any state includes the target itself only for a trigger; a standing condition would restart it for ever.
    if (transition.from.empty()) return transition.to != state || transition.needsTrigger;
    return std::ranges::find(transition.from, state) != transition.from.end();
}

void Announce(const AnimatorState& state, bool isEntering, AnimatorNews& news) {
    for (const auto& callback : state.callbacks) news.changes.push_back({callback.get(), isEntering});
}

}  // namespace

bool LayerPlayer::IsInTransition(std::span<const float> parameters) const {
    return _plays.size() > 1 || FindTransition(parameters);
}

bool LayerPlayer::Play(std::string_view state, float phase, AnimatorNews& news) {
    const auto found = std::ranges::find(_layer.states, state, &AnimatorState::name);
    if (found == _layer.states.end()) return false;
    const int index = static_cast<int>(found - _layer.states.begin());
    // Playing the current state again restarts it in place, with no new entry and no callbacks.
    if (_plays.empty() || _plays.back().state != index) Enter(index, found->fadeInSeconds, news);

    StatePlay& play = _plays.back();
    play.phase = std::isfinite(phase) ? std::max(phase, 0.0f) : 0;
    play.age = 0;
    play.isHeld = true;
    if (found->fadeInSeconds <= 0) play.cover = 1;
    return true;
}

void LayerPlayer::Advance(float seconds, std::span<float> parameters, AnimatorNews& news) {
    if (_plays.empty()) Enter(0, 0, news);
    if (const AnimatorTransition* transition = FindTransition(parameters)) Take(*transition, parameters, news);

    size_t hidden = 0;
    for (size_t i = 0; i < _plays.size(); ++i) {
        AdvancePlay(_plays[i], seconds, parameters, news);
        // The newest play with full cover hides all before it: covers of 1, 1 and 0.3 leave
        // `hidden` at 1, so one play is dropped.
        if (_plays[i].cover >= 1) hidden = i;
    }
    DropOldest(hidden, news);
}

const AnimatorTransition* LayerPlayer::FindTransition(std::span<const float> parameters) const {
    const StatePlay current = _plays.empty() ? StatePlay{} : _plays.back();
    const auto holds = [&](const Condition& condition) { return Holds(condition, parameters); };
    for (const AnimatorTransition& each : _layer.transitions) {
        const bool isDue = current.phase >= each.afterPhase && current.age >= each.waitSeconds;
        if (isDue && Leaves(each, current.state) && std::ranges::all_of(each.conditions, holds)) return &each;
    }
    return nullptr;
}

void LayerPlayer::Take(const AnimatorTransition& transition, std::span<float> parameters, AnimatorNews& news) {
    for (const Condition& condition : transition.conditions) {
        const bool isTrigger = _set.Parameters()[condition.parameter].kind == AnimatorParameter::Kind::TRIGGER;
        if (isTrigger) parameters[condition.parameter] = 0;
    }
    Enter(transition.to, transition.fadeSeconds, news);
}

void LayerPlayer::Enter(int state, float fadeSeconds, AnimatorNews& news) {
    // Makes room before adding, because the weights in MixInto have space for MAX_PLAYS plays and
    // no more.
    if (_plays.size() == MAX_PLAYS) DropOldest(1, news);
    StatePlay& play = _plays.emplace_back(StatePlay{.state = state, .fadeSeconds = fadeSeconds});
    if (_layer.states[state].isStaggered) play.phase = random::Value();
    // The oldest play has nothing beneath it, so it must cover fully; otherwise the weights would
    // add up to less than 1 after a drop in the middle of a fade.
    _plays.front().cover = 1;
    Announce(_layer.states[state], true, news);
}

void LayerPlayer::AdvancePlay(StatePlay& play, float seconds, std::span<const float> parameters, AnimatorNews& news) {
    const AnimatorState& state = _layer.states[play.state];
    play.age += seconds;
    play.cover = play.fadeSeconds > 0 ? std::min(1.0f, play.cover + seconds / play.fadeSeconds) : 1;
    if (state.blendParameter != AnimatorState::NO_PARAMETER) {
        const float wanted = parameters[state.blendParameter];
        // The exponential makes the pace independent of the frame rate: 0.06 seconds after a step
        // from 0 to 1 the blend stands at 0.63. A fresh play starts right at the parameter.
        const float gap = play.hasBlend ? (play.blend - wanted) * std::exp(-seconds / BLEND_LAG_SECONDS) : 0;
        play.blend = std::abs(gap) > BLEND_ARRIVED ? wanted + gap : wanted;
        play.hasBlend = true;
    }
    // Cover and blend have already moved on; only the phase skips this one step, so no cues are
    // collected either.
    if (std::exchange(play.isHeld, false)) return;
    if (state.clips.empty()) {
        // Without clips the phase counts seconds, and a transition's afterPhase is then compared
        // with seconds too.
        play.phase += seconds;
        return;
    }

    // Blended clips share one phase, which keeps their steps together.
    const auto [first, second, share] = ClipsOf(play);
    const double from = play.phase;
    // Mixes rates rather than lengths: at speed 1, clips of 1 and 0.5 seconds with an even share
    // run at 1.5 phases a second.
    play.phase += seconds * state.speed * Lerp(1 / first.seconds, 1 / second.seconds, share);
    // Only the newest play, and only its heavier clip, gives cues, so a fade or a blend does not
    // send them twice.
    if (&play == &_plays.back()) (share < 0.5f ? first : second).CollectCues(from, play.phase, news.calls);
}

void LayerPlayer::DropOldest(size_t count, AnimatorNews& news) {
    for (size_t i = 0; i < count; ++i) Announce(_layer.states[_plays[i].state], false, news);
    _plays.erase(_plays.begin(), _plays.begin() + static_cast<std::ptrdiff_t>(count));
}

// Needs a state that has clips; both callers see to that. With thresholds 0, 2 and 5, a blend of 3
// lies between the second and third clip with a share of 1/3. From the last threshold on, both are
// the same clip.
LayerPlayer::ClipPair LayerPlayer::ClipsOf(const StatePlay& play) const {
    const auto& points = _layer.states[play.state].clips;
    size_t lower = 0;
    while (lower + 1 < points.size() && play.blend >= points[lower + 1].threshold) ++lower;
    const size_t upper = std::min(lower + 1, points.size() - 1);
    return {_set.Clips()[points[lower].clip], _set.Clips()[points[upper].clip],
            InverseLerp(points[lower].threshold, points[upper].threshold, play.blend)};
}

void LayerPlayer::MixInto(Rig& rig) const {
    std::array<float, MAX_PLAYS> weights{};
    float uncovered = 1;
    float total = 0;
    for (size_t i = _plays.size(); i-- > 0;) {
        const float weight = uncovered * Eased(Ease::IN_OUT_QUAD, _plays[i].cover);
        uncovered -= weight;
        // A state without clips still covers the plays below it but adds nothing to the total, so
        // whatever the rig already holds shows through by that much.
        if (!_layer.states[_plays[i].state].clips.empty()) weights[i] = weight;
        total += weights[i];
    }
    if (total == 0) return;

    // Must come before Add: it scales down what is already in the mix, and would otherwise thin
    // this layer's own share as well.
    rig.Thin(total, _layer.mask);
    for (size_t i = 0; i < _plays.size(); ++i) {
        if (weights[i] == 0) continue;
        const auto [first, second, share] = ClipsOf(_plays[i]);
        rig.Add(first, _plays[i].phase, weights[i] * (1 - share), _layer.mask);
        rig.Add(second, _plays[i].phase, weights[i] * share, _layer.mask);
    }
}

}  // namespace engine
