/*
 * Evaluates a number over time from keys, with a cubic or an ease between neighbours. The
 * constructor closes a repeating curve with a copy of its first key and fixes the slopes once, so
 * Sample only finds the stretch and interpolates. Echo alters a finished curve without going
 * through that setup again.
 */
#include "engine/animation/curve.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

float SlopeBetween(const Curve::Key& from, const Curve::Key& to) {
    return (to.value - from.value) / (to.time - from.time);
}

/// The harmonic mean keeps a cubic inside its keys; a peak or a hold gets a level tangent.
float SlopeThrough(float before, float after) {
    // Slopes of 1 and 3 give 1.5. The sign test also keeps the divisor from being zero.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

float Interpolate(const Curve::Key& from, const Curve::Key& to, float time) {
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    const float rise = to.value - from.value;
    if (to.ease) return from.value + rise * Eased(*to.ease, t);
    const float left = 1 - t;
    return from.value + rise * t * t * (3 - 2 * t) + span * t * left * (from.slope * left - to.slope * t);
}

}  // namespace

Curve::Curve(std::vector<Key> keys, float period) : _keys(std::move(keys)), _period(period) {
    if (_keys.size() == 1) return;
    Key again = _keys.front();
    again.time += _period;
    if (again.time > _keys.back().time) _keys.push_back(again);
    WorkOutSlopes();
}

void Curve::WorkOutSlopes() {
    const size_t last = _keys.size() - 1;
    for (size_t i = 1; i < last; ++i) {
        _keys[i].slope = SlopeThrough(SlopeBetween(_keys[i - 1], _keys[i]), SlopeBetween(_keys[i], _keys[i + 1]));
    }
    // Without a period both end slopes stay 0, so the curve leaves its first key and reaches its
    // last one level.
    if (_period <= 0) return;
    const float seam = SlopeThrough(SlopeBetween(_keys[last - 1], _keys[last]), SlopeBetween(_keys[0], _keys[1]));
    _keys.front().slope = seam;
    _keys.back().slope = seam;
}

float Curve::Sample(float time) const {
    // With a first key at 0.5 and a period of 2, time 0.2 becomes 2.2, in the stretch before the
    // copy at 2.5.
    if (time < _keys.front().time) time += _period;
    if (time <= _keys.front().time) return _keys.front().value;
    for (size_t i = 1; i < _keys.size(); ++i) {
        if (time < _keys[i].time) return Interpolate(_keys[i - 1], _keys[i], time);
    }
    return _keys.back().value;
}

Curve Curve::Echo(float factor, float delay) const {
    const float start = _keys.front().time;
    // Wrapping keeps the first key within one period, since Sample adds the period only once:
    // start 1.5, delay 1 and period 2 give a new start of 0.5.
    const float shift = _period > 0 ? std::fmod(start + delay, _period) - start : 0;
    Curve echo = *this;
    for (Key& key : echo._keys) {
        key.time += shift;
        key.value *= factor;
        key.slope *= factor;
    }
    return echo;
}

}  // namespace engine
