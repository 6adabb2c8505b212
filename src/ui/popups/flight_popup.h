#pragma once

#include "game/game_manager.h"
#include "ui/popups/game_popup.h"

/// Confirms a helicopter flight. The beacon shows and hides it as the player comes and goes.
class FlightPopup : public GamePopup {
public:
    /// Does nothing for a while after a cancel.
    virtual void Show();
    /// Closes a moment later, unless shown again.
    void Hide();
    void OnBtnCancel();

protected:
    void OnShowScreen() override;
    bool IsCoolingDown() const;
    /// Starts the flight, and closes a moment later.
    void OnDecision(GameManager::EGameState gameState);

private:
    engine::Ref<engine::CanvasGroup> _cancelBtnCanvasGroup;
    double _showCooldownTime = 0;

    BOOST_DESCRIBE_CLASS(FlightPopup, (GamePopup), (OnBtnCancel), (), (_cancelBtnCanvasGroup))
};
