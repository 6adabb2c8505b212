#pragma once

#include <functional>
#include <string>

#include "services/ads/ad_facade.h"
#include "services/app/user_tracking_facade.h"

namespace VeltoEngine::Ads {

/// An ad back-end: it turns the facade's requests into calls of one network. It must also be an engine::Object.
class IAdSystem {
public:
    virtual ~IAdSystem() = default;

    /// A short name for log lines.
    virtual std::string _pAdSystemId() const = 0;
    /// The facade deactivates the object of a back-end that says no.
    virtual bool _pWantActive() const = 0;
    virtual AdFacade::DOnAdRevenue& _pOnAdRevenue() { return _onAdRevenue; }

    /// True promises a call of `onComplete`, which may be empty, now or later. False, and nobody waits.
    virtual bool Initialise(std::function<void()> onComplete) = 0;
    virtual void SetUserAge(int /*age*/) {}
    virtual void SetUserConsent(UserTrackingFacade::EUserConsentState /*consentState*/) {}

    virtual bool SupportsAdType(EAdType adType) const = 0;
    /// READY means that a show would start now.
    virtual EAdState GetAdState(const AdPlacementDefinition& placementDef) = 0;
    virtual bool PreparePlacement(const AdPlacementDefinition& placementDef) = 0;
    /// Gives `onResult` one result, now or later. False when the show was not started.
    virtual bool ShowPlacement(const AdPlacementDefinition& placementDef, DAdResultCallback onResult) = 0;
    virtual bool HideBanner(const AdPlacementDefinition& placementDef) = 0;
    /// The facade has given up on the placement: a pending show must end with an error.
    virtual void OnPlacementError(const AdPlacementDefinition& /*placementDef*/) {}

protected:
    AdFacade::DOnAdRevenue _onAdRevenue;
};

namespace AdSystemExtensions {

inline bool IsAdReady(IAdSystem& adSystem, const AdPlacementDefinition& placementDef) {
    return AdState::IsReady(adSystem.GetAdState(placementDef));
}

inline bool IsAdShowing(IAdSystem& adSystem, const AdPlacementDefinition& placementDef) {
    return adSystem.GetAdState(placementDef) == EAdState::SHOWING;
}

}  // namespace AdSystemExtensions

}  // namespace VeltoEngine::Ads
