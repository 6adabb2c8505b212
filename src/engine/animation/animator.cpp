/*
 * Runs one player per layer over a shared array of parameters and mixes their poses into one rig.
 * State changes and events gather in _news during a frame and are delivered after the pose is
 * applied.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/rig.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/reflection/type_of.h"

namespace engine {

ENGINE_REGISTER(Animator);

void Animator::SetFloat(int parameter, float value) {
    Prepare();
    const int index = Animations() ? Animations()->FindParameter(parameter) : AnimatorState::NO_PARAMETER;
    if (index == AnimatorState::NO_PARAMETER) {
        WarnOnce(fmt::format("no parameter with hash {}", parameter));
        return;
    }
    // An infinite or NaN value is stored as 0.
    _parameters[index] = std::isfinite(value) ? value : 0;
}

void Animator::ResetParameters() {
    std::ranges::fill(_parameters, 0.0f);
}

float Animator::GetFloat(int parameter) const {
    // Empty as long as Prepare has had no set to size it by, or if the set has no parameters.
    if (_parameters.empty()) return 0;
    const int index = Animations()->FindParameter(parameter);
    return index == AnimatorState::NO_PARAMETER ? 0 : _parameters[index];
}

void Animator::Play(std::string_view state, int layer, float phase) {
    Prepare();
    // What this adds to _news waits for the delivery at the end of the next Advance.
    if (HasLayer(layer) && _layers[layer].Play(state, phase, _news)) return;
    WarnOnce(fmt::format("no state '{}' on layer {}", state, layer));
}

std::string_view Animator::StateName(int layer) const {
    return HasLayer(layer) ? std::string_view(_layers[layer].State().name) : std::string_view();
}

bool Animator::IsInTransition(int layer) const {
    return HasLayer(layer) && _layers[layer].IsInTransition(_parameters);
}

void Animator::OnEnable() {
    Animated::OnEnable();
    Prepare();
}

void Animator::OnDisable() {
    // Tells the two cases apart: a component that was itself disabled keeps its state, while one
    // that is still enabled is here because its object went inactive, and is rewound.
    if (!IsEnabled()) return;
    ResetParameters();
    for (LayerPlayer& layer : _layers) layer.Rewind();
    _news = {};
}

void Animator::Advance(float seconds) {
    Rig& rig = GetRig();
    // The pose is built from nothing each frame: clear, let each layer add its share, then apply
    // the sum once.
    rig.Clear();
    for (LayerPlayer& layer : _layers) {
        layer.Advance(seconds, _parameters, _news);
        layer.MixInto(rig);
    }
    rig.Apply();
    DeliverNews();
}

/// Parameters and states may be set before the object is first active.
void Animator::Prepare() {
    // Once the layers exist this does nothing, so it can be called from each entry point without
    // losing their state.
    if (!_layers.empty() || !Animations()) return;
    _parameters.resize(Animations()->Parameters().size());
    for (const AnimatorLayer& layer : Animations()->Layers()) _layers.emplace_back(*Animations(), layer);
}

void Animator::WarnOnce(const std::string& problem) {
    // The whole text is the key, so each unknown hash or state gets a warning of its own.
    if (std::ranges::find(_warnings, problem) != _warnings.end()) return;
    _warnings.push_back(problem);
    LogWarning("{} has {}", ToString(), problem);
}

void Animator::DeliverNews() {
    // Taken out first, because a callback may call Play, which writes to _news. Such news then
    // waits for the next frame instead of changing the list under this loop.
    const AnimatorNews news = std::exchange(_news, {});
    for (const AnimatorNews::Change& change : news.changes) {
        // The previous callback may have destroyed this component.
        if (!IsAlive()) return;
        const auto tell = change.isEntering ? &StateCallback::OnStateEnter : &StateCallback::OnStateExit;
        Guarded(change.callback, [&] { (change.callback->*tell)(*this); });
    }
    SendEvents(news.calls);
}

}  // namespace engine
