#pragma once

#include "engine/core/ref.h"

class ScreenBase;

/// What the game flow asks of the interface. Each cue does nothing where its screen is missing, or already is as asked.
namespace hud_cues {

bool IsShowing(engine::Ref<ScreenBase> screen);
void Open(engine::Ref<ScreenBase> popup);
void End(engine::Ref<ScreenBase> screen);

void ShowHud();
/// Hides its content, for a cut scene.
void HideHud();
void EndLoading();

/// Both take a second.
void FadeToBlack();
void ClearBlack();
/// Finishes a fade to black at once.
void SetBlack();

void OpenGoalsBar();
void EndGoalsBar();

void OpenLevelBar();
/// Shows how many survivors live at home, out of those that the next level needs.
void RefreshLevelBar();
void EndLevelBar();

}  // namespace hud_cues
