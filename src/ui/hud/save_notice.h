#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/system/save_fault.h"

/// Tells the player, over whatever the game shows, that progress is not being saved and why, for as long as saves
/// fail. Once the game is up it also tells what the start had to say of a saved game that could not be read, until a
/// tap or until there has been time to read it. It sits beside the screens, so that it outlives scene loads. It stands
/// under the top of the HUD, and lower where that would cover a place it must keep clear of.
class SaveNotice : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[SaveNotice] ";

    /// The start's notice goes; a failing save's stays until a save goes through.
    void OnBtnDismiss();

private:
    enum class StartNoticeState { WAITING, SHOWING, DONE };

    void OnFrame() override;
    /// The start's notice, while it is its turn; else nothing.
    const std::string& StartNoticeToShow();
    bool IsGameUp() const;
    void Show(const std::string& text);
    /// Moves the notice down from its place under the top of the HUD until it covers none of `_keepClearOf`.
    void Place();

    engine::Ref<engine::CanvasGroup> _panel;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Button> _closeButton;
    /// Where the offers at the sides of the screen stand, whether they show or not: the notice neither covers one nor
    /// jumps when one comes. From the top down.
    std::vector<engine::Ref<engine::UiRect>> _keepClearOf;
    /// Between the notice and what it keeps clear of, in units of the screen's canvases.
    float _gap = 8;
    float _fadeSeconds = 0.25f;
    /// The start's notice stays at least so long, and longer the more it has to say.
    float _leastReadingSeconds = 6;
    float _readingSecondsPerCharacter = 0.07f;

    /// The failing save's notice in words, made when the failure changes rather than at every frame.
    std::string _failureNotice;
    /// The failure and the progress's state that `_failureNotice` was made for.
    std::optional<engine::SaveFault> _wordedFailure;
    bool _wordedIsProgressSaved = true;
    StartNoticeState _startNoticeState = StartNoticeState::WAITING;
    float _startNoticeSecondsLeft = 0;
    std::string _shownText;
    /// The start's notice in words, once there is one.
    std::string _startNotice;
    /// The place that content gives the notice, under the top of the HUD.
    std::optional<engine::Vec2> _topPlace;
    /// The screen's size when the notice was last placed.
    glm::ivec2 _placedFor{0};

    BOOST_DESCRIBE_CLASS(SaveNotice, (engine::Component), (OnBtnDismiss), (),
                         (_panel, _text, _closeButton, _keepClearOf, _gap, _fadeSeconds, _leastReadingSeconds,
                          _readingSecondsPerCharacter))
};
