/*
 * Fills a card with a title and an icon, opens it over a blackout with a sound and a bounce, and
 * fades the blackout out on exit.
 */
#include "ui/popups/home/screen_overlay_blueprint_purchased.h"

#include "audio/sound/audio_helper.h"
#include "engine/reflection/type_of.h"
#include "game/global_defines.h"
#include "ui/tutorial/ftue_controller.h"

namespace {

constexpr float BLACKOUT_IN_SECONDS = 0.5f;
constexpr float BLACKOUT_OUT_SECONDS = 0.25f;
/// The home tutorial has taught the workbench by this stage.
constexpr int FIRST_STAGE_WITHOUT_HAND = 5;

}  // namespace

ENGINE_REGISTER(ScreenOverlayBlueprintPurchased);

void ScreenOverlayBlueprintPurchased::ShowCard(std::string_view title, engine::Ref<engine::Texture> icon) {
    // Checked before the title and icon are set, so a second call cannot change the card on view.
    if (_pIsShowing()) return;
    layout::SetText(_cardTitle, title);
    layout::SetSprite(_cardIcon, icon);
    Open();
}

void ScreenOverlayBlueprintPurchased::OnShowScreen() {
    GamePopup::OnShowScreen();
    layout::Fade(_blackout, 1, BLACKOUT_IN_SECONDS);
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_CHEST_OPEN);
    layout::Bounce(_react, 1);
    // Stage 4 still gets the hand, and stage 5 does not.
    ToggleFtueHand(FtueController::GetSafeAreaFtueStage() < FIRST_STAGE_WITHOUT_HAND);
}

void ScreenOverlayBlueprintPurchased::OnExitScreen() {
    GamePopup::OnExitScreen();
    // This replaces a fade-in still under way, so an early close does not leave two fades
    // competing.
    layout::Fade(_blackout, 0, BLACKOUT_OUT_SECONDS);
}

void ScreenOverlayBlueprintPurchased::OnBtnOK() {
    PlayClick();
    Close();
}
