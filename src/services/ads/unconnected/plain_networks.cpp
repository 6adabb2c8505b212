/*
 * Covers three separate jobs: building data-processing options and running a timed initialisation
 * for Facebook, loading the Tapjoy settings once, and passing Tapjoy ad calls to TapjoyFacade. In
 * the timed initialisation, Initialise stores the callback and sets a timer, and OnFrame counts it
 * down and runs the callback when time is up.
 */
#include "services/ads/unconnected/plain_networks.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/assets/assets.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/text/string_helpers.h"

ENGINE_REGISTER(VeltoEngine::Ads::AdSystem_FacebookAudienceNetwork);
ENGINE_REGISTER(VeltoEngine::Ads::TapjoyFacadeSettings);
ENGINE_REGISTER(VeltoEngine::Ads::AdSystem_Tapjoy);
ENGINE_REGISTER(VeltoEngine::Ads::AdSystem_EngineAds);

namespace VeltoEngine::Ads {

std::string AdSystem_FacebookAudienceNetwork::DataProcessingOptions::ToString() const {
    if (_options.empty()) return "DataProcessingOptions: ";
    return fmt::format("DataProcessingOptions: {}\ncountry: {}\nstate: {}", engine::Join(_options, "\n\t"), _country,
                       _state);
}

// Three outcomes: no options when limited use is off, LDU alone when the location is to be worked
// out, and LDU with the set country and state otherwise.
auto AdSystem_FacebookAudienceNetwork::GetDataProcessingOptions() const -> DataProcessingOptions {
    if (!_enableLimitedDataUsage) return {};
    if (_lduGeolocate) return {{"LDU"}};
    return {{"LDU"}, _lduSpecificCountry, _lduSpecificState};
}

bool AdSystem_FacebookAudienceNetwork::Initialise(std::function<void()> onComplete) {
    _initState = InitialisationState::INITIALISING;
    // Zero completes at once. A positive timeout stores the callback for both endings and starts
    // the timer; a negative one stores it for initialisation only.
    if (_initTimeoutSecs == 0) {
        if (onComplete) onComplete();
        return true;
    }
    _onInitialized = onComplete;
    if (_initTimeoutSecs > 0) {
        _onInitTimeout = onComplete;
        _initTimer = _initTimeoutSecs;
    }
    return true;
}

void AdSystem_FacebookAudienceNetwork::OnFrame() {
    if (_initState != InitialisationState::INITIALISING || _initTimer <= 0) return;
    _initTimer -= engine::time::UnscaledDelta();
    if (_initTimer > 0) return;
    // The same callback is stored for both endings, so dropping this copy keeps it from running
    // again after a timeout. With a timeout of 2 and frames of 0.5 seconds, it runs on the fourth
    // frame.
    _onInitialized = nullptr;
    if (const auto onTimeout = std::exchange(_onInitTimeout, nullptr)) onTimeout();
}

void AdSystem_FacebookAudienceNetwork::ThrowNotImplemented() {
    throw std::logic_error(fmt::format("{}Not implemented", LOG_TAG));
}

TapjoyFacade::Settings* TapjoyFacadeSettings::_pSettings() {
    // The static runs the load once and keeps a failure too: if the asset is missing on the first
    // call, every later call also returns null. Otherwise the pointer stays valid, as it refers to
    // the static copy.
    static auto settings = []() -> std::optional<TapjoyFacade::Settings> {
        const auto asset = engine::LoadResource<TapjoyFacadeSettings>("TapjoyFacadeSettings");
        if (!asset) return std::nullopt;
        return asset->_pData();
    }();
    return settings ? &*settings : nullptr;
}

bool AdSystem_Tapjoy::Initialise(std::function<void()> onComplete) {
    if (onComplete) onComplete();
    return true;
}

bool AdSystem_Tapjoy::PrepareAd(const std::string& placementID) {
    TapjoyFacade::RequestPlacementContent(placementID);
    // Says only that the request was made, not that content arrived.
    return true;
}

bool AdSystem_Tapjoy::ShowAd(const std::string& placementID, DAdResultCallback onResult) {
    // Shared because the result may arrive after this method has returned, when a local flag would
    // be gone.
    const auto hasResult = std::make_shared<bool>(false);
    TapjoyFacade::ShowPlacement(placementID, [hasResult, onResult](EAdResult result) {
        *hasResult = true;
        Deliver(onResult, result);
    });
    // True means the result is still to come; false means onResult was already handled during the
    // call, whatever the result was.
    return !*hasResult;
}

bool AdSystem_Tapjoy::HideAd(const std::string& placementID) {
    TapjoyFacade::HidePlacement(placementID);
    return true;
}

}  // namespace VeltoEngine::Ads
