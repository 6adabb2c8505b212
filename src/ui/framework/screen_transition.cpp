/*
 * Runs the hand-over between screens as a small state machine: the OUT stage leads straight into
 * the IN stage, whose end runs the completion. Each stage change goes through EnterStage, which
 * also drops the job counter and advances the stage number that late callbacks are checked
 * against. Both stages pass over the layers in _keepLayers, so that list has to be settled before
 * a stage walks its layers.
 */
#include "ui/framework/screen_transition.h"

#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"
#include "framework/job_counter.h"
#include "ui/framework/screen_base.h"
#include "ui/framework/screen_flow.h"

using engine::Ref;

Ref<ScreenBase> ScreenTransition::_pCurrentScreen() const {
    if (_currStage == EStage::OUT) return _screenOut;
    return _currStage == EStage::IN ? _screenIn : nullptr;
}

void ScreenTransition::Reset() {
    _screenFlow = nullptr;
    _screenOut = _screenIn = nullptr;
    _keepLayers.clear();
    _onComplete = nullptr;
    EnterStage(EStage::NULL_);
}

void ScreenTransition::Init(Ref<ScreenBase> screenOut, Ref<ScreenBase> screenIn, Action onComplete) {
    // Clears any earlier transition first; its completion is dropped without running.
    Reset();
    if (!screenOut) return engine::LogError("{}Null screenOut", LOG_TAG);
    _screenFlow = screenOut->_pScreenFlow();
    _screenOut = screenOut;
    _screenIn = screenIn;
    // Must come before BeginStageOut, which may exit every layer that is not listed as kept within
    // this very call.
    FindPersistentLayers();
    _onComplete = std::move(onComplete);
    BeginStageOut();
}

void ScreenTransition::Init(ScreenFlow& screenFlow, Ref<ScreenBase> screenIn, Action onComplete) {
    Reset();
    _screenIn = screenIn;
    _screenFlow = screenFlow;
    _onComplete = std::move(onComplete);
    BeginStageIn();
}

void ScreenTransition::Modify(Ref<ScreenBase> screenIn, Action onComplete) {
    if (!CheckCanModify()) return;
    ModifyOnComplete(std::move(onComplete));
    Modify(screenIn);
}

void ScreenTransition::Modify(Ref<ScreenBase> screenIn) {
    if (!CheckCanModify()) return;
    // The OUT stage passed over these layers for the sake of the former incoming screen. Those
    // that the new one does not carry must exit here, as nothing else will do it. If X and Y were
    // kept and the new screen carries only X, Y exits now.
    const ScreenBase::ScreenList keptBefore = _keepLayers;
    _screenIn = screenIn;
    FindPersistentLayers();
    for (const Ref<ScreenBase>& layer : keptBefore) {
        if (layer && !IsKept(*layer)) layer->ExitScreen(true, false);
    }
}

void ScreenTransition::Cancel() {
    if (_currStage != EStage::IN) return engine::LogError("{}Can only cancel transition in IN stage!", LOG_TAG);
    CancelStageIn();
}

// Each job begun here needs its matching end, since the next screen waits until the count is back
// to zero. Outside the OUT stage both calls only log an error.
void ScreenTransition::BeginBlockNextScreenJob() {
    if (CheckIsStageOut()) _currJobs->BeginJob();
}

void ScreenTransition::EndBlockNextScreenJob() {
    // The last job ends the stage, which lets go of the counter while it is still running.
    if (CheckIsStageOut()) std::shared_ptr(_currJobs)->EndJob();
}

bool ScreenTransition::CheckCanModify() const {
    if (_currStage != EStage::OUT) engine::LogError("{}Can only modify transition in OUT stage!", LOG_TAG);
    return _currStage == EStage::OUT;
}

bool ScreenTransition::CheckIsStageOut() const {
    if (_currStage != EStage::OUT) engine::LogError("{}Unexpected stage: {}", LOG_TAG, engine::ToText(_currStage));
    return _currStage == EStage::OUT;
}

void ScreenTransition::FindPersistentLayers() {
    _keepLayers.clear();
    if (!_screenOut || !_screenIn || !_screenIn->_pLayers()) return;
    const ScreenBase::ScreenList& incoming = *_screenIn->_pLayers();
    _screenOut->ForEachLayer(false, [&](ScreenBase& layer) {
        if (std::ranges::count(incoming, Ref(layer)) > 0) _keepLayers.emplace_back(layer);
    });
}

bool ScreenTransition::IsKept(const ScreenBase& layer) const {
    return std::ranges::any_of(_keepLayers, [&](const Ref<ScreenBase>& kept) { return kept == &layer; });
}

// The count goes up at every change, even into the same kind of stage, so a number captured
// earlier never matches a later stage. A show begun at count 3 and cancelled at 4 finds 3 != 4
// when it reports back, and does nothing.
void ScreenTransition::EnterStage(EStage stage) {
    _currStage = stage;
    _currJobs = nullptr;
    ++_stageCount;
}

void ScreenTransition::BeginStageOut() {
    EnterStage(EStage::OUT);
    if (!_screenOut) return EndStageOut();

    const auto jobs = std::make_shared<VeltoEngine::JobCounter>([this] { EndStageOut(); });
    _currJobs = jobs;
    // Holds the stage open while the screens are walked. Without it, a screen that begins and ends
    // its job inside ExitScreen would bring the count to zero and start the next screen before the
    // other layers had exited. With it the count goes 1, 2, 1, and reaches 0 only at the EndJob
    // below or at a later one.
    jobs->BeginJob();
    _screenOut->ForEachLayer(
        true, [](ScreenBase& screen) { screen.ExitScreen(true, false); },
        [this](ScreenBase& layer) { return !IsKept(layer); });
    jobs->EndJob();
}

void ScreenTransition::EndStageOut() {
    EnterStage(EStage::NULL_);
    BeginStageIn();
}

void ScreenTransition::BeginStageIn() {
    EnterStage(EStage::IN);
    if (!_screenIn) return EndStageIn();

    // ShowScreen may run callbacks that cancel or restart this transition, so the stage's number
    // is captured and compared before each further step.
    const auto isStillOn = [self = Ref(*this), stage = _stageCount] { return self && self->_stageCount == stage; };
    const auto jobs = _screenIn->ForEachLayerAsync(
        true, [this](ScreenBase& screen, Action done) { screen.ShowScreen(_screenFlow, false, std::move(done)); },
        [this, isStillOn] {
            if (isStillOn()) EndStageIn();
        },
        [&](ScreenBase& layer) { return isStillOn() && !IsKept(layer); });
    // If every screen showed at once, EndStageIn has already run, and storing the counter now
    // would leave a finished stage's jobs on an idle or newly begun one.
    if (isStillOn()) _currJobs = jobs;
}

void ScreenTransition::EndStageIn() {
    EnterStage(EStage::NULL_);
    // Taken out first, because it may begin the next transition.
    if (const Action onComplete = std::exchange(_onComplete, nullptr)) onComplete();
}

void ScreenTransition::CancelStageIn() {
    // A screen that refused to come, being in another flow, is that flow's to exit.
    const auto cancel = [this](ScreenBase& screen) {
        if (screen._pScreenFlow() == _screenFlow) screen.CancelShowScreen();
    };
    // Kept layers were on before this transition, so cancelling leaves them showing.
    if (_screenIn) _screenIn->ForEachLayer(true, cancel, [this](ScreenBase& layer) { return !IsKept(layer); });
    _onComplete = nullptr;
    EnterStage(EStage::NULL_);
}
