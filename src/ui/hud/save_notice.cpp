#include "ui/hud/save_notice.h"

#include "audio/sound/audio_helper.h"
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/render/display/screen.h"
#include "engine/system/preferences.h"
#include "engine/text/unicode.h"
#include "game/global_defines.h"
#include "storage/save_words.h"
#include "ui/framework/screen_loading.h"
#include "ui/hud/screen_game.h"
#include "ui/layout_parts.h"

ENGINE_REGISTER(SaveNotice);

void SaveNotice::OnBtnDismiss() {
    if (_startNoticeState != StartNoticeState::SHOWING) return;
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_BUTTON_CLICK);
    _startNoticeState = StartNoticeState::DONE;
}

void SaveNotice::OnFrame() {
    if (const engine::SaveState& saves = engine::preferences::Saves();
        saves.failure != _wordedFailure || saves.isProgressSaved != _wordedIsProgressSaved) {
        _failureNotice = save_words::Notice(saves);
        _wordedFailure = saves.failure;
        _wordedIsProgressSaved = saves.isProgressSaved;
    }
    Show(_failureNotice.empty() ? StartNoticeToShow() : _failureNotice);
    if (!_shownText.empty() && engine::screen::Size() != _placedFor) Place();
}

const std::string& SaveNotice::StartNoticeToShow() {
    static const std::string none;
    // Once told, it is not told again, and nothing of it need be made each frame for the rest of the game.
    if (_startNoticeState == StartNoticeState::DONE) return none;
    const auto& damaged = engine::preferences::DamagedAtStart();
    // Made again, since the files of a partly unreadable game are named once a save has moved them aside.
    if (damaged) _startNotice = save_words::NewGame(*damaged);
    const std::string& notice = _startNotice;
    if (_startNoticeState == StartNoticeState::WAITING && !notice.empty() && IsGameUp()) {
        _startNoticeState = StartNoticeState::SHOWING;
        _startNoticeSecondsLeft =
            _leastReadingSeconds + _readingSecondsPerCharacter * static_cast<float>(engine::CharacterCount(notice));
    }
    if (_startNoticeState != StartNoticeState::SHOWING) return none;
    // Counted only while it shows, so that a failing save in front of it takes none of its time.
    if (_shownText == notice) _startNoticeSecondsLeft -= engine::time::UnscaledDelta();
    if (_startNoticeSecondsLeft <= 0) _startNoticeState = StartNoticeState::DONE;
    return _startNoticeState == StartNoticeState::SHOWING ? notice : none;
}

/// The first level or home is on the screen.
bool SaveNotice::IsGameUp() const {
    const auto hud = ScreenGame::_pInstance();
    const auto loading = ScreenLoading::_pInstance();
    return hud && hud->_pIsShowing() && !(loading && loading->_pIsShowing());
}

void SaveNotice::Show(const std::string& text) {
    if (text == _shownText) return;
    const bool isShown = !text.empty();
    if (isShown) {
        engine::LogMessage("{}Shown: {}", DEBUG_LOG_PREFIX, text);
        layout::SetText(_text, text);
        layout::SetActive(_panel, true);
        Place();
    } else {
        engine::LogMessage("{}Gone", DEBUG_LOG_PREFIX);
    }
    // Only the start's notice takes a tap; over a failing save the stick works through it.
    const bool isDismissable = isShown && text == _startNotice;
    layout::SetTakesInput(_panel, isDismissable);
    if (isShown) layout::SetActive(_closeButton, isDismissable);
    const engine::Tween fade = layout::Fade(_panel, isShown ? 1 : 0, _fadeSeconds);
    if (!isShown) fade.OnComplete(*this, [this] { layout::SetActive(_panel, false); });
    _shownText = text;
}

void SaveNotice::Place() {
    if (!_panel) return;
    engine::UiRect& notice = *_panel->GetComponent<engine::UiRect>();
    if (!_topPlace) _topPlace = notice.AnchoredPosition();
    notice.SetAnchoredPosition(*_topPlace);
    const float scale = engine::ScreenCanvasScale();
    const float gap = _gap * scale;
    for (const engine::Ref<engine::UiRect>& kept : _keepClearOf) {
        if (!kept) continue;
        const engine::Rect place = kept->WorldRect();
        const engine::Rect clear{place.x - gap, place.y - gap, place.width + 2 * gap, place.height + 2 * gap};
        const engine::Rect covered = notice.WorldRect();
        if (!covered.Overlaps(clear)) continue;
        // On a screen canvas, world positions are pixels, counted up from the bottom.
        const float down = covered.Max().y - clear.y;
        notice.SetAnchoredPosition(notice.AnchoredPosition() - engine::Vec2(0, down / scale));
    }
    _placedFor = engine::screen::Size();
}
