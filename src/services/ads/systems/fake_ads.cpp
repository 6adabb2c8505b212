/*
 * Simulates an ad network inside the game, with one state each for the interstitial, the banner
 * and the reward video. Preparing waits and then marks the state ready. A full-screen show is
 * first only requested; its first drawing marks it as showing and blocks input, and a click after
 * the countdown closes it and makes it ready again. The frame update runs the countdown, and the
 * immediate GUI draws and takes clicks. AdSystem_FakeAds routes the base's controller functions
 * here and turns the callbacks into the base's reports.
 */
#include "services/ads/systems/fake_ads.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/render/assets/texture.h"
#include "engine/render/display/screen.h"
#include "engine/scene/scene.h"
#include "engine/text/number_format.h"
#include "ui/framework/ui_input_blocker.h"

ENGINE_REGISTER(VeltoEngine::Ads::FakeAds);
ENGINE_REGISTER(VeltoEngine::Ads::AdSystem_FakeAds);

namespace VeltoEngine::Ads {
namespace {

constexpr float FULL_SCREEN_AD_SECONDS = 2;
constexpr float COUNTDOWN_OFFSET = 0.999f;
constexpr int FULL_SCREEN_FONT_SIZE = 30;
constexpr float BANNER_HEIGHT = 64;

// Calling an empty std::function throws, and callers may pass none, so callbacks go through this
// check.
void Call(const FakeAds::Action& action) {
    if (action) action();
}

// Logs only for an ad that was not prepared. One already requested or showing passes, and the
// callers then drop it silently with their own test for READY.
bool CheckPrepared(EAdState state, std::string_view operation) {
    if (state != EAdState::NOT_READY && state != EAdState::PREPARING) return true;
    engine::LogError("{}{} failed; not ready", FakeAds::LOG_TAG, operation);
    return false;
}

engine::Rect WholeScreen() {
    const engine::Vec2 size = engine::screen::Size();
    return {0, 0, size.x, size.y};
}

}  // namespace

void FakeAds::OnCreate() {
    if (_instance) {
        engine::LogError("{}Instance already exists", LOG_TAG);
        // Destroys the duplicate's whole owner and leaves the first instance registered.
        return engine::Destroy(Owner());
    }
    _instance = this;
}

void FakeAds::OnDestroy() {
    // A rejected duplicate is destroyed too, and without this test it would clear the pointer to
    // the instance in use.
    if (_instance == this) _instance = nullptr;
}

// Holds a pointer to one of this object's state members across the wait, so the state must outlive
// the routine.
engine::Routine FakeAds::Prepare(EAdState* state, Action onReady) {
    *state = EAdState::PREPARING;
    co_await engine::Seconds(_adPrepareTime);
    *state = EAdState::READY;
    // Runs after the state is READY, so the callback may show the ad straight away.
    Call(onReady);
}

void FakeAds::ShowInterstitial(Action onShown, Action /*onClick*/, Action onContinue) {
    if (!CheckPrepared(_interstitialState, "ShowInterstitial")) return;
    ShowFullScreen(_interstitialState, "interstitial", std::move(onShown), std::move(onContinue));
}

void FakeAds::ShowRewardVideo(Action onShown, Action /*onClick*/, Action onContinue, Action onComplete) {
    if (!CheckPrepared(_rewardVideoState, "ShowRewardVideo")) return;
    // Both callbacks run on closing, the continue action first, so through AdSystem_FakeAds the
    // closed report comes before the completed one.
    ShowFullScreen(_rewardVideoState, "rewardVideo", std::move(onShown), [onContinue, onComplete] {
        Call(onContinue);
        Call(onComplete);
    });
}

// The state must be a member, not a local: the two actions built here keep a reference to it until
// the ad closes.
void FakeAds::ShowFullScreen(EAdState& state, std::string text, Action onShown, Action onClosed) {
    if (state != EAdState::READY) return;
    state = EAdState::SHOW_REQUESTED;
    // Builds an action that enters a state, blocks input for SHOWING or releases it for READY, and
    // only then calls the caller's action, which thus sees the new state.
    const auto moveTo = [this, &state](EAdState next, Action then) {
        return [this, &state, next, then] {
            state = next;
            BlockGameInput(next == EAdState::SHOWING);
            Call(then);
        };
    };
    BeginFullScreenAdGUI(std::move(text), moveTo(EAdState::SHOWING, onShown), moveTo(EAdState::READY, onClosed));
}

void FakeAds::ShowBanner(Action onShown, Action onClick) {
    if (!CheckPrepared(_bannerState, "ShowBanner")) return;
    // Set before the readiness test, so showing a banner that is already up replaces its click
    // action without reporting it shown again.
    _onBannerClick = std::move(onClick);
    if (!_pBannerReady()) return;
    _bannerState = EAdState::SHOWING;
    Call(onShown);
}

void FakeAds::BeginFullScreenAdGUI(std::string text, Action onOpened, Action onClosed) {
    // Both full-screen types share one text, timer and pair of callbacks. A second ad would
    // overwrite the first one's closing action, and the first would never return to READY.
    if (_isShowingFullScreenAdGUI) {
        return engine::LogError("{}BeginFullScreenAdGUI: Already showing full screen ad", LOG_TAG);
    }
    _fullScreenAdGUIText = std::move(text);
    _onFullScreenAdGUIOpened = std::move(onOpened);
    _onFullScreenAdGUIClosed = std::move(onClosed);
    _fullScreenAdGUITimer = FULL_SCREEN_AD_SECONDS;
    _isShowingFullScreenAdGUI = true;
}

void FakeAds::EndFullScreenAdGUI() {
    // The flag is cleared and the action moved out before it runs, so a closing action can begin
    // another full-screen ad without being refused or having its new callbacks wiped.
    _isShowingFullScreenAdGUI = false;
    Call(std::exchange(_onFullScreenAdGUIClosed, nullptr));
}

void FakeAds::BlockGameInput(bool wantBlocked) {
    UIInputBlocker::RequestInputBlocked(wantBlocked, this);
}

void FakeAds::UpdateFullScreenAdGUI() {
    // Uses unscaled time so the countdown does not depend on the game's time scale. It may run
    // below zero; only the sign matters.
    if (_isShowingFullScreenAdGUI) _fullScreenAdGUITimer -= engine::time::UnscaledDelta();
}

void FakeAds::OnImmediateGui() {
    // A full-screen ad replaces the banner for as long as it is up.
    if (_isShowingFullScreenAdGUI) return DrawFullScreenAdGUI();
    if (!_pBannerShowing()) return;
    const engine::Rect screen = WholeScreen();
    // A strip across the bottom edge: on a screen 720 high it starts at 656.
    if (engine::gui::Button({0, screen.height - BANNER_HEIGHT, screen.width, BANNER_HEIGHT}, "BANNER AD")) {
        // Calls a copy, because the click action may show the banner again and so replace the
        // stored function while it is running.
        Call(Action(_onBannerClick));
    }
}

void FakeAds::DrawFullScreenAdGUI() {
    // The exchange empties the action, so it runs on the first drawing only.
    Call(std::exchange(_onFullScreenAdGUIOpened, nullptr));
    const bool isCounting = _fullScreenAdGUITimer > 0;
    std::string label = _fullScreenAdGUIText;
    if (isCounting) label += ": " + engine::FormatNumber(_fullScreenAdGUITimer + COUNTDOWN_OFFSET, "F0");
    CheckCreateFullScreenAdGUIButtonStyle();
    // The button must stay on the left of the test: it draws as well as reads the click, and with
    // the operands swapped nothing would appear during the countdown. Clicks made before the
    // countdown ends are ignored.
    if (engine::gui::Button(WholeScreen(), label, *_fullScreenAdGUIButtonStyle) && !isCounting) EndFullScreenAdGUI();
}

// Copies the skin's button style on first drawing and keeps it, so the white, larger text does not
// alter the skin shared by other buttons.
void FakeAds::CheckCreateFullScreenAdGUIButtonStyle() {
    if (_fullScreenAdGUIButtonStyle) return;
    _fullScreenAdGUIButtonStyle = engine::gui::Current().skin.button;
    _fullScreenAdGUIButtonStyle->textColor = {1, 1, 1, 1};
    _fullScreenAdGUIButtonStyle->fontSize = FULL_SCREEN_FONT_SIZE;
}

// A preparation or an open ad can finish after this component has gone, so the action holds a Ref
// and does nothing once that is empty.
FakeAds::Action AdSystem_FakeAds::Report(void (AdSystemBase::*report)(const std::string&)) {
    return [self = engine::Ref(this), report] {
        if (self) ((*self).*report)({});
    };
}

void AdSystem_FakeAds::OnCreate() {
    using Id = const std::string&;
    // This is the function, not its result: the instance is looked up at each call, so FakeAds may
    // be created after this component.
    const auto ads = FakeAds::_pInstance;

    _pInterstitialAdReady([ads](Id) { return ads()->_pInterstitialReady(); });
    _pPrepareInterstitialAd(
        [=, this](Id) { ads()->PrepareInterstitial(Report(&AdSystemBase::OnInterstitialAdReady)); });
    _pShowInterstitialAd([=, this](Id) {
        ads()->ShowInterstitial(Report(&AdSystemBase::OnInterstitialAdShown),
                                Report(&AdSystemBase::OnInterstitialAdClicked),
                                Report(&AdSystemBase::OnInterstitialAdClosed));
    });

    _pBannerAdReady([ads](Id) { return ads()->_pBannerReady(); });
    _pPrepareBannerAd([=, this](Id) { ads()->PrepareBanner(Report(&AdSystemBase::OnBannerAdReady)); });
    _pShowBannerAd([=, this](Id) {
        ads()->ShowBanner(Report(&AdSystemBase::OnBannerAdShown), Report(&AdSystemBase::OnBannerAdClicked));
    });
    _pHideBannerAd([ads](Id) { ads()->HideBanner(); });

    _pRewardVideoAdReady([ads](Id) { return ads()->_pRewardVideoReady(); });
    _pPrepareRewardVideoAd([=, this](Id) { ads()->PrepareRewardVideo(Report(&AdSystemBase::OnRewardVideoAdReady)); });
    _pShowRewardVideoAd([=, this](Id) {
        // All four arguments have the same type, so the compiler would not notice a swap. The
        // order is shown, clicked, closed, completed.
        ads()->ShowRewardVideo(
            Report(&AdSystemBase::OnRewardVideoAdShown), Report(&AdSystemBase::OnRewardVideoAdClicked),
            Report(&AdSystemBase::OnRewardVideoAdClosed), Report(&AdSystemBase::OnRewardVideoAdCompleted));
    });
}

}  // namespace VeltoEngine::Ads
