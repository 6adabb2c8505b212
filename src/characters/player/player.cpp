/*
 * Sets up the player character and decides which behaviour follows which. OnCreate subscribes to
 * game state changes and to zombies returning to their pool, adds the behaviours and readies the
 * casting arc. After that, OnBehaviourFinish and OnAbortBehaviour serve as the transition table,
 * requesting the next behaviour according to how the last one ended. Game state changes cut across
 * that table by starting the rescue or by ejecting a docked player from the wheel.
 * UpdateLocomotion turns the stick into facing, agent movement and animation speed.
 */
#include "characters/player/player.h"

#include "audio/sound/audio_helper.h"
#include "characters/helicopter_behaviours.h"
#include "characters/jump_behaviours.h"
#include "characters/opening_behaviours.h"
#include "characters/player/behaviour_player_hook_on_raft_edge.h"
#include "characters/player/walking_behaviours.h"
#include "characters/player/wheel_behaviours.h"
#include "characters/zombie/zombie.h"
#include "engine/canvas/image.h"
#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"
#include "engine/reflection/type_of.h"
#include "engine/render/assets/material.h"
#include "engine/render/effects/lines.h"
#include "engine/render/effects/particle_system.h"
#include "game/game_manager.h"
#include "ui/popups/voyage/screen_overlay_start_hooking.h"
#include "ui/tutorial/ftue_controller.h"

using engine::Vec3;

namespace {

/// After everything else that is see-through.
constexpr int CASTING_ARC_QUEUE = 4000;

/// The cut scenes frame the player themselves, and its silhouette through a helicopter's hull would only clutter them.
bool ShowsSilhouetteIn(GameManager::EGameState state) {
    using enum GameManager::EGameState;
    return state == RESUME_LEVEL || state == RESUME_SAFE_AREA || state == MOVE_RAFT || state == SAFE_HAVEN ||
           state == HOME_SAFE_AREA;
}

}  // namespace

ENGINE_REGISTER(Player);

void Player::OnCreate() {
    CharacterBase::OnCreate();
    // The agent must not steer the rotation, because UpdateLocomotion sets it from the stick.
    ToggleNavAgentUpdateRotation(false);
    ToggleOpeningCutSceneTextActive(false);
    GameManager::_OnGameStateChanged.Subscribe(this, [this](GameManager::EGameState state) {
        if (state == GameManager::EGameState::HELICOPTER_RESCUE) TryStartBehaviour(EBehaviour::PLAYER_RESCUE);
        if (state == GameManager::EGameState::SAFE_HAVEN) OnDocked();
        ShowSilhouettes(ShowsSilhouetteIn(state));
    });
    ToggleWorldResetPause(true);
    Zombie::_OnAnyReturnedToPool.Subscribe(this, &Player::ForgetZombie);
    AddBehaviours();
    _isInitialised = true;
    PrepareCastingArc();
    EquipBat(false);
    // The subscription above reports changes only, so the state already in force is applied once
    // by hand.
    ShowSilhouettes(ShowsSilhouetteIn(GameManager::_pGameState()));
}

void Player::OnDestroy() {
    // The hook's popups belong to the interface, which outlives the level. They end with the player they serve, also
    // when the level goes from under the hook's aim, as on a level jump from the debug menu.
    if (GetBehaviour() == EBehaviour::USE_HOOK) DropCurrentBehaviour();
    if (const auto popup = ScreenOverlayStartHooking::_pInstance()) popup->Close();
    CharacterBase::OnDestroy();
}

void Player::AddBehaviours() {
    InitialiseAndAddBehaviour<BehaviourPlayerOpeningCutScene>(false);
    InitialiseAndAddBehaviour<BehaviourPlayerMoveOnRaft>(true);
    InitialiseAndAddBehaviour<BehaviourPlayerEnterRaftWheel>(true);
    InitialiseAndAddBehaviour<BehaviourPlayerPoweringWheel>(true);
    InitialiseAndAddBehaviour<BehaviourPlayerExitRaftWheel>(false);
    InitialiseAndAddBehaviour<BehaviourPlayerJumpToSafeHaven>(false);
    InitialiseAndAddBehaviour<BehaviourPlayerJumpToRaft>(false);
    InitialiseAndAddBehaviour<BehaviourPlayerMoveOnSafeHaven>(true);
    InitialiseAndAddBehaviour<BehaviourAttack>(true);
    InitialiseAndAddBehaviour<BehaviourEjectFromWheel>(false);
    InitialiseAndAddBehaviour<BehaviourRepairBeacon>(true);
    InitialiseAndAddBehaviour<BehaviourRescued>(false);
    InitialiseAndAddBehaviour<BehaviourBoardHelicopter>(true);
    InitialiseAndAddBehaviour<BehaviourPlayerHookOnRaftEdge>(true);
}

void Player::PrepareCastingArc() {
    const auto arc = _castingArcStart ? _castingArcStart->GetComponent<engine::LineRenderer>() : nullptr;
    // Without an arc the material stays null, which the hook's UpdateAim checks for before it
    // scrolls the texture.
    if (!arc) return;
    // The player takes a material of its own, since the queue set here and the offset scrolled
    // while aiming are meant for this arc alone.
    castingArcMaterialInstance = arc->OwnMaterial();
    castingArcMaterialInstance->queue = CASTING_ARC_QUEUE;
}

void Player::OnBehaviourStart(EBehaviour behaviour) {
    CharacterBase::OnBehaviourStart(behaviour);
    engine::LogMessage("{0} OnBehaviourStart :: {1}", DEBUG_LOG_PREFIX, engine::ToText(behaviour));
}

void Player::OnBehaviourFinish(EBehaviour behaviour) {
    CharacterBase::OnBehaviourFinish(behaviour);
    using enum BehaviourBase::EBehaviour;
    // These cases form chains. The opening cut scene leads to the jump to the raft and from there
    // to moving on it; entering the wheel leads to powering it, leaving it and moving on the raft
    // again. A behaviour without a case here ends without a successor from this table.
    switch (behaviour) {
        case PLAYER_OPENING_CUT_SCENE: TryStartBehaviour(JUMP_TO_RAFT); break;
        case PLAYER_ENTER_WHEEL: TryStartBehaviour(POWERING_WHEEL); break;
        case POWERING_WHEEL: TryStartBehaviour(PLAYER_EXIT_WHEEL); break;
        case JUMP_TO_SAFE_HAVEN: TryStartBehaviour(MOVE_ON_SAFE_HAVEN); break;
        case PLAYER_EXIT_WHEEL:
        case JUMP_TO_RAFT:
        case ATTACK:
        case EJECT_FROM_WHEEL: TryStartBehaviour(PLAYER_MOVE_ON_RAFT); break;
        case PLAYER_MOVE_ON_RAFT:
            StopPurchasing();
            ScreenOverlayStartHooking::_pInstance()->Close();
            EquipBat(false);
            break;
        default: break;
    }
}

void Player::OnAbortBehaviour(EBehaviour behaviour) {
    CharacterBase::OnAbortBehaviour(behaviour);
    using enum BehaviourBase::EBehaviour;
    // Aborted wheel, haven jump, attack and hook behaviours fall back to moving on the raft, so
    // the player regains control. An aborted PLAYER_MOVE_ON_RAFT requests no successor, because
    // the one that interrupts it takes over.
    switch (behaviour) {
        case PLAYER_ENTER_WHEEL:
        case POWERING_WHEEL:
        case PLAYER_EXIT_WHEEL:
        case JUMP_TO_SAFE_HAVEN:
        case ATTACK:
        case USE_HOOK: TryStartBehaviour(PLAYER_MOVE_ON_RAFT); break;
        case PLAYER_MOVE_ON_RAFT: StopPurchasing(); break;
        default: break;
    }
}

void Player::OnDocked() {
    if (!IsInWheel()) return;
    // The wheel's behaviour is ended before the ejection is requested. Its states are among those
    // that OnAbortBehaviour answers with PLAYER_MOVE_ON_RAFT, so the ejection has to come after
    // that request, not before it.
    AbortCurrentBehaviour();
    TryStartBehaviour(EBehaviour::EJECT_FROM_WHEEL);
}

void Player::TakeDamage(int damage, engine::Ref<CharacterBase> attacker) {
    CharacterBase::TakeDamage(damage, attacker);
    engine::LogMessage("{} Take Damage", DEBUG_LOG_PREFIX);
}

void Player::UpdateLocomotion(float deltaTime) {
    // A tutorial block acts like a centred stick: the facing stays, the agent's next position is
    // the current one and the animation speed drops to 0.
    const Vec3 input = FtueController::_movementBlocked ? Vec3() : GameManager::_pPlayerInputVector();
    // Without input there is no direction, and the player goes on facing the way it last walked.
    if (const Vec3 direction = engine::Normalized(input); direction != Vec3()) {
        GetTransform().SetRotation(engine::LookRotation(direction));
    }
    // The raw input is used here, not the normalized direction, so a half-pushed stick walks at
    // half speed. At a speed of 4, an input of 0.5 over 0.02 s moves the player 0.04 units.
    _navMeshAgent->SetNextPosition(_pPosition() + input * deltaTime * _moveSpeed);
    _animator->SetFloat(GlobalDefines::ANIM_MOVE_SPEED, glm::length(input));
}

void Player::ToggleOpeningCutSceneTextActive(bool isActive) {
    // Both texts are needed, whichever one would show. If either is missing, the voice stays
    // silent too.
    if (!_runText || !_ahhText) return;
    (GameManager::_pHelpersOnRaft().empty() ? _ahhText : _runText)->SetActive(isActive);
    if (isActive) AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_VOICE_AH);
}
