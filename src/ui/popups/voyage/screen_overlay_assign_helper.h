#pragma once

#include "characters/behaviour_base.h"
#include "ui/popups/game_popup.h"

/// Asks whether a free helper should work a station. The opener reads the decision when the popup exits.
class ScreenOverlayAssignHelper : public GamePopupOf<ScreenOverlayAssignHelper> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayAssignHelper] ";

    enum class EDecision { NONE, YES, NO };

    /// NONE when the popup was left without a button.
    static EDecision _pDecision() { return _decision; }

    void SetIcon(BehaviourBase::EBehaviour behaviour);
    void OnBtnAssign();
    void OnBtnClose();

private:
    void OnShowScreen() override;
    void Decide(EDecision decision);

    static inline EDecision _decision = EDecision::NONE;

    engine::Ref<engine::SceneObject> _netIcon;
    engine::Ref<engine::SceneObject> _wheelIcon;
    engine::Ref<engine::SceneObject> _armoryIcon;

    BOOST_DESCRIBE_CLASS(ScreenOverlayAssignHelper, (GamePopup), (OnBtnAssign, OnBtnClose), (),
                         (_netIcon, _wheelIcon, _armoryIcon))
};
