/*
 * Runs the player's states in which the stick still steers: on the raft, on a haven, at the beacon
 * and during a swing. Every update moves the character first. On the raft it then refreshes the
 * haven, the tile underfoot and the purchase, in that order, while a slower routine reads the
 * results to decide on the hook popup. The swing has a routine of its own, which turns the body
 * and ends the behaviour.
 */
#include "characters/player/walking_behaviours.h"

#include "characters/moves.h"
#include "characters/player/player.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "raft/economy/resource_manager.h"
#include "ui/popups/offers/screen_overlay_extra_helpers_rv.h"
#include "ui/popups/voyage/screen_overlay_safe_haven_choice.h"
#include "ui/popups/voyage/screen_overlay_start_hooking.h"
#include "ui/tutorial/ftue_controller.h"

using engine::Vec3;
using namespace GlobalDefines;

namespace {

constexpr float HOOK_CHECK_SECONDS = 0.375f;
constexpr float EDGE_PROBE_DEPTH = 7;
/// Up to this stage of the tutorial, a player with this much wood is to build rather than to hook more.
constexpr int LAST_BUILD_FIRST_STAGE = 1;
constexpr int BUILD_FIRST_WOOD = 4;

constexpr float ATTACK_SECONDS = 0.75f;
constexpr float ATTACK_TURN_RATE = 5;

/// Price panels and the side offer belong to the raft, and are hidden while the player is off it.
void BeginWalking(CharacterBase& player, bool isOnRaft) {
    player.ResetAnimatorLocalTransform();
    player.ToggleNavAgent(true);
    GameManager::SwitchCamera(GameManager::ECamera::FOLLOW);
    GameManager::ToggleAllTileLockedVisuals(isOnRaft);
    ScreenOverlayExtraHelpersRV::_pInstance()->SetSidePopupVisible(isOnRaft);
}

// True within 45 degrees of the +z axis, the limit excluded: a forward of x 0.6 and z 0.8 passes,
// while x 0.8 and z 0.6 does not.
bool FacesBow(const engine::Transform& body) {
    const Vec3 forward = body.Forward();
    return forward.z > std::abs(forward.x);
}

bool MayOfferHook() {
    if (ScreenOverlaySafeHavenChoice::_pInstance()->_pIsShowing()) return false;
    // At stage 1 a player with 3 wood is still offered the hook and one with 4 is not. From stage
    // 2 on, wood no longer matters.
    return FtueController::GetFtueStage() > LAST_BUILD_FIRST_STAGE ||
           ResourceManager::Count(EResourceType::WOOD) < BUILD_FIRST_WOOD;
}

}  // namespace

void BehaviourPlayerMoveOnRaft::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    // The area mask is set before BeginWalking switches the agent on.
    _character->SetNavMeshAgentAreaMask(GameManager::_pRaft()->GetNavMeshLayerMask());
    BeginWalking(*_character, true);
    // The cast to a reference throws if the character is not a Player, so this behaviour can run
    // on nothing else.
    dynamic_cast<Player&>(*_character).EquipBat(!GameManager::IsAtHomeSafeArea());
    StartRoutine(CheckForHookSpot());
}

void BehaviourPlayerMoveOnRaft::OnUpdate(float deltaTime) {
    _character->UpdateLocomotion(deltaTime);
    // Kept in a field because CheckForHookSpot runs on its own clock and reads the latest answer
    // through CanHookAtPos.
    _isAtSafeHaven = _character->UpdateCheckForSafeHaven();
    _character->UpdateTileUnderFoot();
    // The haven check above can start the jump to the haven. Once that has ended this behaviour,
    // no tile may be bought.
    if (IsRunning()) _character->UpdateTilePurchasing();
}

/// Acts only on changes, so a popup that was dismissed stays away until the player steps off the spot and back.
engine::Routine BehaviourPlayerMoveOnRaft::CheckForHookSpot() {
    bool wasValid = false;
    for (;;) {
        co_await engine::Seconds(HOOK_CHECK_SECONDS);
        const bool isValid =
            CanHookAtPos() && FacesBow(Body()) && GameManager::_pGameState() == GameManager::EGameState::MOVE_RAFT;
        // exchange stores the new state and hands back the old one, so equal values mean no
        // change. A first check that finds no spot therefore leaves the popup alone.
        if (isValid == std::exchange(wasValid, isValid)) continue;

        const auto popup = ScreenOverlayStartHooking::_pInstance();
        isValid&& MayOfferHook() ? popup->Open() : popup->Close();
    }
}

bool BehaviourPlayerMoveOnRaft::CanHookAtPos() const {
    if (!_character->_pTileUnderFoot() || _isAtSafeHaven) return false;

    // The probe is 1.75 ahead and one unit up. Cast 7 down, it reaches 6 below the body's height,
    // and finding no tile there means an open edge.
    const Vec3 probe = Body().Position() + Body().Forward() * HOOKING_EDGE_DISTANCE + engine::UP;
    const bool isOpenEdge = !engine::physics::Raycast(probe, -engine::UP, EDGE_PROBE_DEPTH, 1u << LAYER_TILES);
    // Only moves and shows the debug sphere; the answer is the same with or without it.
    if (const auto game = GameManager::_pInstance(); game->DebugFacingChunkEdge) {
        game->_debugSphere->GetTransform().SetPosition(probe);
        game->_debugSphereRend->SetEnabled(isOpenEdge);
    }
    return isOpenEdge;
}

void BehaviourPlayerMoveOnSafeHaven::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    BeginWalking(*_character, false);
}

void BehaviourPlayerMoveOnSafeHaven::OnUpdate(float deltaTime) {
    _character->UpdateLocomotion(deltaTime);
    _character->UpdateCheckForRaft();
}

// Does not end itself: nothing here calls Finish, so another behaviour or caller has to.
void BehaviourRepairBeacon::OnUpdate(float deltaTime) {
    _character->UpdateLocomotion(deltaTime);
}

void BehaviourAttack::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    StartRoutine(Attack());
}

void BehaviourAttack::OnUpdate(float deltaTime) {
    _character->UpdateLocomotion(deltaTime);
}

// Lasts 0.75 seconds at most and turns the body towards the enemy every frame. It deals no damage
// itself. Losing the enemy or touching the stick leaves the loop early, and each way out reaches
// Finish.
engine::Routine BehaviourAttack::Attack() {
    Animator().SetBool(ANIM_IS_ATTACKING, true);
    for (float left = ATTACK_SECONDS; left > 0;) {
        const auto enemy = _character->_pEnemy();
        if (!enemy || GameManager::_pPlayerInputVector() != Vec3()) break;
        // The height is flattened to 0 so that the body turns without tilting towards a higher or
        // lower enemy.
        const Vec3 toEnemy = Moves::AtHeight(enemy->_pPosition() - Body().Position(), 0);
        Moves::TurnTowards(Body(), toEnemy, ATTACK_TURN_RATE * engine::time::Delta());
        left -= engine::time::Delta();
        co_await engine::NextFrame();
    }
    Finish();
}

void BehaviourAttack::CleanUp() {
    Animator().SetBool(ANIM_IS_ATTACKING, false);
    _character->ResetAnimatorLocalTransform();
}
