/*
 * Declares the popup that confirms the flight home. It adds one button handler to FlightPopup, and
 * reflection lists it as public.
 */
#pragma once

#include "ui/popups/flight_popup.h"

/// Confirms the rescue flight from a repaired beacon.
class ScreenOverlayReturnToHomeSafeArea : public ScreenBaseOf<ScreenOverlayReturnToHomeSafeArea, FlightPopup> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayReturnToHomeSafeArea] ";

    void OnBtnContinue();

private:
    BOOST_DESCRIBE_CLASS(ScreenOverlayReturnToHomeSafeArea, (FlightPopup), (OnBtnContinue), (), ())
};
