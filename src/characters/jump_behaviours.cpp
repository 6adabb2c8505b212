/*
 * Carries a character across the gap between raft and haven, in either direction. Each Start takes
 * the body off its nav agent, looks for a landing point on the destination's nav mesh, gives the
 * agent that mesh's area mask and hands a jump tween to AfterJump, whose callback ends the
 * behaviour. Crossing to a haven aborts when no landing point turns up, whereas boarding the raft
 * searches again from further away before it gives up on the jump.
 */
#include "characters/jump_behaviours.h"

#include "audio/sound/audio_helper.h"
#include "characters/character_base.h"
#include "characters/moves.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "game/world/safe_haven.h"
#include "ui/framework/screen_facade.h"
#include "ui/hud/screen_game.h"
#include "ui/tutorial/ftue_controller.h"

using engine::Vec3;
using namespace GlobalDefines;

namespace {

constexpr float JUMP_REACH = 20;
/// Further than anything in a level is from the raft.
constexpr float ANY_DISTANCE = 1e6f;
/// At home the helicopter hovers over the deck, so its passengers jump clear of it.
const Vec3 HOME_LANDING_OFFSET = -engine::FORWARD * (TILE_SIZE * 0.5f);

void ShowHud() {
    const auto hud = ScreenGame::_pInstance();
    if (hud->_pIsShowing()) return hud->ToggleContent(true);
    Facades<ScreenFacade>::Instance()->ShowScreen(engine::Ref<ScreenBase>(hud), false, true);
}

}  // namespace

void BehaviourPlayerJumpToSafeHaven::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    _character->ToggleNavAgent(false);
    // An abort, unlike a finish, sends the player back to PLAYER_MOVE_ON_RAFT through
    // Player::OnAbortBehaviour.
    if (GameManager::_pGameState() == GameManager::EGameState::MOVE_RAFT) return Abort();
    Animator().SetBool(ANIM_IS_ATTACKING_WITH_BAT_MOVE, false);

    const auto haven = GameManager::_pCurrentSafeHaven();
    if (!haven) return Abort();
    const std::uint32_t mask = haven->GetNavMeshLayerMask();
    Vec3 target;
    if (!GameManager::TryGetValidPositionOnNavMesh(Body().Position(), JUMP_REACH, mask, target)) return Abort();

    // The mask changes only once a target is known, so an aborted jump leaves the agent with the
    // mask it had.
    _character->SetNavMeshAgentAreaMask(mask);
    AudioHelper::PlaySfx(AUDIO_SFX_VOICE_JUMP);
    AfterJump(Moves::Jump(Body(), target, Moves::CROSSING), [this] { OnLanded(); });
}

void BehaviourPlayerJumpToSafeHaven::OnLanded() {
    FtueController::OnJumpToSafeHaven();
    // The haven is fetched again because this runs after the half second of the crossing, not
    // within Start.
    if (const auto haven = GameManager::_pCurrentSafeHaven()) haven->OnPlayerEnter();
    Finish();
}

void BehaviourPlayerJumpToRaft::Start(const Parameters& parameters) {
    ShowHud();
    BehaviourBase::Start(parameters);
    _character->ToggleNavAgent(false);

    const Vec3 aim = Body().Position() + (GameManager::IsAtHomeSafeArea() ? HOME_LANDING_OFFSET : Vec3());
    auto target = Moves::FindDeckPoint(aim, JUMP_REACH);
    if (!target) target = Moves::FindDeckPoint(aim, ANY_DISTANCE);
    // Finishing still leads Player on to PLAYER_MOVE_ON_RAFT; its OnAbortBehaviour has no case for
    // JUMP_TO_RAFT.
    if (!target) return Finish();

    FtueController::OnJumpToRaft();
    _character->SetNavMeshAgentAreaMask(GameManager::_pRaft()->GetNavMeshLayerMask());
    AudioHelper::PlaySfx(AUDIO_SFX_VOICE_JUMP);
    Moves::Face(Body(), *target);
    AfterJump(Moves::JumpAboard(Body(), *target, Moves::CROSSING), [this] { Finish(); });
}
