/*
 * Ties one tile to one helper and saves the fact under a key made from the tile's. A helper can
 * come by three ways, all ending in AssignHelper: the saved flag read in Initialise, the automatic
 * mode polled in OnLateFrame, or a yes in the popup that OnTriggerStay opens. Leaving the level
 * clears the flag. The popup is one shared object, so each assigner listens to it only while its
 * own offer is open.
 */
#include "characters/helper/helper_assigner.h"

#include "characters/helper/helper.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/particle_system.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "raft/tiles/tile.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/popups/offers/screen_overlay_chest.h"
#include "ui/popups/voyage/screen_overlay_assign_helper.h"

using VeltoEngine::SaveData::SaveDataFacade;

namespace {

// Seconds since the level loaded, while it is still being built.
constexpr float AUTO_ASSIGN_DELAY = 2;
constexpr float ASSIGN_EFFECT_DELAY = 5;
/// After the player steps out, before the next offer.
constexpr float OFFER_COOL_DOWN = 0.5f;

}  // namespace

ENGINE_REGISTER(HelperAssigner);

void HelperAssigner::OnCreate() {
    _tile = GetComponentInParents<Tile>();
    if (!_tile) return engine::LogError("{}{} is not under a tile", DEBUG_LOG_PREFIX, Owner().Path());

    // Subscribed only once a tile is known, since OnLevelLeft saves and the save key needs the
    // tile.
    GameManager::_OnGameStateChanged.Subscribe(this, [this](GameManager::EGameState state) {
        using enum GameManager::EGameState;
        if (state == LOAD_NEXT_LEVEL || state == LOAD_RANDOM_LEVEL || state == HOME_SAFE_AREA) OnLevelLeft();
    });
    // If the game is already initialised the event may have passed, so the work is done at once
    // instead of waiting for it.
    if (GameManager::_pIsInitialised()) return Initialise();
    GameManager::_OnInitialised.Subscribe(this, &HelperAssigner::Initialise);
}

void HelperAssigner::Initialise() {
    GameManager::_OnInitialised.UnsubscribeAll(this);
    _hasHelperAssigned = SaveDataFacade::GetBool(SaveKey(), false);
    // Automatic tiles are left to OnLateFrame, which waits for the level to be built.
    if (_hasHelperAssigned && !_AutoAssign) AssignHelper();
}

void HelperAssigner::OnLateFrame() {
    // Tries every frame until a helper is free; after that _asignedHelper makes the call return at
    // once.
    if (_AutoAssign && engine::time::SinceLevelLoad() > AUTO_ASSIGN_DELAY) AssignHelper();
}

void HelperAssigner::AssignHelper() {
    engine::Ref<Helper> helper;
    // The search comes last, so no helper is asked for unless this tile can use one.
    if (!_tile || _asignedHelper || !GameManager::TryGetFreeHelper(helper)) return;

    // Assignments restored while the level loads stay without the effect.
    if (_assignPfx && !_AutoAssign && engine::time::SinceLevelLoad() > ASSIGN_EFFECT_DELAY) _assignPfx->Play();
    helper->TryStartBehaviour(_helperBehaviour, {_tile});
    GameManager::HelperAssignmentChanged();
    _hasHelperAssigned = true;
    _asignedHelper = helper;
    // A helper at work no longer counts towards the crowd that ShouldGoTownHall measures.
    --GameManager::_pRaft()->_helpersRoamingHomeRaftCount;
    Save();
}

bool HelperAssigner::CanOffer() const {
    if (_hasHelperAssigned || _AutoAssign || !_tile) return false;
    // A player who steps out at 10.0 gets no new offer until after 10.5.
    if (engine::time::SinceStart() - _triggerCooldown <= OFFER_COOL_DOWN) return false;
    if (GameManager::GetNumFreeHelpers() == 0 || GameManager::IsHelperWorkingTile(_tile)) return false;
    // The trigger reports again and again while the player stands in it. An open popup blocks
    // further offers.
    return !ScreenOverlayChest::_pInstance()->_pIsShowing() && !ScreenOverlayAssignHelper::_pInstance()->_pIsShowing();
}

void HelperAssigner::OnTriggerStay(engine::Collider& other) {
    if (!other.HasTag(GlobalDefines::TAG_PLAYER) || !CanOffer()) return;
    const auto popup = ScreenOverlayAssignHelper::_pInstance();
    popup->Open();
    popup->SetIcon(_helperBehaviour);
    popup->_pOnExitScreen.Subscribe(this, &HelperAssigner::OnScreenOverlayAssignHelperExit);
}

void HelperAssigner::OnTriggerExit(engine::Collider& other) {
    if (!other.HasTag(GlobalDefines::TAG_PLAYER)) return;
    const auto popup = ScreenOverlayAssignHelper::_pInstance();
    // Dropped before closing, so that walking away cannot be taken for an answer.
    popup->_pOnExitScreen.UnsubscribeAll(this);
    popup->Close();
    _triggerCooldown = engine::time::SinceStart();
}

void HelperAssigner::OnScreenOverlayAssignHelperExit() {
    ScreenOverlayAssignHelper::_pInstance()->_pOnExitScreen.UnsubscribeAll(this);
    if (ScreenOverlayAssignHelper::_pDecision() == ScreenOverlayAssignHelper::EDecision::YES) AssignHelper();
}

void HelperAssigner::OnLevelLeft() {
    // Saved as false, or the next Initialise would put a helper to work here again.
    _hasHelperAssigned = false;
    Save();
}

std::string HelperAssigner::SaveKey() const {
    return _tile->_pSaveKey() + "_ha";
}

void HelperAssigner::Save() {
    SaveDataFacade::SetBool(SaveKey(), _hasHelperAssigned);
}
