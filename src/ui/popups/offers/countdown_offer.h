#pragma once

#include "ui/layout_parts.h"
#include "ui/popups/game_popup.h"

/// An offer for a video that waits at the side of the screen while a countdown runs, and opens a panel when tapped.
class CountdownOffer : public GamePopup {
public:
    const std::string& _pAdPlacementID() const { return _adPlacementID; }
    /// The countdown starts over at its end, instead of closing the offer.
    bool _pBypassCountdown() const { return _bypassCountdown; }

    void OnBtnShowPopup();
    void OnBtnWatchAd();
    void OnBtnClose();

    void SetSidePopupVisible(bool visible);
    void HideCenterPopup();
    /// Pulses once more and closes.
    void HideSidePopup();
    void Pulse();
    void GiveReward();

protected:
    void OnCreate() override;
    void OnShowScreen() override;
    void OnExitScreen() override;
    void OnFrame() override;

    virtual void Reward() = 0;
    /// Tells the game to start counting towards the next offer.
    virtual void ResetGameCountdown() = 0;
    virtual void OnCountdownRestarted() {}
    virtual void UpdatePlacement() {}

    std::string _adPlacementID;

private:
    void RunCountdown();
    void OnCountdownEnded();
    void StartSideOffer();
    engine::Routine PulseAndClose();

    engine::Ref<engine::Image> _countdownBarImg;
    engine::Ref<engine::Image> _iconImg;
    engine::Ref<engine::CanvasGroup> _sideCanvas;
    engine::Ref<engine::CanvasGroup> _centerCanvas;
    engine::Ref<engine::SceneObject> _bar;
    engine::Ref<ReactBounce> _sidePanelReact;
    engine::Ref<ReactBounce> _centerPanelReact;
    float _showAdPopupTime = 15;
    engine::Color _pulseTint;
    bool _bypassCountdown = false;

    bool _showCenterPopup = false;
    /// The side button's first bounce is still due.
    bool _showSidePopup = false;
    /// At 0 or below, a new side offer starts.
    float _hideSidePopupCountdown = 0;
    /// The share of the countdown at which the last pulse was due.
    float _prevFracCountdown = 1;
    bool _skipUpdate = false;

    BOOST_DESCRIBE_CLASS(CountdownOffer, (GamePopup), (OnBtnShowPopup, OnBtnWatchAd, OnBtnClose), (_adPlacementID),
                         (_countdownBarImg, _iconImg, _sideCanvas, _centerCanvas, _bar, _sidePanelReact,
                          _centerPanelReact, _showAdPopupTime, _pulseTint, _bypassCountdown))
};
