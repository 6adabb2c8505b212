/*
 * Shows a titled text, waits a moment, then scrolls it to its end. Each frame takes one of three
 * steps: finishing the exit, counting down the delay, or scrolling. The popup's own back button
 * and the device's both start the exit, which the frame handler completes once the clip player has
 * stopped.
 */
#include "ui/widgets/screen_wall_of_text_popup.h"

#include "engine/animation/clip_player.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflection/type_of.h"

ENGINE_REGISTER(ScreenWallOfTextPopup);

void ScreenWallOfTextPopup::SetText(std::string_view title, std::string_view body) {
    _txtTitle->SetText(title);
    _txtBody->SetText(body);
}

void ScreenWallOfTextPopup::OnBtnBack() {
    // A second press while closing would start the clip again and put off the end.
    if (_exiting) return;
    if (_animation) _animation->Play("PopUp_Out");
    _exiting = true;
}

void ScreenWallOfTextPopup::OnShowScreen() {
    ScreenBase::OnShowScreen();
    if (_animation) _animation->Play("PopUp_In");
    _delayCountdown = INITIAL_DELAY_BEFORE_SCROLL_SEC;
    _exiting = false;
    _scrollRect->SetNormalizedPosition(engine::VERTICAL, 1);
}

void ScreenWallOfTextPopup::OnFrame() {
    ScreenBase::OnFrame();
    if (_exiting) {
        EndOnceClosed();
    } else if (_delayCountdown > 0) {
        _delayCountdown -= engine::time::Delta();
    } else {
        AutoScroll();
    }
}

void ScreenWallOfTextPopup::OnDeviceBackButtonPressed(bool& isHandled) {
    // A press that was handled before it got here is left alone. Otherwise it is marked as
    // handled, even while the popup is already closing.
    if (!std::exchange(isHandled, true)) OnBtnBack();
}

void ScreenWallOfTextPopup::AutoScroll() {
    if (_scrollRect->NormalizedPosition(engine::VERTICAL) <= 0 || engine::input::IsTouchHeld()) return;
    engine::UiRect& body = *_scrollRect->Content();
    body.SetAnchoredPosition(body.AnchoredPosition() + engine::Vec2(0, AUTO_SCROLL_SPEED * engine::time::Delta()));
    // Past the end the view would spring back, and the text would tremble there.
    if (_scrollRect->NormalizedPosition(engine::VERTICAL) < 0) _scrollRect->SetNormalizedPosition(engine::VERTICAL, 0);
}

void ScreenWallOfTextPopup::EndOnceClosed() {
    if (_animation && _animation->IsPlaying()) return;
    EndFlow();
    if (_pIsShowing()) ExitScreen(false, false);
}
