/*
 * Keeps the layers that belong to a screen and carries showing, hiding, searching and the back key
 * through them. The list does not exist until a first layer is added, and a layer added to a
 * showing screen is shown at once in the same flow. ForEachLayer and FindLayer walk a copy of the
 * list, so their callbacks may add or remove layers meanwhile.
 */
#include "framework/job_counter.h"
#include "ui/framework/screen_base.h"
#include "ui/framework/screen_flow.h"

using engine::Ref;
using VeltoEngine::JobCounter;

void ScreenBase::AddLayer(Ref<ScreenBase> layer) {
    if (!layer) return;
    if (!_layers) _layers.emplace();
    // A layer already in the list is not added twice, but the next line still shows it if it was
    // hidden.
    if (std::ranges::find(*_layers, layer) == _layers->end()) _layers->push_back(layer);
    if (_isShowing && !layer->_isShowing) layer->ShowScreen(_screenFlow, false, {});
}

void ScreenBase::RemoveLayer(Ref<ScreenBase> layer) {
    if (!layer || !_layers || std::ranges::find(*_layers, layer) == _layers->end()) return;
    if (_isShowing && layer->_isShowing) layer->ExitScreen(false, false);
    std::erase(*_layers, layer);
}

void ScreenBase::RemoveAllLayers() {
    if (!_layers) return;
    // The layers must exit before the list is cleared, because the walk finds them through that
    // list.
    if (_isShowing)
        ForEachLayer(
            false, [](ScreenBase& layer) { layer.ExitScreen(false, false); }, &ScreenBase::_pIsShowing);
    _layers->clear();
}

void ScreenBase::SetLayers(ScreenList layers) {
    // Taken by value: the argument may be this screen's own list.
    RemoveAllLayers();
    for (const Ref<ScreenBase>& layer : layers) AddLayer(layer);
}

// The filter is asked just before each action, so it sees what earlier actions changed. It is not
// asked about this screen itself.
void ScreenBase::ForEachLayer(bool includeSelf, const ScreenAction& action, const Predicate& layerMatch) {
    if (!action) return;
    if (includeSelf) action(*this);
    for (const Ref<ScreenBase>& layer : _layers.value_or(ScreenList())) {
        if (layer && (!layerMatch || layerMatch(*layer))) action(*layer);
    }
}

std::shared_ptr<JobCounter> ScreenBase::ForEachLayerAsync(bool includeSelf, const AsyncScreenAction& asyncAction,
                                                          Action onComplete, const Predicate& layerMatch) {
    if (!asyncAction) {
        if (onComplete) onComplete();
        return nullptr;
    }
    const auto jobs = std::make_shared<JobCounter>(std::move(onComplete));
    const auto beginOne = [&](ScreenBase& screen) {
        jobs->BeginJob();
        asyncAction(screen, [jobs] { jobs->EndJob(); });
    };
    // The guard job keeps an action that finishes at once from ending the whole.
    jobs->BeginJob();
    ForEachLayer(includeSelf, beginOne, layerMatch);
    // With two screens that finish at once the count goes 1, 2, 1, 2, 1, 0, so the completion runs
    // here, once, and the caller gets null.
    jobs->EndJob();
    return jobs->_pHasJobs() ? jobs : nullptr;
}

Ref<ScreenBase> ScreenBase::FindLayer(bool includeSelf, const Predicate& pred) {
    if (includeSelf && (!pred || pred(*this))) return this;
    for (const Ref<ScreenBase>& layer : _layers.value_or(ScreenList())) {
        if (!pred || (layer && pred(*layer))) return layer;
    }
    return nullptr;
}

void ScreenBase::NotifyDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    // This screen is asked first. When it or a layer sets isHandled, the filter fails for the
    // layers that follow.
    ForEachLayer(
        true, [&](ScreenBase& screen) { screen.OnDeviceBackButtonPressed(isHandled); },
        [&](ScreenBase& layer) { return !isHandled && layer._isShowing; });
}
