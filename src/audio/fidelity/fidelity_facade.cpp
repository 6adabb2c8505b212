/*
 * Scores the device at start-up and sets the quality level, frame rate and vertical sync to suit.
 * The whole job runs inside OnStartInitialising, so later updates just report the finished state.
 */
#include "audio/fidelity/fidelity_facade.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "engine/system/quality.h"

ENGINE_REGISTER(FidelityFacade);

void FidelityFacade::ApplyCameraSettings(engine::Ref<engine::Camera> camera) const {
    // A low-fidelity device still keeps the camera's own far clip unless a positive one is
    // configured.
    if (_pIsLowFidelity() && camera && _lowFidelityCameraFarClip > 0) camera->SetFarClip(_lowFidelityCameraFarClip);
}

void FidelityFacade::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    DoInit();
    _initState = InitialisationState::FINISHED;
}

void FidelityFacade::DoInit() {
    _deviceAnalyser.CalculateScores();
    // Must be stored before the checks below, which would otherwise see the initial -1 and take
    // the device for a weak one. A score equal to the threshold counts as full fidelity.
    _deviceScore = engine::ToInt(_deviceAnalyser._pOverallScore());

    if (_pIsLowFidelity() && !_lowFidelityQuality.empty()) SelectLowFidelityQuality();
    engine::quality::SetTargetFrameRate(_targetFrameRate);
    if (_pIsLowFidelity()) engine::quality::SetVerticalSyncCount(0);
}

void FidelityFacade::SelectLowFidelityQuality() const {
    const auto levels = engine::quality::Levels();
    const auto level = std::ranges::find(levels, _lowFidelityQuality, &engine::quality::Level::name);
    if (level == levels.end()) {
        // An unknown name leaves the level as it is, and DoInit still goes on to the frame rate.
        return engine::LogError("{}Failed to find quality settings: {}", LOG_TAG, _lowFidelityQuality);
    }
    const int index = static_cast<int>(level - levels.begin());
    if (index == engine::quality::LevelIndex()) return;
    if (_isApplyFullLoFiQualitySettings) {
        engine::LogWarning("{}Changing quality to '{}', including expensive changes", LOG_TAG, _lowFidelityQuality);
    }
    engine::quality::SetLevel(index, _isApplyFullLoFiQualitySettings);
}
