/*
 * Runs the hook as a small state machine that is stepped every frame: waiting, aiming, flying and
 * back to waiting. OnUpdate reads the touch, places the casting arc, and then either holds the
 * wind-up pose or advances the flight. Two flags carry the state: _hookPrimed records that a touch
 * was held, and _hookReleased that letting go became a throw. In flight, _releaseAnimTime falls
 * from 1 to 0 and drives the animation, the hook, the rope and the collector together. ResetHook
 * readies the next throw, while CleanUp hides the rig and switches the outlines off.
 */
#include "characters/player/behaviour_player_hook_on_raft_edge.h"

#include "characters/moves.h"
#include "characters/player/player.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/assets/material.h"
#include "engine/render/effects/lines.h"
#include "engine/render/effects/outline.h"
#include "game/game_manager.h"
#include "raft/economy/resource_pickup.h"
#include "services/analytics/project_analytics_facade.h"
#include "ui/framework/ui_input_blocker.h"
#include "ui/popups/voyage/screen_overlay_stop_hooking.h"
#include "utilities/object_extensions.h"

using engine::Vec3;
using namespace GlobalDefines;

namespace {

constexpr float OUTLINE_WIDTH = 2.25f;

constexpr float STICK_DEAD_ZONE = 0.18f;
constexpr float MAX_YAW = 30;
constexpr float TURN_PER_FRAME = 0.09375f;
constexpr float MIN_CAST = 0.125f;
constexpr float MAX_CAST = 0.618f;
constexpr float CAST_UNIT = 4;
/// A cast reaches further along the course than across it.
constexpr float FORWARD_STRETCH = 1.382f;
constexpr float ARC_START_HEIGHT = 2;
constexpr float AIM_HEIGHT = -4;
constexpr float ARC_SCROLL_SPEED = 6;

constexpr const char* THROW_STATE = "Kick";
constexpr int THROW_LAYER = 2;
constexpr float MIN_WIND_UP = 0.3f;
constexpr float THROW_SECONDS = 0.5f;
constexpr float TARGET_LIFT = 0.5f;
// Shares of the throw still to come.
constexpr float LEAVES_HAND = 0.75f;
constexpr float SNAPS_BACK = 0.09f;
/// The hook catches while it is more than this share of the way out.
constexpr float CATCH_REACH = 0.865f;
constexpr float CATCH_RADIUS = 4;
constexpr float ROPE_SAG = 16;
constexpr float ROPE_TIGHTENING = 4;
constexpr float ROPE_SWAY = 100;

void MakeCollectable(const GameManager::Refs<engine::SceneObject>& objects, EResourceType resourceType) {
    for (const auto& scrap : objects) {
        Extensions::EnsureComponent<engine::BoxCollider>(*scrap, [](engine::BoxCollider& box) {
            box.FitToMesh();
            box.SetTrigger(true);
        });
        Extensions::EnsureComponent<ResourcePickup>(
            *scrap, [resourceType](ResourcePickup& pickup) { pickup._pResourceType(resourceType); });
    }
}

}  // namespace

void BehaviourPlayerHookOnRaftEdge::Start(const Parameters& parameters) {
    ProjectAnalyticsFacade::OnHookStarted();
    BehaviourBase::Start(parameters);
    // Set before anything else here touches the rig, since UpdateAim, ResetHook and OutlineScrap
    // all go through _player.
    _player = &dynamic_cast<Player&>(*_character);
    // While registered, ResetWorldPosition shifts _releaseTargetPos along with the world, so a
    // throw in progress keeps its target. CleanUp takes the registration back.
    RegisterWorldResetMember();
    Moves::FaceBow(Body());
    SetGait(Gait::STAND);
    GameManager::SwitchCamera(GameManager::ECamera::HOOK);
    // The arc is placed before ResetHook shows the aim, and a zero time step leaves its texture
    // unscrolled.
    UpdateAim(0);
    ResetHook();
    OutlineScrap();
    _player->EquipBat(false);
}

void BehaviourPlayerHookOnRaftEdge::OutlineScrap() {
    const auto style = [this](engine::Outline& outline) {
        outline.SetWidth(OUTLINE_WIDTH);
        outline.SetColor(_player->_scrapOutlineColor);
    };
    for (const EResourceType type : RESOURCE_TYPES) {
        for (const auto& scrap : GameManager::FindResourcesOnBiomeFloor(type, {}, 0)) {
            auto& outline = Extensions::EnsureComponent<engine::Outline>(*scrap, style);
            // Enabled explicitly, because CleanUp disables outlines without removing them and a
            // later session can meet the same scrap again.
            outline.SetEnabled(true);
            _outlines.emplace_back(outline);
        }
    }
}

void BehaviourPlayerHookOnRaftEdge::ResetHook() {
    // Clearing this demands a fresh press before the next throw. Otherwise the first frame without
    // a touch would count as a release.
    _hookPrimed = false;
    _hookReleased = false;
    _player->_AimObj->SetActive(true);
    _player->_LineObj->SetActive(false);
    _player->_handHoldingHook->SetActive(true);
}

void BehaviourPlayerHookOnRaftEdge::OnUpdate(float deltaTime) {
    _character->UpdateLocomotion(deltaTime);
    if (GameManager::_pGameState() == GameManager::EGameState::SAFE_HAVEN) return Abort();

    // Read before the line is shown and the flight is chosen, so that a release takes effect
    // within the same frame.
    ReadTouch();
    _player->_LineObj->SetActive(_hookReleased);
    const engine::Quat heading = engine::AngleAxis(_targetYawOffset, engine::UP);
    Body().SetLocalRotation(engine::Lerp(Body().LocalRotation(), heading, TURN_PER_FRAME));

    UpdateAim(deltaTime);
    if (_hookReleased) return UpdateFlight(deltaTime);
    // The pose follows the aim instead of running on its own. The shortest cast, 0.125, gives 1 -
    // 0.125 / 0.618, about 0.8; a centred stick, 0.5, gives 0.19, which is raised to 0.3.
    Animator().Play(THROW_STATE, THROW_LAYER, engine::Clamp(1 - _rodCastFrac / MAX_CAST, MIN_WIND_UP, 1.0f));
}

void BehaviourPlayerHookOnRaftEdge::ReadTouch() {
    // A blocked interface, such as the debug menu's, holds back the touches too.
    const bool isPressed = engine::input::IsTouchHeld() && !VeltoEngine::UIInputBlocker::_pIsInputBlocked();
    if (_hookPrimed) _player->_AimObj->SetActive(isPressed);
    if (isPressed) {
        _hookPrimed = true;
        const float sideways = GameManager::_pPlayerInputVector().x;
        // Half a stick to the right asks for 15 degrees. Inside the dead zone the last offset
        // stays, so a stick springing back to the centre does not undo the aim.
        if (std::abs(sideways) > STICK_DEAD_ZONE) _targetYawOffset = sideways * MAX_YAW;
    } else if (_hookPrimed && !_hookReleased) {
        Throw();
    }
}

void BehaviourPlayerHookOnRaftEdge::Throw() {
    _releaseAnimTime = 1;
    _hookReleased = true;
    // The target is copied at release, because UpdateAim goes on moving the arc's end with the
    // stick during the flight.
    _releaseTargetPos = _player->_castingArcEnd->GetTransform().Position() + engine::UP * TARGET_LIFT;
    const Vec3 reach = _releaseTargetPos - _player->_pPosition();
    engine::LogMessage("{}Thrown at x {:+.1f}, z {:+.1f} from the player", DEBUG_LOG_PREFIX, reach.x, reach.z);
    ProjectAnalyticsFacade::OnHookThrown();
}

void BehaviourPlayerHookOnRaftEdge::UpdateAim(float deltaTime) {
    const Vec3 stick = GameManager::_pPlayerInputVector();
    _rodCastFrac = engine::Clamp((stick.z + 1) / 2, MIN_CAST, MAX_CAST);
    // The stick's z from -1 to 1 becomes 0 to 1 and is then clamped. Centred, it gives 0.5 and a
    // reach of 4 * 2 * 2 = 16; pulled right back, 0.125 and 6.25; pushed fully forward, 0.618 and
    // about 20.
    const float reach = CAST_UNIT * std::pow(2 * _rodCastFrac + 1, 2.0f);
    // Rounding snaps the facing to whole axes, so that (0.42, 0, 0.91) counts as (0, 0, 1) and a
    // slight turn does not bend the cast. The stick's x supplies the sideways part.
    const Vec3 cast = (glm::roundEven(Body().Forward()) + Body().Right() * stick.x) * reach;

    const Vec3 start = Body().Position() + engine::UP * ARC_START_HEIGHT;
    _player->_castingArcStart->GetTransform().SetPosition(start);
    _player->_castingArcEnd->GetTransform().SetPosition(
        {start.x + cast.x, AIM_HEIGHT, start.z + cast.z * FORWARD_STRETCH});
    if (const auto arc = _player->castingArcMaterialInstance) arc->textureOffset.x -= ARC_SCROLL_SPEED * deltaTime;
}

void BehaviourPlayerHookOnRaftEdge::UpdateFlight(float deltaTime) {
    _releaseAnimTime -= deltaTime / THROW_SECONDS;
    if (_releaseAnimTime < LEAVES_HAND) _player->_handHoldingHook->SetActive(false);
    // The last stretch is cut to exactly 0, which also catches a long frame that overshoots below
    // it. The final step then has the hook back at the hand and the collector closed.
    if (_releaseAnimTime < SNAPS_BACK) _releaseAnimTime = 0;
    Animator().Play(THROW_STATE, THROW_LAYER, _releaseAnimTime);

    // Rises from 0 to 1 at half time and falls back to 0, so one sine covers the way out and the
    // way back. It exceeds CATCH_REACH while the time is between about 0.67 and 0.33, roughly a
    // sixth of a second.
    const float out = std::sin(_releaseAnimTime * engine::PI);
    UpdateCollector(out > CATCH_REACH);
    const Vec3 hand = _player->_hookLineStart->GetTransform().Position();
    _player->_hookLineEnd->GetTransform().SetPosition(engine::Lerp(hand, _releaseTargetPos - engine::UP * out, out));
    // The rope hangs by 12 as the throw starts, is taut at full reach, and sags towards 16 on the
    // return.
    _player->_ropeLine->SetSagAmplitude((1 - out) * (ROPE_SAG - ROPE_TIGHTENING * _releaseAnimTime));
    _player->_ropeLine->SetSwayFrequency((out + _releaseAnimTime) * ROPE_SWAY);

    if (_releaseAnimTime > 0) return;
    ReportCatch();
    ResetHook();
}

void BehaviourPlayerHookOnRaftEdge::UpdateCollector(bool isOpen) {
    engine::SceneObject& collector = *_player->_resourceCollector;
    // It hangs from the player, so it is put back every frame while the raft rolls on.
    collector.GetTransform().SetPosition(_releaseTargetPos);
    // Only the frame that opens the collector prepares the scrap, once per throw. It happens
    // before the activation below, so the pickups have their triggers by the time the collector
    // goes live.
    if (isOpen && !collector.IsActiveSelf()) {
        for (const EResourceType type : {EResourceType::WOOD, EResourceType::ROPE, EResourceType::METAL}) {
            MakeCollectable(GameManager::FindResourcesOnBiomeFloor(type, _releaseTargetPos, CATCH_RADIUS), type);
        }
    }
    collector.SetActive(isOpen);
}

void BehaviourPlayerHookOnRaftEdge::ReportCatch() const {
    const auto caught = _player->_hookLineEnd->GetComponentsInChildren<ResourcePickup>();
    engine::LogMessage("{} numItemscollected on Hook: {}", DEBUG_LOG_PREFIX, caught.size());
    // The lambda reads the local list by reference, so it must not be called after this function
    // returns.
    ProjectAnalyticsFacade::OnHookResult(static_cast<int>(caught.size()),
                                         [&caught](int index) { return caught[index]->_pResourceType(); });
}

void BehaviourPlayerHookOnRaftEdge::OnTakeDamage() {
    Animator().SetTrigger(ANIM_TAKE_DAMAGE);
    Abort();
}

void BehaviourPlayerHookOnRaftEdge::CleanUp() {
    UnRegisterWorldResetMember();
    if (const auto popup = ScreenOverlayStopHooking::_pInstance()) popup->Close();
    for (const auto& piece :
         {_player->_AimObj, _player->_LineObj, _player->_resourceCollector, _player->_handHoldingHook}) {
        piece->SetActive(false);
    }
    // The exchange leaves the member empty, so the next Start collects from scratch and a second
    // clean-up finds nothing to do.
    for (const auto& outline : std::exchange(_outlines, {})) {
        // Scrap can vanish between being outlined and this point, so a reference that has gone
        // empty is skipped.
        if (outline) outline->SetEnabled(false);
    }
}
