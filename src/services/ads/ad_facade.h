/*
 * Declares the ad service and the state behind it. Settings, placement records, back-ends, the
 * user's age and the tutorial flag are static, so they exist without an instance; the full-screen
 * state and the pacing counters belong to the instance. A paced interstitial goes through
 * CheckShowInterstitial, which asks FindBlockedReason before it hands over to ShowPlacement. The
 * session, tutorial, purchase and ad-completion handlers feed the times and counts that
 * FindBlockedReason compares, and those values are held as preferences.
 */
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/boolean_state_requests.h"
#include "framework/startup/initialisation_proxy.h"
#include "services/ads/ad_types.h"
#include "storage/save_data/player_prefs_value.h"

namespace VeltoEngine::Ads {

/// The one way to prepare and show ads, by placement name. It picks a back-end from among its children, keeps to one
/// full-screen ad at a time, ends every show in exactly one result, and paces the interstitials.
class AdFacade : public engine::Component, public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[AdFacade] ";
    static constexpr const char* SAVE_KEY_USER_AGE = "AF_UA";
    static constexpr int CHILD_AGE_MAX_ROW = 15;

    /// Delays are in seconds, and a negative maximum is no limit.
    struct InterstitialSettings {
        // Replaces the whole record, limits included. To change one value, start from a copy of
        // the current settings, or the other fields fall back to their defaults.
        void Copy(const InterstitialSettings& src) { *this = src; }

        // Init_Extras only ever switches interstitials on, so false here leaves an activation that
        // is already stored in place.
        bool _activatedFromStart = false;
        // The delays do not add up: each one proposes a time, and the latest wins. With 60 here
        // and 30 after a reward video, a video that ends 10 seconds into the session proposes
        // second 40, so second 60 stands.
        float _delayAfterSessionStart = 0;
        float _delayAfterFTUE = 0;
        float _delayAfterPreviousAd = 0;
        float _delayAfterRewardVideo = 0;
        float _delayAfterMakePurchase = 0;
        // Zero is a real limit and blocks every interstitial, because a count of 0 has already
        // reached it.
        int _perSessionMax = -1;
        int _perDayMax = -1;

        // Reflection sees only the members named here, so a new field has to be added to this list
        // as well as to the struct.
        BOOST_DESCRIBE_CLASS(InterstitialSettings, (),
                             (_activatedFromStart, _delayAfterSessionStart, _delayAfterFTUE, _delayAfterPreviousAd,
                              _delayAfterRewardVideo, _delayAfterMakePurchase, _perSessionMax, _perDayMax),
                             (), ())
    };

    struct Settings {
        std::vector<AdPlacementDefinition> _adPlacements;
        InterstitialSettings _interstitialSettings;
        /// Game time after which a full-screen ad that has not ended counts as failed.
        float _fullScreenAdTimeOutSecs = 5;
        // Product ids are compared for an exact match, and one match is enough to remove the ads.
        std::vector<std::string> _removeAdsPurchaseIDs;
        bool _doInternetCheckPreShow = false;

        BOOST_DESCRIBE_CLASS(Settings, (),
                             (_adPlacements, _interstitialSettings, _fullScreenAdTimeOutSecs, _removeAdsPurchaseIDs,
                              _doInternetCheckPreShow),
                             (), ())
    };

    // NULL_ means that nothing blocks. FindBlockedReason answers with the first reason that
    // applies, so one reason does not rule out that others apply too.
    enum class EInterstitialBlockedReason {
        NULL_,
        NOT_ACTIVATED,
        FTUE_ACTIVE,
        ADS_REMOVED,
        FULL_SCREEN_AD,
        MAKING_PURCHASE,
        PER_DAY_COUNT,
        PER_SESSION_COUNT,
        DELAY,
    };
    BOOST_DESCRIBE_NESTED_ENUM(EInterstitialBlockedReason, NULL_, NOT_ACTIVATED, FTUE_ACTIVE, ADS_REMOVED,
                               FULL_SCREEN_AD, MAKING_PURCHASE, PER_DAY_COUNT, PER_SESSION_COUNT, DELAY)

    struct AdRevenueExtraData {
        std::string _instanceId, _instanceName, _impressionId, _adUnitId, _adUnitName, _adNetwork;
    };
    /// The ad platform, the currency, the value and the rest.
    using DOnAdRevenue =
        engine::Event<const std::string&, const std::string&, std::optional<double>, const AdRevenueExtraData&>;

    // The events are static, so a listener can subscribe before a facade exists, and its
    // subscription is not tied to one instance.
    static inline engine::Event<EAdType> _OnAdTypeShown;
    static inline engine::Event<> _OnBeginFullScreenAd;
    static inline engine::Event<> _OnEndFullScreenAd;
    static inline DOnAdRevenue _OnAdRevenue;

    // Null while no facade is set, so static code has to test it, as SetFtueActive does.
    static engine::Ref<AdFacade> _pInstance() { return _instance; }
    /// A copy of the resource's record, or null until that has been loaded.
    static Settings* _pSettings() { return _sSettings ? &*_sSettings : nullptr; }

    // Placements. All but ShowPlacement work before start-up has finished.
    bool _pIsShowingFullScreenAd() const { return _isShowingFullScreenAd; }
    bool IsPlacementSupported(const std::string& placementID);
    bool IsPlacementReady(const std::string& placementID);
    bool IsPlacementShowing(const std::string& placementID);
    void PreparePlacement(const std::string& placementID);
    /// `onResult` runs exactly once. False when the show has already failed.
    bool ShowPlacement(const std::string& placementID, DAdResultCallback onResult = {});
    void HideBanner(const std::string& placementID);
    /// Tells the placement's back-end that its ad has failed.
    void NotifyPlacementError(const std::string& placementID);

    // Back-ends.
    static void RegisterExternalAdSystem(engine::Ref<IAdSystem> adSystem, bool isMainSystem);
    template <class T>
    static engine::Ref<IAdSystem> FindActiveAdSystem() {
        // The first match in list order wins. If T is a base type that several back-ends share,
        // the later ones are never reached.
        for (const auto& system : _sActiveSystems) {
            if (system.template As<T>()) return system;
        }
        return nullptr;
    }
    template <class T>
    static void SetPreferredAdSystem(const std::string& placementID) {
        RuntimePlacementData* placement = FindPlacement(placementID);
        const auto system = FindActiveAdSystem<T>();
        // Needs both a known placement and an active back-end of type T. If either is missing, the
        // earlier preference stays, so call this once the back-end is active.
        if (placement && system) placement->_placementDef._pPreferredAdSystem = system;
    }

    // The user.
    static bool _pHasUserAge() { return _userAge.has_value(); }
    // An unknown age reads as -1, which is below every real age; _pHasUserAge tells the two cases
    // apart.
    static int _pUserAge() { return _userAge.value_or(-1); }
    static void _pUserAge(int age) { SetAge(age); }
    /// None forgets the age.
    static void SetAge(std::optional<int> age);
    // The limit itself still counts as a child: 15 gives false and 16 gives true. An unknown age,
    // read as -1, also gives false.
    static bool _pIsPlayerAdultAge() { return _pUserAge() > CHILD_AGE_MAX_ROW; }
    static bool _pShouldAskAdPermission() { return _pIsPlayerAdultAge(); }
    static bool _pHasPersonalizedAdConsentAnswer();
    static bool _pHasPersonalizedAdConsent();

    // Interstitial pacing.
    EInterstitialBlockedReason _pInterstitialBlockedReason();
    // Goes through the getter that records its answer, so this test also refreshes
    // _lastInterstitialBlockedReason.
    bool _pIsInterstitialAdBlocked() { return _pInterstitialBlockedReason() != EInterstitialBlockedReason::NULL_; }
    /// Shows the placement, or answers OK_BLOCKED.
    bool CheckShowInterstitial(const std::string& placementID, DAdResultCallback onContinue = {});
    void ActivateInterstitials();
    bool _pHaveInterstitialsBeenActivated() const { return _haveInterstitialsBeenActivated._pValue(); }
    // Sets the flag directly, without the check for a repeated activation in
    // ActivateInterstitials, and can also switch interstitials off again.
    void _pHaveInterstitialsBeenActivated(bool value) { _haveInterstitialsBeenActivated._pValue(value); }
    void SetInterstitialParams(const InterstitialSettings& newParams);
    /// The next interstitial's time only ever moves later.
    void DelayNextInterstitial(float seconds);
    void DelayNextInterstitial(engine::DateTime time);
    /// No interstitial shows until every source that began the tutorial has ended it.
    static void OnBeginFtue(BooleanStateRequests::Source source);
    static void OnEndFtue(BooleanStateRequests::Source source);

    // Purchases.
    bool _pHaveAdsBeenRemoved() const { return _haveAdsBeenRemoved._pValue(); }
    void _pHaveAdsBeenRemoved(bool value) { _haveAdsBeenRemoved._pValue(value); }
    // From here on FindBlockedReason answers ADS_REMOVED, unless inactive interstitials or a
    // running tutorial give an earlier reason.
    void RemoveAds() { _pHaveAdsBeenRemoved(true); }
    void OnPurchaseComplete(const std::string& productID);
    // Unlike a new purchase, a restored one does not delay the next interstitial.
    void OnPurchaseRestored(const std::string& productID) { CheckRemoveAdsPurchase(productID); }
    void CheckRemoveAdsPurchase(const std::string& productID = {});
    /// The game sells nothing.
    bool _pIsMakingPurchase() const { return false; }

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState value) override { _initState = value; }
    void OnStartInitialising() override;
    // Polling only reports the state and does not advance it; whatever completes the start-up has
    // to set _initState.
    InitialisationState OnUpdateInitialising() override { return _initState; }

private:
    struct RuntimePlacementData {
        std::string ToString() const;

        // A reference, not a copy: the definition must stay at its address while this record
        // lives, so a vector that holds it must not reallocate. SetPreferredAdSystem writes
        // through it.
        AdPlacementDefinition& _placementDef;
        /// The back-end of the placement's current use.
        engine::Ref<IAdSystem> _adSystem;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override { UpdateFullScreenAd(); }

    static void LoadPlacements();
    static RuntimePlacementData* FindPlacement(const std::string& placementID);
    void Init(std::function<void()> onComplete);
    void DiscoverAdSystems();
    void OnAdSystemsInitialised();
    static void SendUserAge();
    static void SendUserConsent();

    engine::Ref<IAdSystem> ChooseSystemForAdPlacement(const AdPlacementDefinition& placementDef,
                                                      bool clearCache = false);
    void ChooseSystemForAdPlacement(RuntimePlacementData& runtimeData, bool clearCache = false);
    engine::Ref<IAdSystem> PeekSystem(const RuntimePlacementData& placement);
    bool StartShow(RuntimePlacementData& placement, DAdResultCallback onResult);
    void OnShowResult(RuntimePlacementData& placement, EAdResult result);
    void BeginFullScreenAd(const RuntimePlacementData& placement);
    void EndFullScreenAd(RuntimePlacementData& placement);
    void UpdateFullScreenAd();
    static void NotifyPlacementError(const RuntimePlacementData& placement);

    // Returns a copy, so changing the result has no effect on the settings. Before they are loaded
    // it gives the defaults: no delays, no limits and no activation from the start.
    static InterstitialSettings Pacing() {
        return _sSettings ? _sSettings->_interstitialSettings : InterstitialSettings();
    }
    static BooleanStateRequests& _isFtueActiveRequests();
    static void SetFtueActive(bool isActive);
    EInterstitialBlockedReason FindBlockedReason() const;
    void Init_Extras();
    void OnBeginSession();
    void CheckBeginDay();
    void OnBeginDay(engine::DateTime today);
    void OnInterstitialAdComplete();
    void OnRewardVideoAdComplete();

    static inline engine::Ref<AdFacade> _instance;
    // SetInterstitialParams changes this copy in memory. It is not inline like its neighbours, so
    // one source file has to define it.
    static std::optional<Settings> _sSettings;
    // A deque keeps its elements at their addresses when it grows at the end, which the pointers
    // in the lookup below depend on.
    static inline std::deque<RuntimePlacementData> _sRuntimePlacementDataList;
    // Does not own the records. Removing a record from the list leaves its pointer here dangling
    // unless the entry goes too.
    static inline std::map<std::string, RuntimePlacementData*> _sRuntimePlacementDataLookup;
    static inline std::vector<engine::Ref<IAdSystem>> _sActiveSystems;
    static inline std::vector<engine::Ref<IAdSystem>> _sMainSystems;
    // Empty means unknown, which is kept apart from any number.
    static inline std::optional<int> _userAge;
    // _isFtueActiveRequests reads and writes this through its callbacks. Change it through
    // OnBeginFtue and OnEndFtue, so that the flag and the open requests agree.
    static inline bool _isFtueActive = false;

    /// The back-ends on these objects serve placements.
    std::vector<engine::Ref<engine::SceneObject>> _mainAdSystems;

    std::string _cachedPlacementID;
    engine::Ref<IAdSystem> _cachedAdSystem;
    // While this is true, no paced interstitial can start.
    bool _isShowingFullScreenAd = false;
    std::string _fullScreenAdPlacementID;
    float _fullScreenAdTimer = 0;
    bool _isInitialized = false;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    // The answer to the latest query, which can be out of date by now; _pInterstitialBlockedReason
    // works out the current one.
    EInterstitialBlockedReason _lastInterstitialBlockedReason = EInterstitialBlockedReason::NULL_;

    // The text is the preference key. Under a different key, a value that a player has already
    // stored would not be found.
    PlayerPrefsValue<bool> _haveAdsBeenRemoved{"ADFC_HABR", PlayerPrefsUtils::GetBool, PlayerPrefsUtils::SetBool, false,
                                               true};
    PlayerPrefsValue<bool> _haveInterstitialsBeenActivated{"ADFC_HIBA", PlayerPrefsUtils::GetBool,
                                                           PlayerPrefsUtils::SetBool, false, true};
    // The earliest possible time as default means that DELAY blocks nothing until some event sets
    // a later time.
    PlayerPrefsValue<engine::DateTime> _nextInterstitialTime{
        "ADF_NIT", PlayerPrefsUtils::GetDateTime, PlayerPrefsUtils::SetDateTime, engine::DateTime::Earliest(), false};
    // Held as a preference, so it does not start from zero by itself; OnBeginSession resets it.
    PlayerPrefsValue<int> _interstitialPerSessionCount{"ADF_IPSC", engine::preferences::GetInt,
                                                       engine::preferences::SetInt, 0, false};
    PlayerPrefsValue<int> _interstitialPerDayCount{"ADF_IPDC", engine::preferences::GetInt, engine::preferences::SetInt,
                                                   0, false};
    // With the earliest time as default, the first day check finds at least one day gone by and
    // begins a day.
    PlayerPrefsValue<engine::DateTime> _dayStartTime{
        "ADF_DST", PlayerPrefsUtils::GetDateTime, PlayerPrefsUtils::SetDateTime, engine::DateTime::Earliest(), false};

    BOOST_DESCRIBE_CLASS(AdFacade, (engine::Component), (), (), (_mainAdSystems))
};

}  // namespace VeltoEngine::Ads
