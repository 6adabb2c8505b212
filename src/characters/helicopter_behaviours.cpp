/*
 * Takes a character off the deck and into the helicopter. Start readies the body and launches
 * Board, which waits, hangs the body on the helicopter's visual and sends it leaping to a seat;
 * OnLanded then turns it to the camera and sets it cheering. The player and the helpers share this
 * path, and _isHelper adds the walk towards the player, the gait updates and a random delay.
 */
#include "characters/helicopter_behaviours.h"

#include "characters/helper/helper.h"
#include "characters/moves.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "game/game_manager.h"
#include "game/voyage/raft_wheel.h"
#include "game/world/helicopter.h"

using engine::Vec3;
using namespace GlobalDefines;

namespace {

constexpr Moves::Arc HOP_IN{1, 0.5f};
constexpr float SEAT_SPREAD = 2;
/// Helpers follow the player in, one by one.
constexpr float MIN_HELPER_DELAY = 0.5f;
constexpr float MAX_HELPER_DELAY = 1;
constexpr float TURN_TO_CAMERA_SECONDS = 0.5f;

}  // namespace

void HelicopterBoarding::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    _character->ResetAnimatorParams();
    // Has to come before Board is started on this same character, or the boarding would be stopped
    // with the rest.
    _character->StopAllRoutines();
    _character->ToggleNavAgent(true);
    if (const auto wheel = _character->_pRaftWheel()) wheel->SwitchState(RaftWheel::EState::IDLE);

    _isHelper = dynamic_cast<Helper*>(_character) != nullptr;
    if (_isHelper) {
        const Vec3 player = GameManager::_pPlayer()->_pPosition();
        // Picked once, so a helper does not follow a player who walks on.
        _character->SetNavAgentDestination(player + engine::random::InsideUnitSphere() * _gatherSpread);
    }
    // Not tied to this run, which for the player ends as soon as the rescue is announced.
    _character->StartRoutine(Board());
}

void HelicopterBoarding::OnUpdate(float /*deltaTime*/) {
    if (_isHelper) Moves::MatchGaitToAgent(*_character);
}

engine::Routine HelicopterBoarding::Board() {
    co_await engine::Seconds(_waitSeconds);
    const auto helicopter = GameManager::_pInstance()->_pHelicopter();
    // The agent lets go of the body before it changes parent and is moved by the jump.
    _character->ToggleNavAgent(false);
    Body().SetParent(helicopter->_pVisual());
    // With a wait of 7 seconds the player leaps after 7 and each helper somewhere between 7.5 and
    // 8.
    if (_isHelper) co_await engine::Seconds(engine::random::Range(MIN_HELPER_DELAY, MAX_HELPER_DELAY));

    // Flattened, so that seats differ sideways by up to 2 units but share the height of the jump
    // point.
    const Vec3 scatter = Moves::AtHeight(engine::random::InsideUnitSphere() * SEAT_SPREAD, 0);
    const Vec3 seat = helicopter->_pJumpToPoint()->Position() + scatter;
    Animator().SetBool(ANIM_IS_JUMPING, true);
    Moves::Face(Body(), seat);
    Moves::Jump(Body(), seat, HOP_IN).OnComplete(*_character, [this] { OnLanded(); });
    _character->FinishCurrentBehaviour();
}

void HelicopterBoarding::OnLanded() {
    Moves::Face(Body(), GameManager::_pMainCamera()->GetTransform().Position(), TURN_TO_CAMERA_SECONDS);
    Animator().SetBool(ANIM_IS_JUMPING, false);
    Animator().SetBool(ANIM_IS_CHEERING, true);
    GameManager::_pInstance()->PulseHelicopter();
}
