/*
 * Stands between the game, which names ad placements by ID, and the ad systems that show them.
 * Init loads the placements, finds the systems, passes them age and consent, and starts them;
 * ShowPlacement refuses until all have reported back. A show picks a system, marks full-screen ads
 * as running and passes on one result, which also clears the mark. Placements, systems and
 * settings are held in static state, while the running instance is kept in _instance.
 */
#include "services/ads/ad_facade.h"

#include <algorithm>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "framework/job_counter.h"
#include "services/ads/ad_facade_settings.h"
#include "services/ads/i_ad_system.h"
#include "services/app/app_open_close_events.h"

ENGINE_REGISTER(VeltoEngine::Ads::AdFacade);

namespace VeltoEngine::Ads {
namespace {

/// Works on a copy and skips the destroyed: the list outlives scenes, and an action may add to it.
void ForEachSystem(std::vector<engine::Ref<IAdSystem>> systems, const std::function<void(IAdSystem&)>& action) {
    for (const auto& system : systems) {
        if (system) action(*system);
    }
}

// For refusals made before an ad has begun, so there is no full-screen state to undo. The caller
// still hears the result through its callback.
bool Refuse(const DAdResultCallback& onResult, EAdResult result, std::string_view reason) {
    engine::LogError("{}{}", AdFacade::LOG_TAG, reason);
    return Deliver(onResult, result);
}

}  // namespace

// Empty until the settings asset has been loaded, which is how LoadPlacements knows whether its
// work is done.
std::optional<AdFacade::Settings> AdFacade::_sSettings;

std::string AdFacade::RuntimePlacementData::ToString() const {
    return fmt::format("{} [{}]", _placementDef.ToString(), _adSystem ? _adSystem->_pAdSystemId() : "");
}

void AdFacade::OnCreate() {
    // The first instance stays; a later one destroys its own object and registers nothing.
    if (_instance) {
        engine::LogError("{}Instance already exists", LOG_TAG);
        engine::Destroy(Owner());
        return;
    }
    _instance = this;
    AppOpenCloseEvents::SetFullScreenAdQuery(*this, [this] { return _isShowingFullScreenAd; });
}

void AdFacade::OnDestroy() {
    // The test keeps a destroyed duplicate from clearing the instance that is in use.
    if (_instance == this) _instance = nullptr;
}

void AdFacade::LoadPlacements() {
    if (_sSettings) return;
    const auto asset = engine::LoadResource<AdFacadeSettings>(AdFacadeSettings::RESOURCE_NAME);
    // _sSettings stays empty here, so the next lookup tries to load again.
    if (!asset) return;
    _sSettings = asset->_pData();
    for (AdPlacementDefinition& definition : _sSettings->_adPlacements) {
        // The lookup keeps the address of this element, so elements must not move while the lookup
        // is in use.
        RuntimePlacementData& placement = _sRuntimePlacementDataList.emplace_back(RuntimePlacementData{definition});
        // The first definition of an ID wins the lookup. A repeated one remains in the list but
        // cannot be found by its ID.
        if (!_sRuntimePlacementDataLookup.emplace(definition._pPlacementID(), &placement).second) {
            engine::LogError("{}Placement '{}' is defined twice", LOG_TAG, definition._pPlacementID());
        }
    }
}

AdFacade::RuntimePlacementData* AdFacade::FindPlacement(const std::string& placementID) {
    // Loads on demand, so placements can be looked up before Init has run.
    LoadPlacements();
    const auto found = _sRuntimePlacementDataLookup.find(placementID);
    return found == _sRuntimePlacementDataLookup.end() ? nullptr : found->second;
}

void AdFacade::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    Init([this] { _initState = InitialisationState::FINISHED; });
}

void AdFacade::Init(std::function<void()> onComplete) {
    LoadPlacements();
    _userAge.reset();
    if (engine::preferences::HasKey(SAVE_KEY_USER_AGE)) _userAge = engine::preferences::GetInt(SAVE_KEY_USER_AGE);
    // Has to come before age and consent are sent, since both go to the systems in
    // _sActiveSystems, and before the loop that starts them.
    DiscoverAdSystems();
    SendUserAge();
    SendUserConsent();
    // Systems get the consent known now, and again whenever its state changes.
    UserTrackingFacade::_OnUserConsentStateChanged.Subscribe(this, [] { SendUserConsent(); });

    const auto jobs = std::make_shared<JobCounter>([self = engine::Ref(this), onComplete] {
        // The facade may be destroyed while systems are still starting; then nothing is completed.
        if (!self) return;
        self->OnAdSystemsInitialised();
        onComplete();
    });
    // An extra job held open during the loop. Without it, a first system that finishes inside
    // Initialise would bring the count to zero before the second had been started. The last EndJob
    // releases it, which also completes Init when there are no systems.
    jobs->BeginJob();
    ForEachSystem(_sActiveSystems, [&](IAdSystem& system) {
        jobs->BeginJob();
        // A system that returns false has its job closed here, so that it does not hold up the
        // others.
        if (!system.Initialise([jobs] { jobs->EndJob(); })) jobs->EndJob();
    });
    jobs->EndJob();
}

void AdFacade::DiscoverAdSystems() {
    for (const auto& system : GetComponentsInChildren<IAdSystem>()) {
        engine::SceneObject& object = system.As<engine::Component>()->Owner();
        if (!system->_pWantActive()) {
            object.SetActive(false);
            continue;
        }
        _sActiveSystems.push_back(system);
        // Only main systems are candidates when a placement names no preferred one, and the order
        // in which they are found here is their order of preference.
        if (std::ranges::count(_mainAdSystems, engine::Ref(object)) > 0) _sMainSystems.push_back(system);
    }
}

void AdFacade::OnAdSystemsInitialised() {
    ForEachSystem(_sActiveSystems, [this](IAdSystem& system) {
        system._pOnAdRevenue().Subscribe(this, [](const auto&... revenue) { _OnAdRevenue.Raise(revenue...); });
    });
    Init_Extras();
    // Opens ShowPlacement, which refuses calls until now.
    _isInitialized = true;
    for (const RuntimePlacementData& placement : _sRuntimePlacementDataList) {
        if (placement._placementDef._pPrepareOnInit()) PreparePlacement(placement._placementDef._pPlacementID());
    }
}

void AdFacade::RegisterExternalAdSystem(engine::Ref<IAdSystem> adSystem, bool isMainSystem) {
    // Null, unwanted and already listed systems are ignored, so registering twice does no more
    // than once.
    if (!adSystem || !adSystem->_pWantActive() || std::ranges::count(_sActiveSystems, adSystem) > 0) return;
    _sActiveSystems.push_back(adSystem);
    if (isMainSystem) _sMainSystems.push_back(adSystem);
    // Until initialisation has finished, joining the lists is all that happens here.
    if (!_instance || !_instance->_isInitialized) return;
    // Same order as in Init: age and consent reach the system before it starts.
    if (_userAge) adSystem->SetUserAge(*_userAge);
    adSystem->SetUserConsent(UserTrackingFacade::_pUserConsent());
    adSystem->Initialise({});
}

void AdFacade::SetAge(std::optional<int> age) {
    _userAge = age;
    if (age) {
        engine::preferences::SetInt(SAVE_KEY_USER_AGE, *age);
    } else {
        // No age means no key, which the next Init reads back as unknown.
        engine::preferences::DeleteKey(SAVE_KEY_USER_AGE);
    }
    engine::preferences::Flush();
    SendUserAge();
}

bool AdFacade::_pHasPersonalizedAdConsentAnswer() {
    return UserTrackingFacade::_pIsUserConsentDetermined();
}

bool AdFacade::_pHasPersonalizedAdConsent() {
    return UserTrackingFacade::_pIsUserConsentGiven();
}

void AdFacade::SendUserAge() {
    // An unknown age is not sent at all.
    if (_userAge) ForEachSystem(_sActiveSystems, [](IAdSystem& system) { system.SetUserAge(*_userAge); });
}

void AdFacade::SendUserConsent() {
    ForEachSystem(_sActiveSystems,
                  [](IAdSystem& system) { system.SetUserConsent(UserTrackingFacade::_pUserConsent()); });
}

engine::Ref<IAdSystem> AdFacade::ChooseSystemForAdPlacement(const AdPlacementDefinition& placementDef,
                                                            bool clearCache) {
    // A preferred system is taken without asking whether it supports the ad type.
    if (placementDef._pPreferredAdSystem) return placementDef._pPreferredAdSystem;
    // The cache holds one placement only: asking for A, B and A again searches three times. A
    // search that found nothing is not reused either, so a system added later gets its chance.
    if (!clearCache && _cachedAdSystem && _cachedPlacementID == placementDef._pPlacementID()) return _cachedAdSystem;
    const auto found = std::ranges::find_if(
        _sMainSystems, [&](const auto& system) { return system && system->SupportsAdType(placementDef._pAdType()); });
    _cachedPlacementID = placementDef._pPlacementID();
    _cachedAdSystem = found == _sMainSystems.end() ? nullptr : *found;
    return _cachedAdSystem;
}

void AdFacade::ChooseSystemForAdPlacement(RuntimePlacementData& runtimeData, bool clearCache) {
    // An assigned system is kept, so the one that prepared a placement is also the one that shows
    // it, until the assignment is cleared after a full-screen ad or a hidden banner.
    if (runtimeData._adSystem && !clearCache) return;
    runtimeData._adSystem = ChooseSystemForAdPlacement(runtimeData._placementDef, clearCache);
}

// Answers questions about a placement without assigning a system to it.
engine::Ref<IAdSystem> AdFacade::PeekSystem(const RuntimePlacementData& placement) {
    return placement._adSystem ? placement._adSystem : ChooseSystemForAdPlacement(placement._placementDef);
}

bool AdFacade::IsPlacementSupported(const std::string& placementID) {
    const RuntimePlacementData* placement = FindPlacement(placementID);
    return placement && PeekSystem(*placement);
}

bool AdFacade::IsPlacementReady(const std::string& placementID) {
    const RuntimePlacementData* placement = FindPlacement(placementID);
    if (!placement) return false;
    const auto system = PeekSystem(*placement);
    return system && AdSystemExtensions::IsAdReady(*system, placement->_placementDef);
}

bool AdFacade::IsPlacementShowing(const std::string& placementID) {
    const RuntimePlacementData* placement = FindPlacement(placementID);
    // Looks at the assigned system only, since a placement without one has nothing on screen.
    return placement && placement->_adSystem &&
           AdSystemExtensions::IsAdShowing(*placement->_adSystem, placement->_placementDef);
}

void AdFacade::PreparePlacement(const std::string& placementID) {
    RuntimePlacementData* placement = FindPlacement(placementID);
    if (!placement) return engine::LogError("{}PreparePlacement: Placement data not found: {}", LOG_TAG, placementID);
    ChooseSystemForAdPlacement(*placement);
    if (!placement->_adSystem) {
        engine::LogError("{}PrepareAd: Placement '{}' is not supported", LOG_TAG, placement->ToString());
    } else if (!placement->_adSystem->PreparePlacement(placement->_placementDef)) {
        engine::LogError("{}There was a problem preparing ad placement '{}'", LOG_TAG, placement->ToString());
    }
}

bool AdFacade::ShowPlacement(const std::string& placementID, DAdResultCallback onResult) {
    if (!_isInitialized) return Refuse(onResult, EAdResult::ERROR_NOT_INITIALIZED, "ShowPlacement: Not initialized");
    RuntimePlacementData* placement = FindPlacement(placementID);
    if (!placement) {
        return Refuse(onResult, EAdResult::ERROR_PLACEMENT_ID,
                      "ShowPlacement: Placement data not found: " + placementID);
    }
    // Only a second full-screen ad is refused; a banner may start while one is showing.
    if (AdType::IsFullscreen(placement->_placementDef._pAdType()) && _isShowingFullScreenAd) {
        return Refuse(onResult, EAdResult::ERROR_STATE,
                      "ShowPlacement: Cannot show interstitial ad while showing another full-screen ad");
    }
    ChooseSystemForAdPlacement(*placement);
    if (!placement->_adSystem) {
        return Refuse(onResult, EAdResult::ERROR_NO_AD,
                      fmt::format("ShowAd: Placement '{}' is not supported", placement->ToString()));
    }
    return StartShow(*placement, std::move(onResult));
}

bool AdFacade::StartShow(RuntimePlacementData& placement, DAdResultCallback onResult) {
    const bool isFullscreen = AdType::IsFullscreen(placement._placementDef._pAdType());
    // Must come before the system is called: it may report its result during that call, and the
    // end would then precede the beginning.
    if (isFullscreen) BeginFullScreenAd(placement);

    // Only the first result counts, whatever the back-end goes on to say.
    const auto outcome = std::make_shared<std::optional<EAdResult>>();
    // The placement is captured by reference, so its entry in the static list has to outlive the
    // callback.
    const auto onSystemResult = [self = engine::Ref(this), &placement, outcome, onResult](EAdResult result) {
        if (*outcome) return;
        *outcome = result;
        // The full-screen state is cleared before the caller hears the result, so the caller may
        // show another ad from its callback. If the facade is gone, the caller is still told.
        if (self) self->OnShowResult(placement, result);
        Deliver(onResult, result);
    };
    const bool hasStarted = placement._adSystem->ShowPlacement(placement._placementDef, onSystemResult);
    // The result came during the call and has been delivered already, so it alone decides the
    // return value, whatever hasStarted says.
    if (*outcome) return AdResult::IsOk(**outcome);
    if (hasStarted) return true;

    *outcome = EAdResult::ERROR_UNKNOWN;
    // The start failed without a result. The outcome is already filled in, so a late report from
    // the system is dropped and the caller hears of one error only.
    if (isFullscreen) EndFullScreenAd(placement);
    return Deliver(onResult, EAdResult::ERROR_UNKNOWN);
}

void AdFacade::OnShowResult(RuntimePlacementData& placement, EAdResult result) {
    const EAdType type = placement._placementDef._pAdType();
    const bool isPaced = type == EAdType::REWARD_VIDEO || type == EAdType::INTERSTITIAL;
    // Raised before the full-screen state ends, and only if the ad was really shown.
    if (isPaced && AdResult::WasAdShown(result)) _OnAdTypeShown.Raise(type);
    if (AdType::IsFullscreen(type)) EndFullScreenAd(placement);
    if (type == EAdType::REWARD_VIDEO) OnRewardVideoAdComplete();
    if (type == EAdType::INTERSTITIAL) OnInterstitialAdComplete();
}

void AdFacade::HideBanner(const std::string& placementID) {
    RuntimePlacementData* placement = FindPlacement(placementID);
    if (!placement || !placement->_adSystem || placement->_placementDef._pAdType() != EAdType::BANNER) return;
    placement->_adSystem->HideBanner(placement->_placementDef);
    // Lets the next show choose a system again.
    placement->_adSystem = nullptr;
}

void AdFacade::BeginFullScreenAd(const RuntimePlacementData& placement) {
    _isShowingFullScreenAd = true;
    _fullScreenAdPlacementID = placement._placementDef._pPlacementID();
    // Restarted for each ad, so time spent on an earlier one does not count towards the timeout.
    _fullScreenAdTimer = 0;
    // Raised last, so listeners already find the new state in place.
    _OnBeginFullScreenAd.Raise();
}

void AdFacade::EndFullScreenAd(RuntimePlacementData& placement) {
    // Drops the assignment, so the next show of this placement chooses afresh.
    placement._adSystem = nullptr;
    _fullScreenAdPlacementID.clear();
    _isShowingFullScreenAd = false;
    _OnEndFullScreenAd.Raise();
}

void AdFacade::UpdateFullScreenAd() {
    if (!_isShowingFullScreenAd) return;
    _fullScreenAdTimer += engine::time::Delta();
    // _sSettings is set by now, since ShowPlacement can find a placement only after they have
    // loaded.
    if (_fullScreenAdTimer < _sSettings->_fullScreenAdTimeOutSecs) return;

    // Refers to the member that EndFullScreenAd clears, so it is read before the system is
    // notified.
    const std::string& id = _fullScreenAdPlacementID;
    const RuntimePlacementData* placement = FindPlacement(id);
    if (!placement)
        return engine::LogError("{}UpdateFullScreenAd: Failed to get placement data for ad: {}", LOG_TAG, id);
    engine::LogError("{}UpdateFullScreenAd: Failed to show ad: {}", LOG_TAG, id);
    // The state is not cleared here. The system is told of the error, and the ad ends when a
    // result comes back through the callback from StartShow.
    NotifyPlacementError(*placement);
}

void AdFacade::NotifyPlacementError(const std::string& placementID) {
    if (const RuntimePlacementData* placement = FindPlacement(placementID)) return NotifyPlacementError(*placement);
    engine::LogError("{}NotifyPlacementError: Placement data not found: {}", LOG_TAG, placementID);
}

void AdFacade::NotifyPlacementError(const RuntimePlacementData& placement) {
    // The error goes to the system assigned to the placement; no other is chosen for it.
    if (placement._adSystem) return placement._adSystem->OnPlacementError(placement._placementDef);
    engine::LogError("{}Placement '{}' has no ad system assigned", LOG_TAG, placement.ToString());
}

}  // namespace VeltoEngine::Ads
