#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/gui/gui.h"
#include "services/ads/systems/inactive_ad_system.h"

namespace engine {
class Texture;
}

namespace VeltoEngine::Ads {

/// Test ads drawn in the immediate GUI: a full-screen button with a countdown, and a banner. Any action may be empty.
class FakeAds : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* LOG_TAG = "[FakeAds] ";

    static engine::Ref<FakeAds> _pInstance() { return _instance; }

    bool _pInterstitialReady() const { return _interstitialState == EAdState::READY; }
    bool _pBannerReady() const { return _bannerState == EAdState::READY; }
    bool _pRewardVideoReady() const { return _rewardVideoState == EAdState::READY; }
    bool _pInterstitialShowing() const { return _interstitialState == EAdState::SHOWING; }
    bool _pBannerShowing() const { return _bannerState == EAdState::SHOWING; }
    bool _pRewardVideoShowing() const { return _rewardVideoState == EAdState::SHOWING; }

    void PrepareInterstitial(Action onReady) { StartRoutine(Prepare(&_interstitialState, std::move(onReady))); }
    void PrepareBanner(Action onReady) { StartRoutine(Prepare(&_bannerState, std::move(onReady))); }
    void PrepareRewardVideo(Action onReady) { StartRoutine(Prepare(&_rewardVideoState, std::move(onReady))); }

    /// A full-screen test ad never reports a click, and a test video always rewards.
    void ShowInterstitial(Action onShown, Action onClick, Action onContinue);
    void ShowRewardVideo(Action onShown, Action onClick, Action onContinue, Action onComplete);
    void ShowBanner(Action onShown, Action onClick);
    void HideBanner() { _bannerState = EAdState::READY; }

    /// `onOpened` runs when it is first drawn.
    void BeginFullScreenAdGUI(std::string text, Action onOpened, Action onClosed);
    void EndFullScreenAdGUI();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override { UpdateFullScreenAdGUI(); }
    void OnImmediateGui() override;

    engine::Routine Prepare(EAdState* state, Action onReady);
    void ShowFullScreen(EAdState& state, std::string text, Action onShown, Action onClosed);
    void BlockGameInput(bool wantBlocked);
    void UpdateFullScreenAdGUI();
    void DrawFullScreenAdGUI();
    void CheckCreateFullScreenAdGUIButtonStyle();

    static inline engine::Ref<FakeAds> _instance;

    float _adPrepareTime = 0;
    engine::Ref<engine::Texture> _bannerTexture;

    EAdState _interstitialState = EAdState::NOT_READY;
    EAdState _bannerState = EAdState::NOT_READY;
    EAdState _rewardVideoState = EAdState::NOT_READY;
    Action _onBannerClick;
    bool _isShowingFullScreenAdGUI = false;
    std::string _fullScreenAdGUIText;
    float _fullScreenAdGUITimer = 0;
    Action _onFullScreenAdGUIOpened;
    Action _onFullScreenAdGUIClosed;
    std::optional<engine::GuiStyle> _fullScreenAdGUIButtonStyle;

    BOOST_DESCRIBE_CLASS(FakeAds, (engine::Component), (), (), (_adPrepareTime, _bannerTexture))
};

/// The back-end over FakeAds. It takes part only when a derived class says so.
class AdSystem_FakeAds : public InactiveControllerAdSystem {
public:
    static constexpr const char* LOG_TAG = "[AdSystem_FakeAds] ";

    std::string _pAdSystemId() const override { return "FakeAds"; }

private:
    void OnCreate() override;
    /// One of the base's reports as an action, for the current placement.
    FakeAds::Action Report(void (AdSystemBase::*report)(const std::string&));

    bool _fakeAdsOnDevice = true;

    BOOST_DESCRIBE_CLASS(AdSystem_FakeAds, (AdSystemBase), (), (), (_fakeAdsOnDevice))
};

}  // namespace VeltoEngine::Ads
