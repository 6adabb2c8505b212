/*
 * Supplies three ad back-ends that fill the placement interface of InactiveAdSystem<PlainAdSystem>
 * with fixed answers. The first throws from each placement call and keeps only settings and the
 * state of a timed start-up. The other two report no placement as ready and answer a show request
 * with ERROR_UNKNOWN. Tapjoy's overrides take the ID out of the placement definition and pass it
 * to static functions of the class, and readiness is then asked of TapjoyFacade. Fields that
 * belong to the settings are listed for reflection, while start-up state is not.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/ads/systems/inactive_ad_system.h"
#include "utilities/serializable_wrapper.h"

// Back-ends without controllers, for networks that this game is not connected to. None ever serves a placement.
namespace VeltoEngine::Ads {

/// This network is only ever reached through mediation, so the back-end does its start-up and nothing else: asking it
/// about a placement throws std::logic_error.
class AdSystem_FacebookAudienceNetwork : public InactiveAdSystem<PlainAdSystem> {
public:
    static constexpr const char* LOG_TAG = "[AdSystem_FacebookAudienceNetwork] ";

    struct DataProcessingOptions {
        std::string ToString() const;

        std::vector<std::string> _options;
        int _country = 0;
        int _state = 0;
    };

    std::string _pAdSystemId() const override { return "FacebookAudienceNetwork"; }
    AdFacade::DOnAdRevenue& _pOnAdRevenue() override { return _onAdRevenue; }
    // Stays false whatever _initState says, so the end of the start-up cannot be read from here.
    bool _pIsInitialized() const { return false; }
    /// What the settings ask of the network.
    DataProcessingOptions GetDataProcessingOptions() const;

    /// As no network answers, only the time-out ever completes this.
    bool Initialise(std::function<void()> onComplete) override;
    EAdState GetAdState(const AdPlacementDefinition&) override { ThrowNotImplemented(); }
    bool PreparePlacement(const AdPlacementDefinition&) override { ThrowNotImplemented(); }
    bool ShowPlacement(const AdPlacementDefinition&, DAdResultCallback) override { ThrowNotImplemented(); }
    bool HideBanner(const AdPlacementDefinition&) override { ThrowNotImplemented(); }

private:
    void OnFrame() override;
    // The [[noreturn]] mark lets the non-void overrides above use this call as their whole body
    // without a return statement.
    [[noreturn]] static void ThrowNotImplemented();

    bool _enableLimitedDataUsage = false;
    bool _lduGeolocate = false;
    int _lduSpecificCountry = -1;
    int _lduSpecificState = -1;
    /// Below 0 waits for ever.
    float _initTimeoutSecs = -1;

    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    float _initTimer = 0;
    std::function<void()> _onInitialized;
    std::function<void()> _onInitTimeout;

    // Lists the five settings only. The start-up state, the timer and the two callbacks are left
    // out, so reflection does not see them.
    BOOST_DESCRIBE_CLASS(AdSystem_FacebookAudienceNetwork, (engine::Component), (), (),
                         (_enableLimitedDataUsage, _lduGeolocate, _lduSpecificCountry, _lduSpecificState,
                          _initTimeoutSecs))
};

/// The calls of AdSystem_Tapjoy's network. It never has content.
class TapjoyFacade {
public:
    static constexpr const char* LOG_TAG = "[TapjoyFacade] ";

    struct PlacementSettings {
        // Returns a reference to the member, so the text must not be held longer than these
        // settings.
        const std::string& ToString() const { return _placementID; }

        std::string _placementID;
        bool _requestContentOnStart = false;

        BOOST_DESCRIBE_CLASS(PlacementSettings, (), (_placementID, _requestContentOnStart), (), ())
    };

    struct PlatformSettings {
        std::vector<PlacementSettings> _placements;

        BOOST_DESCRIBE_CLASS(PlatformSettings, (), (_placements), (), ())
    };

    // Both platforms have the same shape of record, so code that has picked one need not know
    // which platform it came from.
    struct Settings {
        PlatformSettings _androidSettings;
        PlatformSettings _iosSettings;
        std::string _initOnScene;

        BOOST_DESCRIBE_CLASS(Settings, (), (_androidSettings, _iosSettings, _initOnScene), (), ())
    };

    // Static, so there is one of each for the whole program and subscribers need no facade object.
    // Nothing in this class raises them.
    static inline engine::Event<> _OnInitialized;
    static inline engine::Event<const std::string&> _OnPlacementContentReadyStateChanged;

    // Start-up counts as done while the connection does not, so a caller that waits for
    // initialisation can go on, and one that asks for a connection gets a no.
    static bool _pIsInitialized() { return true; }
    static bool _pIsConnected() { return false; }
    static bool IsPlacementContentReady(const std::string& /*placementID*/) { return false; }
    static void RequestPlacementContent(const std::string& /*placementID*/) {}
    static void ShowPlacement(const std::string& /*placementID*/, const DAdResultCallback& onResult) {
        // The callback is handed on with an error, so that a caller waiting for the outcome of a
        // show is not simply ignored.
        Deliver(onResult, EAdResult::ERROR_UNKNOWN);
    }
    static void HidePlacement(const std::string& /*placementID*/) {}
};

// Adds no fields of its own. The record lives in the wrapper base, which is why the description
// below names that base and no members.
class TapjoyFacadeSettings : public SerializableWrapper<TapjoyFacade::Settings> {
public:
    /// A copy of the resource's record, or null. It is looked for once.
    static TapjoyFacade::Settings* _pSettings();

    BOOST_DESCRIBE_CLASS(TapjoyFacadeSettings, (SerializableWrapper<TapjoyFacade::Settings>), (), (), ())
};

class AdSystem_Tapjoy : public InactiveAdSystem<PlainAdSystem> {
public:
    static constexpr const char* LOG_TAG = "[AdSystem_Tapjoy] ";

    static bool IsAdReady(const std::string& placementID) { return TapjoyFacade::IsPlacementContentReady(placementID); }
    static bool PrepareAd(const std::string& placementID);
    /// False when the result has come before this returns.
    static bool ShowAd(const std::string& placementID, DAdResultCallback onResult);
    static bool HideAd(const std::string& placementID);

    std::string _pAdSystemId() const override { return "Tapjoy"; }
    bool Initialise(std::function<void()> onComplete) override;
    EAdState GetAdState(const AdPlacementDefinition& placementDef) override {
        // As TapjoyFacade reports no content for any ID, this comes out as NOT_READY for each
        // placement.
        return IsAdReady(placementDef._pPlacementID()) ? EAdState::READY : EAdState::NOT_READY;
    }
    bool PreparePlacement(const AdPlacementDefinition& placementDef) override {
        return PrepareAd(placementDef._pPlacementID());
    }
    bool ShowPlacement(const AdPlacementDefinition& placementDef, DAdResultCallback onResult) override {
        // ShowAd takes the callback by value, so it is moved on here and must not be used again in
        // this method.
        return ShowAd(placementDef._pPlacementID(), std::move(onResult));
    }
    bool HideBanner(const AdPlacementDefinition& placementDef) override { return HideAd(placementDef._pPlacementID()); }

    BOOST_DESCRIBE_CLASS(AdSystem_Tapjoy, (engine::Component), (), (), ())
};

class AdSystem_EngineAds : public InactiveAdSystem<PlainAdSystem> {
public:
    static constexpr const char* LOG_TAG = "[AdSystem_EngineAds] ";

    static bool IsAdReady(const std::string& /*placementID*/) { return false; }
    static bool ShowAd(const std::string& /*placementID*/, const DAdResultCallback& onResult) {
        // Deliver's own return value becomes the answer of ShowAd, and through it of
        // ShowPlacement.
        return Deliver(onResult, EAdResult::ERROR_UNKNOWN);
    }

    std::string _pAdSystemId() const override { return "EngineAds"; }
    EAdState GetAdState(const AdPlacementDefinition&) override { return EAdState::NOT_READY; }
    // True here does not announce an ad: GetAdState still answers NOT_READY afterwards.
    bool PreparePlacement(const AdPlacementDefinition&) override { return true; }
    bool ShowPlacement(const AdPlacementDefinition& placementDef, DAdResultCallback onResult) override {
        return ShowAd(placementDef._pPlacementID(), onResult);
    }
    bool HideBanner(const AdPlacementDefinition&) override { return false; }

private:
    // Private, but named in the description below so that reflection can reach them.
    std::string _androidGameId;
    std::string _iOSGameId;
    bool _testMode = false;

    BOOST_DESCRIBE_CLASS(AdSystem_EngineAds, (engine::Component), (), (), (_androidGameId, _iOSGameId, _testMode))
};

}  // namespace VeltoEngine::Ads
