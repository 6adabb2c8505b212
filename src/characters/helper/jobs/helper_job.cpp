/*
 * Gives the tile-working jobs their shared start, walk and hurt handling. Start settles the helper
 * and the tile before BeginJob, so a job's own code can count on both. A walk goes through WalkTo,
 * then UpdateWalkToPost on every update until it returns true, then SettleAtPost for the last
 * stretch.
 */
#include "characters/helper/jobs/helper_job.h"

#include "audio/sound/audio_helper.h"
#include "characters/helper/helper.h"
#include "characters/moves.h"
#include "game/global_defines.h"
#include "raft/tiles/tile.h"

namespace {

constexpr float AT_POST_DISTANCE = 1;
constexpr float HURT_SECONDS = 2;

}  // namespace

void HelperJob::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    _helper = &dynamic_cast<Helper&>(*_character);
    _helper->ToggleHelpActive(false);
    _workTile = FirstParameter<Tile>();
    if (!_workTile) return Abort();
    _helper->OnAssignedWorkTile(*_workTile);
    BeginJob();
}

void HelperJob::CleanUp() {
    _helper->ToggleHelpActive(false);
    _helper->ToggleProgressDial(false);
}

// Worked out afresh on each call, so it follows a tile that moves. The offset runs along world
// axes, whatever the tile's rotation.
engine::Vec3 HelperJob::Post() const {
    return _workTile->GetTransform().Position() + WORK_TILE_OFFSET;
}

void HelperJob::WalkTo(engine::Vec3 destination) const {
    SetGait(Gait::WALK);
    _helper->ToggleNavAgent(true);
    _helper->SetNavAgentDestination(destination);
}

bool HelperJob::UpdateWalkToPost() const {
    if (!_helper->_pNavMeshAgent()->HasPath()) _helper->SetNavAgentDestination(Post());
    return glm::distance(Body().Position(), Post()) <= AT_POST_DISTANCE;
}

void HelperJob::SettleAtPost(engine::Vec3 facing) const {
    const engine::Vec3 step = Post() - Body().Position();
    // A world-space step added to a local position, which counts on a parent without rotation or
    // scale.
    engine::tween::LocalMove(Body(), Body().LocalPosition() + step, Moves::TURN_SECONDS);
    Moves::Face(Body(), Body().Position() + facing);
}

void HelperJob::StandStill() const {
    _helper->ToggleNavAgent(false);
    SetGait(Gait::STAND);
}

void HelperJob::CallForHelp() {
    AudioHelper::PlaySfxAtPosition(GlobalDefines::AUDIO_SFX_HELPER_SAVE_ME, Body().Position());
    _helper->ToggleHelpActive(true);
    Animator().SetTrigger(GlobalDefines::ANIM_TAKE_DAMAGE);
    _takeDamageCooldown = HURT_SECONDS;
}

bool HelperJob::UpdateHurt(float deltaTime) {
    _takeDamageCooldown -= deltaTime;
    // Once the 2 seconds are up this stays true on later calls, so the caller must leave its hurt
    // state at the first true.
    if (_takeDamageCooldown > 0) return false;
    _helper->ToggleHelpActive(false);
    return true;
}
