/*
 * Declares the button component together with the two interfaces it talks to. Both handlers are
 * static and so serve every button, while the press count, the user's action and the waiting
 * callback belong to one button. Expected order for a button: Setup, Initialize, then
 * OnButtonShown, any presses or other actions, and OnButtonGone.
 */
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "services/ads/ad_types.h"

namespace engine {
class Button;
}

namespace VeltoEngine::Ads {

/// Drives one rewarded-video button and reports its life to analytics. Its first press can be free of any ad.
class RewardVideoAdButtonHelper : public engine::Component {
public:
    // The last action in the current showing: NONE if the button went away untouched.
    enum class EAnalyticsUserAction { NONE, PRESS, OTHER };

    /// Stands in for the ad facade.
    class IRewardVideoAdHandler {
    public:
        virtual ~IRewardVideoAdHandler() = default;
        virtual bool IsRewardVideoAdReady(const std::string& placementID) = 0;
        // An implementation must call `onResult` in the end, because until then the button answers
        // each further press with OK_BLOCKED.
        virtual void ShowRewardVideoAd(const std::string& placementID, DAdResultCallback onResult) = 0;
    };

    class IAnalyticsEventHandler {
    public:
        virtual ~IAnalyticsEventHandler() = default;
        virtual void OnRewardVideoAdButtonShown(RewardVideoAdButtonHelper& button) = 0;
        // `otherUserActionId` is empty unless OnOtherUserAction was called during this showing.
        virtual void OnRewardVideoAdButtonGone(RewardVideoAdButtonHelper& button, EAnalyticsUserAction userAction,
                                               const std::string& otherUserActionId) = 0;
        virtual void OnRewardVideoAdStarted(RewardVideoAdButtonHelper& button) = 0;
        virtual void OnRewardVideoAdRewarded(RewardVideoAdButtonHelper& button) = 0;
        virtual void OnRewardVideoAdComplete(RewardVideoAdButtonHelper& button, bool wasRewarded) = 0;
    };

    // An empty handler hands the buttons back to AdFacade.
    static void SetRewardVideoAdHandler(engine::Ref<IRewardVideoAdHandler> handler) {
        _sRewardVideoAdHandler = handler;
    }
    static void SetAnalyticsEventHandler(engine::Ref<IAnalyticsEventHandler> eventHandler) {
        _sAnalyticsEventHandler = eventHandler;
    }

    void Setup(std::string rvAdButtonId, bool useFTUEMode, std::string analyticsId);
    /// Finds the button and reads the stored press count. Call it after Setup.
    void Initialize();

    const std::string& _pRewardVideoAdButtonId() const { return _rvAdButtonId; }
    const std::string& _pAnalyticsId() const { return _analyticsId; }
    engine::Ref<engine::Button> _pButton() const { return _button; }
    std::string _pLogTag() const { return "[RewardVideoAdButtonHelper (" + _rvAdButtonId + ")] "; }
    int _pPressedCount() const { return _pressedCount; }
    // Also writes the count to the preferences, unless it is unchanged.
    void _pPressedCount(int value);
    /// The next press rewards without an ad.
    bool _pIsFTUEMode() const { return _useFTUEMode && _pressedCount == 0; }
    bool _pIsRewardVideoAdReady() const;

    void OnButtonShown();
    void OnButtonGone();
    void OnButtonPressed(DAdResultCallback onResult);
    /// The user chose something else while the button was shown.
    void OnOtherUserAction(std::string actionId);

private:
    // The id "shop" gives "RVABC_shop". Buttons with one id share a stored count, and a changed id
    // starts from a different one, which can bring back the free first press.
    std::string PressedCountKey() const { return "RVABC_" + _rvAdButtonId; }
    void ShowAd();
    void OnAdResult(EAdResult result);
    void DeliverNextResult(EAdResult result);

    static inline engine::Ref<IRewardVideoAdHandler> _sRewardVideoAdHandler;
    static inline engine::Ref<IAnalyticsEventHandler> _sAnalyticsEventHandler;

    std::string _rvAdButtonId;
    bool _useFTUEMode = false;
    std::string _analyticsId;
    // Setup does not touch this: it is among the described members below.
    std::string _placementID;

    engine::Ref<engine::Button> _button;
    bool _isShowingButton = false;
    int _pressedCount = 0;
    EAnalyticsUserAction _userAction = EAnalyticsUserAction::NONE;
    std::string _otherUserActionId;
    bool _isShowingAd = false;
    // Held from the press until its result, and empty in between.
    DAdResultCallback _onNextResult;

    BOOST_DESCRIBE_CLASS(RewardVideoAdButtonHelper, (engine::Component), (), (),
                         (_rvAdButtonId, _useFTUEMode, _analyticsId, _placementID))
};

}  // namespace VeltoEngine::Ads
