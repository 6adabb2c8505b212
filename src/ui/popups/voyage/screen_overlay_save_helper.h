#pragma once

#include "ui/popups/game_popup.h"

/// Asks whether to take a survivor aboard.
class ScreenOverlaySaveHelper : public GamePopupOf<ScreenOverlaySaveHelper> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlaySaveHelper] ";

    enum class EDecision { NONE, YES, NO };

    /// NONE when the popup was left without a button.
    static EDecision _pDecision() { return _decision; }

    void OnBtnYes() { Decide(EDecision::YES); }
    void OnBtnNo() { Decide(EDecision::NO); }

private:
    void OnShowScreen() override;
    void Decide(EDecision decision);

    static inline EDecision _decision = EDecision::NONE;

    BOOST_DESCRIBE_CLASS(ScreenOverlaySaveHelper, (GamePopup), (OnBtnYes, OnBtnNo), (), ())
};
