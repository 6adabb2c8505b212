#pragma once

#include <string>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"

/// Tells the player, over whatever the game shows, that progress is not being saved and why, for as long as saves
/// fail. Once the game is up it also tells what the start had to say of a saved game that could not be read, until a
/// tap or until there has been time to read it. It sits beside the screens, so that it outlives scene loads.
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

    engine::Ref<engine::CanvasGroup> _panel;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Button> _closeButton;
    float _fadeSeconds = 0.25f;
    /// The start's notice stays at least so long, and longer the more it has to say.
    float _leastReadingSeconds = 6;
    float _readingSecondsPerCharacter = 0.07f;

    StartNoticeState _startNoticeState = StartNoticeState::WAITING;
    float _startNoticeSecondsLeft = 0;
    std::string _shownText;
    /// The start's notice in words, once there is one.
    std::string _startNotice;

    BOOST_DESCRIBE_CLASS(SaveNotice, (engine::Component), (OnBtnDismiss), (),
                         (_panel, _text, _closeButton, _fadeSeconds, _leastReadingSeconds, _readingSecondsPerCharacter))
};
