#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "services/ads/ad_types.h"
#include "services/ads/controllers/rv_result_handler.h"

namespace VeltoEngine::Ads {

/// The state of one ad type's current placement, between a network's calls (the hooks) and its reports. In a report,
/// an empty placement id stands for the current placement.
class AdControllerBase : public engine::Object {
public:
    using Hook = std::function<void(const std::string& placementID)>;

    static constexpr const char* LOG_TAG = "[AdController] ";

    /// With an id, the controller serves that placement alone.
    explicit AdControllerBase(std::string specificPlacementID = {})
        : _specificPlacementID(std::move(specificPlacementID)) {}

    virtual EAdType _pAdType() const = 0;
    /// Empty for none.
    std::string _pCurrentPlacementID() const {
        return _specificPlacementID.empty() ? _currentPlacementID : _specificPlacementID;
    }
    void _pCurrentPlacementID(const std::string& value);
    EAdState _pCurrentPlacementState() const { return _currentPlacementState; }
    void _pCurrentPlacementState(EAdState value) { _currentPlacementState = value; }
    EAdResult _pCompletedResult() const { return _wasClicked ? EAdResult::OK_CLICKED : EAdResult::OK_COMPLETED; }

    EAdState GetAdState(const std::string& placementID);
    /// Only for the current placement.
    void SetAdState(const std::string& placementID, EAdState newState);
    bool CheckAdReady(const std::string& placementID) const { return !_pAdReady || _pAdReady(placementID); }
    void SetReadyOrNot() { _currentPlacementState = ReadyOrNot(_pCurrentPlacementID()); }

    bool PrepareAd(const std::string& placementID);
    /// An ad that is not ready is prepared, and shown when it is. Refused while another placement is current.
    bool ShowAd(const std::string& placementID, DAdResultCallback onResult);
    void ShowCurrentPlacement();

    void OnReady(const std::string& placementID = {});
    void OnShown(const std::string& placementID = {});
    void OnClicked(const std::string& placementID = {});
    /// Logs, and fails the current show unless the id is another's.
    void OnError(const std::string& placementID, std::string_view errorMessage);
    /// Ends the current show.
    void OnResult(EAdResult result);
    void ResetEvents();

    // Any hook may be empty: the ad is then always ready, needs no preparing, and is shown at once.
    std::function<bool(const std::string& placementID)> _pAdReady;
    Hook _pPrepareAd;
    Hook _pShowAd;
    /// The callers that wait for the current show.
    engine::Event<EAdResult> _pOnNextResult;

protected:
    virtual void OnPreShowAd() {}
    virtual void OnResetEvents() { _pOnNextResult.Clear(); }
    /// Whether a report concerns the current placement. One that does not is logged under the name of `operation`.
    bool AcceptReport(const std::string& placementID, std::string_view operation);

private:
    bool IsCurrent(const std::string& placementID) const {
        return !placementID.empty() && placementID == _pCurrentPlacementID();
    }
    bool IsOther(const std::string& placementID) const { return !placementID.empty() && !IsCurrent(placementID); }
    EAdState ReadyOrNot(const std::string& placementID) const {
        return CheckAdReady(placementID) ? EAdState::READY : EAdState::NOT_READY;
    }
    bool StartPreparing(const std::string& placementID);

    const std::string _specificPlacementID;
    std::string _currentPlacementID;
    EAdState _currentPlacementState = EAdState::NOT_READY;
    bool _isShowAdOnReady = false;
    bool _wasShown = false;
    bool _wasClicked = false;
};

class InterstitialAdController : public AdControllerBase {
public:
    static constexpr const char* LOG_TAG = "[InterstitialAdController] ";

    using AdControllerBase::AdControllerBase;

    EAdType _pAdType() const override { return EAdType::INTERSTITIAL; }
    void OnClosed(const std::string& placementID = {});
};

class BannerAdController : public AdControllerBase {
public:
    static constexpr const char* LOG_TAG = "[BannerAdController] ";

    using AdControllerBase::AdControllerBase;

    EAdType _pAdType() const override { return EAdType::BANNER; }
    /// Ends the banner's show. False while it has been asked for and has not yet appeared.
    bool HideBanner(const std::string& placementID);

    Hook _pHideBanner;
};

class RewardVideoAdController : public AdControllerBase {
public:
    static constexpr const char* LOG_TAG = "[RewardVideoAdController] ";

    using AdControllerBase::AdControllerBase;

    EAdType _pAdType() const override { return EAdType::REWARD_VIDEO; }
    void Tick(float dt) { _rvResultHandler.Tick(dt); }
    void OnAppPause(bool pause) { _rvResultHandler.OnAppPause(pause); }
    void OnClosed(const std::string& placementID = {});
    /// The reward has been earned.
    void OnCompleted(const std::string& placementID = {});

private:
    void OnPreShowAd() override;
    void OnResetEvents() override;

    RvResultHandler _rvResultHandler;
};

}  // namespace VeltoEngine::Ads
