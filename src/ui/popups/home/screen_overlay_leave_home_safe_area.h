#pragma once

#include "ui/popups/flight_popup.h"

/// Confirms leaving home for the next level; for a video a helper comes along.
class ScreenOverlayLeaveHomeSafeArea : public ScreenBaseOf<ScreenOverlayLeaveHomeSafeArea, FlightPopup> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayLeaveHomeSafeArea] ";

    /// Does nothing until the home tutorial has reached the first departure.
    void Show() override;
    void OnBtnContinue();
    void OnBtnContinueWithHelper();

private:
    void OnShowScreen() override;

    engine::Ref<engine::SceneObject> _adBtn;
    std::string _adPlacementID = "sa_starthelper";

    BOOST_DESCRIBE_CLASS(ScreenOverlayLeaveHomeSafeArea, (FlightPopup), (OnBtnContinue, OnBtnContinueWithHelper), (),
                         (_adBtn))
};
