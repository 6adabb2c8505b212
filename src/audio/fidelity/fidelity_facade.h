#pragma once

#include <string>

#include "audio/fidelity/device_analyser.h"
#include "framework/startup/initialisation_proxy.h"
#include "framework/velto_mono_singleton.h"

namespace engine {
class Camera;
}

/// Decides at start-up whether the device is too weak for the full presentation, and sets the engine up to match.
class FidelityFacade : public VeltoMonoSingleton<FidelityFacade>, public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[FidelityFacade] ";
    static constexpr int LOW_FIDELITY_THRESHOLD_DEFAULT = 750;
    static constexpr int TARGET_FRAME_RATE_DEFAULT = 300;

    /// Also true until the device has been scored, so this facade's job comes first.
    bool _pIsLowFidelity() const { return _deviceScore < _lowFidelityThreshold || _isForceLowFidelity; }
    /// Shortens the camera's view in low fidelity.
    void ApplyCameraSettings(engine::Ref<engine::Camera> camera) const;
    /// Scores the device and applies the quality level, frame rate and vertical sync.
    void DoInit();

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

private:
    void SelectLowFidelityQuality() const;

    int _lowFidelityThreshold = LOW_FIDELITY_THRESHOLD_DEFAULT;
    /// The name of a quality level; empty keeps the present one.
    std::string _lowFidelityQuality;
    bool _isApplyFullLoFiQualitySettings = false;
    /// 0 or less leaves cameras alone.
    float _lowFidelityCameraFarClip = 0;
    bool _isForceLowFidelity = false;
    int _targetFrameRate = TARGET_FRAME_RATE_DEFAULT;

    DeviceAnalyser _deviceAnalyser;
    int _deviceScore = -1;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;

    BOOST_DESCRIBE_CLASS(FidelityFacade, (VeltoMonoSingleton<FidelityFacade>), (), (),
                         (_lowFidelityThreshold, _lowFidelityQuality, _isApplyFullLoFiQualitySettings,
                          _lowFidelityCameraFarClip, _isForceLowFidelity, _targetFrameRate))
};
