/*
 * Runs the repair of a level's beacon and, once it is paid for, the start of the rescue. Away from
 * home, SwitchState to INIT must come first: it loads what is still owed, builds the panel's rows
 * and moves on to BROKEN or FIXED. OnFrame then checks the player's distance: in range it shows a
 * popup or starts the Repair routine, out of range it undoes both. Repair pays unit by unit,
 * lowers and saves each _currentValue, and switches to FIXED when nothing is owed. At home the
 * same distance check only shows or hides the popup for leaving.
 */
#include "raft/stations/sos_beacon.h"

#include "audio/haptics/haptic_manager.h"
#include "audio/sound/audio_helper.h"
#include "characters/character_base.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/tuning/zephal_mapping.h"
#include "game/voyage/raft.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/icon_flights.h"
#include "raft/economy/resource_manager.h"
#include "raft/effects.h"
#include "raft/tiles/tile.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/effects/react_bounce.h"
#include "ui/hud/screen_game.h"
#include "ui/popups/home/screen_overlay_leave_home_safe_area.h"
#include "ui/popups/voyage/screen_overlay_return_to_home_safe_area.h"
#include "utilities/geometry_extensions.h"
#include "utilities/math_helper.h"

namespace tween = engine::tween;
using engine::Vec3;
using GlobalDefines::EResourceType;
using VeltoEngine::SaveData::SaveDataFacade;
using EBehaviour = BehaviourBase::EBehaviour;
using EGameState = GameManager::EGameState;
using Kind = SosBeacon::RepairRequirement::ERepeairRequirementType;
using Tuning = GameManager::ZephalMapping;

namespace {

// Compared with a squared distance, so the player is in range within about 1.41 units of the stand
// point, height ignored.
constexpr float RANGE_SQUARED = 2;
constexpr float SECONDS_BEFORE_STEP = 0.05f;
constexpr float SECONDS_PER_UNIT = 0.1875f;
constexpr int FIRST_RAFT = 1;
/// Where the panel's lower edge goes when it has one or two rows.
constexpr float PANEL_BOTTOMS[] = {0.54f, -0.29f};
constexpr float COIN_ICON_SCALE = 0.5f;

// The key holds nothing but the position in _repairRequirements, so REQ_0 belongs to whichever
// stands first. Reordering the requirements would hand a saved amount to a different one.
std::string SaveKey(std::size_t index) {
    return "REQ_" + std::to_string(index);
}

/// A helper requirement has no table, and keeps the target that content gave it.
int TunedTarget(const SosBeacon::RepairRequirement& requirement, int raftIndex) {
    const Tuning& tuning = Tuning::Get();
    const auto from = [&](const Tuning::PerIndex& table) {
        return Tuning::At(table, raftIndex, requirement._targetValue);
    };
    if (requirement._repairType == Kind::HELPERS) return requirement._targetValue;
    // Settled before the switch, because a coin requirement carries a _resourceRepairType too,
    // WOOD by default, and would otherwise read the wood table.
    if (requirement._repairType == Kind::COINS) return from(tuning.coin_repair_requirement_for_raft);
    switch (requirement._resourceRepairType) {
        case EResourceType::METAL: return from(tuning.metal_repair_requirement_for_raft);
        case EResourceType::ROPE: return from(tuning.rope_repair_requirement_for_raft);
        // Resources without a case of their own share the wood table.
        default: return from(tuning.wood_repair_requirement_for_raft);
    }
}

engine::Ref<engine::Texture> IconOf(const SosBeacon::RepairRequirement& requirement) {
    switch (requirement._repairType) {
        case Kind::COINS: return GameManager::_pInstance()->GetCurrencyIcon(GlobalDefines::ECurrencyType::COIN);
        case Kind::HELPERS: return ScreenGame::_pInstance()->GetHelperSprite();
        default: return GameManager::_pInstance()->GetResourceIcon(requirement._resourceRepairType);
    }
}

void ShowPopup(FlightPopup& popup, bool isShown) {
    // OnFrame leads here again and again while the player stands still, so Show and Hide are
    // called only on a change.
    if (popup._pIsShowing() == isShown) return;
    if (isShown) {
        popup.Show();
    } else {
        popup.Hide();
    }
}

}  // namespace

ENGINE_REGISTER(SosBeacon);

int SosBeacon::RepairRequirement::Source() const {
    switch (_repairType) {
        case Kind::COINS: return CurrencyManager::_pCoins();
        case Kind::HELPERS: return Raft::_pHelpersSavedCount();
        default: return ResourceManager::Count(_resourceRepairType);
    }
}

void SosBeacon::OnCreate() {
    if (_sosCoinChest) _sosCoinChest->SetActive(false);
    // Must come before FitPanel, since stage 0 cuts the number of requirements and with it the
    // number of rows.
    TakeTargetsFromTuning();
    FitPanel();
}

void SosBeacon::TakeTargetsFromTuning() {
    const Tuning::PerIndex& coins = Tuning::Get().coin_repair_requirement_for_raft;
    // Stage 0 has a single requirement, however many the content lists, and takes its target from
    // entry 1 of the coin table. The other stages keep the whole list and look up each target by
    // raft index.
    if (GameManager::GetStage() == 0) {
        _repairRequirements.resize(1);
        _repairRequirements[0]._targetValue = coins[FIRST_RAFT];
        return;
    }
    const int raftIndex = GameManager::_p_CurrentRaftIndex();
    engine::LogMessage("GameManager._p_CurrentRaftIndex:{} :: {}", raftIndex, coins.size() - 1);
    for (RepairRequirement& each : _repairRequirements) each._targetValue = TunedTarget(each, raftIndex);
}

void SosBeacon::FitPanel() {
    const std::size_t rows = _repairRequirements.size();
    // With no rows, rows - 1 would wrap around, and with three it would pass the end of the table,
    // so the panel then keeps its size. One row puts the lower edge at 0.54, two put it at -0.29.
    if (!_panelRect || rows == 0 || rows > std::size(PANEL_BOTTOMS)) return;
    _panelRect->SetOffsets({_panelRect->OffsetMin().x, PANEL_BOTTOMS[rows - 1]}, _panelRect->OffsetMax());
}

bool SosBeacon::_pIsUnlocked() const {
    return _tile && _tile->_pIsUnlocked();
}

int SosBeacon::_pCurrentRepairCost() const {
    // Finds the first coin requirement. The result is 0 both when its coins are all paid and when
    // there is no such requirement.
    const auto coins = std::ranges::find(_repairRequirements, Kind::COINS, &RepairRequirement::_repairType);
    return coins == _repairRequirements.end() ? 0 : coins->_currentValue;
}

// Adds up unlike things, so 30 coins and 5 wood give 35. The code here uses the sum only to tell
// whether anything is still owed.
int SosBeacon::GetTotalRepairCost() const {
    int total = 0;
    for (const RepairRequirement& each : _repairRequirements) total = MathHelper::AddToCount(total, each._currentValue);
    return total;
}

int SosBeacon::GetTotalRepairSource() const {
    int total = 0;
    for (const RepairRequirement& each : _repairRequirements) total = MathHelper::AddToCount(total, each.Source());
    return total;
}

void SosBeacon::OnFrame() {
    if (!GameManager::_pPlayer() || !GameManager::_pExists()) return;
    const EGameState state = GameManager::_pGameState();
    // EnterFixed can set this state. While it lasts, the popups, the panel and the player's
    // behaviour are left as they are.
    if (state == EGameState::HELICOPTER_RESCUE) return;
    // The departure from home counts as out of range, so the popup closes even if the player still
    // stands on the spot.
    if (IsPlayerInRange() && state != EGameState::HELICOPTER_LEAVE_HOME_SAFE_AREA) {
        OnPlayerInRange();
    } else {
        OnPlayerOutOfRange();
    }
}

bool SosBeacon::IsPlayerInRange() const {
    // Away from home, INIT has to load the amounts and build the rows first, because Repair
    // indexes _rows without a check.
    if (!_isInitialised && !GameManager::IsAtHomeSafeArea()) return false;
    return Extensions::SqrMagnitudeXZ(_standPoint->Position() - GameManager::_pPlayer()->_pPosition()) <= RANGE_SQUARED;
}

// Runs on every frame the player stays, so whatever it calls must bear repeating: ShowPopup and
// ShowRequirements ignore an unchanged wish, and BeginFixing returns while _isFixing is set.
void SosBeacon::OnPlayerInRange() {
    if (GameManager::IsAtHomeSafeArea()) {
        ShowPopup(*ScreenOverlayLeaveHomeSafeArea::_pInstance(), true);
    } else if (!_pIsFixed()) {
        ToggleFtueArrow(false);
        ShowRequirements(true);
        BeginFixing();
    } else if (!Tuning::Get().auto_rescue_on_sos_beacon_repair) {
        ShowPopup(*ScreenOverlayReturnToHomeSafeArea::_pInstance(), true);
    }
}

void SosBeacon::OnPlayerOutOfRange() {
    if (GameManager::IsAtHomeSafeArea()) return ShowPopup(*ScreenOverlayLeaveHomeSafeArea::_pInstance(), false);
    ShowPopup(*ScreenOverlayReturnToHomeSafeArea::_pInstance(), false);
    StopFixing();
}

void SosBeacon::SwitchState(EState state) {
    // The new state is stored before its entry code runs. EnterInit relies on this, as it calls
    // SwitchState again from inside, and storing INIT afterwards would overwrite BROKEN or FIXED.
    // Asking for the current state does nothing.
    if (state == std::exchange(_state, state)) return;
    if (state == EState::INIT) {
        EnterInit();
    } else if (state == EState::BROKEN) {
        ShowModel(false);
        _brokenAS->Play();
    } else if (state == EState::FIXED && !GameManager::IsAtHomeSafeArea()) {
        EnterFixed();
    }
}

void SosBeacon::EnterInit() {
    _tile = GetComponent<Tile>();
    _isInitialised = true;
    // At home there is nothing to pay, so no amounts are loaded, no rows are made and the state
    // stays INIT.
    if (GameManager::IsAtHomeSafeArea()) return;

    for (std::size_t i = 0; i < _repairRequirements.size(); ++i) {
        RepairRequirement& requirement = _repairRequirements[i];
        // Without a saved amount the whole target is owed. A negative one is raised to 0, so that
        // it can't cancel out another requirement in the total.
        requirement._currentValue = std::max(0, SaveDataFacade::GetInt(SaveKey(i), requirement._targetValue));
        // Rows are added in order, so row i belongs to requirement i. A second INIT finds them
        // present and only renews their texts.
        if (i == _rows.size()) _rows.push_back(AddRow(requirement));
        _rows[i].text->SetText(engine::ToText(requirement._currentValue));
    }
    const bool isBroken = GetTotalRepairCost() > 0;
    if (_sosCoinChest && isBroken) _sosCoinChest->SetActive(GameManager::GetStage() > 0);
    SwitchState(isBroken ? EState::BROKEN : EState::FIXED);
    ToggleFtueArrow(false);
}

SosBeacon::Row SosBeacon::AddRow(const RepairRequirement& requirement) const {
    const auto row = engine::Instantiate(*_requirementPrefab, {.parent = _requrementParentTransform});
    const auto icon = row->GetComponentInChildren<engine::Image>(engine::Inactive::INCLUDE);
    icon->SetSprite(IconOf(requirement));
    if (requirement._repairType == Kind::COINS) icon->GetTransform().SetLocalScale(Vec3(COIN_ICON_SCALE));
    return {row->GetComponentInChildren<engine::Text>(engine::Inactive::INCLUDE),
            row->GetComponentInChildren<ReactBounce>(engine::Inactive::INCLUDE)};
}

// Reached from Repair, and also from EnterInit when the save shows nothing owed. With
// auto_rescue_on_sos_beacon_repair on, loading such a save therefore starts the rescue without any
// payment.
void SosBeacon::EnterFixed() {
    ShowModel(true);
    _brokenAS->Stop();
    StopFixing();
    if (!Tuning::Get().auto_rescue_on_sos_beacon_repair) return;
    HopFixedModel(2, 0.5f);
    _repairedPfx->Play();
    _signalPfx->Play();
    GameManager::ShakeCamera(3, 0.5f, 5);
    GameManager::SwitchGameState(EGameState::HELICOPTER_RESCUE);
}

void SosBeacon::ShowModel(bool isFixed) {
    if (_beaconBroken) _beaconBroken->SetActive(!isFixed);
    if (_beaconFixed) _beaconFixed->SetActive(isFixed);
}

void SosBeacon::HopFixedModel(float power, float seconds) {
    engine::Transform& model = _beaconFixed->GetTransform();
    // The old jump goes first, or it would go on moving the model after the reset below.
    tween::Kill(model);
    model.SetLocalPosition(Vec3(0));
    tween::LocalJump(model, Vec3(0), power, 1, seconds).SetEase(engine::Ease::OUT_BOUNCE);
}

void SosBeacon::ReturnToSafeArea() {
    _fixedAS->Play();
    HopFixedModel(1.618f, 0.25f);
    _signalPfx->Play();
}

void SosBeacon::OnHelicopterArrive() {
    if (_signalPfx) _signalPfx->Stop();
}

void SosBeacon::ShowRequirements(bool isVisible) {
    // _isPanelWanted starts out empty, which equals neither true nor false, so the first call gets
    // through and sets the alpha even when it asks for a hidden panel. Later calls with the same
    // wish stop here and don't restart the fade.
    if (!_requirementsCanvas || std::exchange(_isPanelWanted, isVisible) == isVisible) return;
    const float alpha = isVisible ? 1 : 0;
    tween::Kill(*_requirementsCanvas);
    // Early in the level the panel takes its final alpha at once instead of fading.
    if (engine::time::SinceLevelLoad() > Tile::INIT_UNLOCK_EFFECT_DELAY) {
        tween::Fade(*_requirementsCanvas, alpha, isVisible ? 0.75f : 0.5f);
    } else {
        _requirementsCanvas->SetAlpha(alpha);
    }
}

void SosBeacon::ToggleFtueArrow(bool isActive) {
    if (_ftueArrow) _ftueArrow->SetActive(isActive);
}

void SosBeacon::ShowCompatibleResource(EResourceType resourceType) {
    for (const RepairRequirement& each : _repairRequirements) {
        const bool takesIt = each._repairType == Kind::RESOURCE && each._resourceRepairType == resourceType;
        if (takesIt && each._currentValue > 0) ToggleFtueArrow(true);
    }
}

void SosBeacon::BeginFixing() {
    // A player who left during the last unit's wait owes nothing, and may own nothing either.
    if (_isFixing || (GetTotalRepairSource() <= 0 && GetTotalRepairCost() > 0)) return;
    CharacterBase& player = *GameManager::_pPlayer();
    if (player.GetBehaviour() != EBehaviour::REPAIR_SOS_BEACON) player.TryStartBehaviour(EBehaviour::REPAIR_SOS_BEACON);
    _isFixing = true;
    StartRoutine(Repair());
}

void SosBeacon::StopFixing() {
    ShowRequirements(false);
    // Ends Repair wherever it is waiting. No payment is lost, since each unit is counted and saved
    // before the wait that follows it.
    StopAllRoutines();
    const engine::Ref<CharacterBase> player = GameManager::_pPlayer();
    // OnFrame calls this for as long as the player is away, so only the repair behaviour is ended.
    // Without the test, other behaviours would be replaced as well.
    if (player && player->GetBehaviour() == EBehaviour::REPAIR_SOS_BEACON) {
        player->TryStartBehaviour(EBehaviour::PLAYER_MOVE_ON_RAFT);
    }
    _isFixing = false;
}

// Each pass takes at most one unit from each requirement, so they shrink side by side. With 3
// coins and 1 wood owed and in stock, the first pass pays one of each and the next two a coin
// each. A pass that pays two units waits 0.05 + 2 * 0.1875 = 0.425 seconds, plus a frame if more
// is owed.
engine::Routine SosBeacon::Repair() {
    while (true) {
        co_await engine::Seconds(SECONDS_BEFORE_STEP);
        bool hasPaid = false;
        for (std::size_t i = 0; i < _repairRequirements.size(); ++i) {
            RepairRequirement& requirement = _repairRequirements[i];
            if (!TryPayOneUnit(requirement)) continue;
            hasPaid = true;
            _rows[i].text->SetText(engine::ToText(--requirement._currentValue));
            _rows[i].react->Bounce(1, true);
            // Saved before the wait, because StopFixing may end the routine there and the unit has
            // already left the player's stock.
            Save();
            co_await engine::Seconds(SECONDS_PER_UNIT);
        }
        if (GetTotalRepairCost() <= 0) break;
        // Still counted as fixing, so it resumes only when the player leaves and comes back.
        if (!hasPaid) co_return;
        HapticManager::DoHaptic(eHapticType::SELECTION);
        co_await engine::NextFrame();
    }
    _repairedPfx->Play();
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_CHEST_OPEN);
    // Has to stay the last step: EnterFixed calls StopFixing, which stops all routines, this one
    // included.
    SwitchState(EState::FIXED);
}

/// Helpers lend a hand without being used up.
bool SosBeacon::TryPayOneUnit(const RepairRequirement& requirement) {
    // A requirement that is paid up, or that the player has nothing for, is passed over, so one
    // empty stock doesn't hold up the others.
    if (requirement._currentValue <= 0 || requirement.Source() <= 0) return false;
    if (requirement._repairType == Kind::RESOURCE) return RepairWithResource(requirement._resourceRepairType);
    if (requirement._repairType == Kind::COINS) RepairWithCoin();
    return true;
}

bool SosBeacon::RepairWithResource(EResourceType resourceType) {
    // Read first: the slot goes with the last unit.
    const Vec3 slot = ScreenGame::_pInstance()->GetSlotPosition(resourceType);
    if (!ResourceManager::TryGetResource(resourceType, 1)) return false;
    SendResource(slot, resourceType);
    return true;
}

void SosBeacon::RepairWithCoin() {
    CurrencyManager::DeductCoins(1);
    SendCoin();
}

void SosBeacon::SendResource(Vec3 fromPos, EResourceType resourceType) {
    // The unit is already paid when the icon sets off, and its landing only brings effects. The
    // beacon may be gone by then, hence the test of self.
    IconFlights::PayResource(resourceType, fromPos, GetTransform().Position(), [self = engine::Ref<SosBeacon>(this)] {
        if (self) self->OnIconLanded(0.2f);
    });
}

void SosBeacon::SendCoin() {
    IconFlights::Pay(ScreenLayerEffects::EMoverType::COIN, ScreenGame::_pInstance()->_pCoinPosition(),
                     GetTransform().Position(), [self = engine::Ref<SosBeacon>(this)] {
                         if (self) self->OnIconLanded(0.25f);
                         AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_COIN_SPEND);
                     });
}

void SosBeacon::OnIconLanded(float shakeSeconds) {
    if (RaftEffects::HasLevelSettled()) {
        GameManager::ShakeCamera(1, shakeSeconds, 5);
        RaftEffects::PlayImpact(GetTransform().Position());
    }
    if (!_beaconBroken) return;
    engine::Transform& model = _beaconBroken->GetTransform();
    // Icons can land in quick succession. Ending the last punch and going back to scale 1 keeps a
    // half-finished one from becoming the new resting size.
    tween::Kill(model);
    model.SetLocalScale(Vec3(1));
    tween::PunchScale(model, Vec3(0.1f), 0.125f);
}

void SosBeacon::Save() const {
    for (std::size_t i = 0; i < _repairRequirements.size(); ++i) {
        SaveDataFacade::SetInt(SaveKey(i), _repairRequirements[i]._currentValue);
    }
}

// The amounts in memory stay as they are. With the keys gone, the next INIT away from home starts
// from the full targets.
void SosBeacon::DeleteSaveData() const {
    if (!_tile) return;
    for (std::size_t i = 0; i < _repairRequirements.size(); ++i) SaveDataFacade::DeleteKey(SaveKey(i));
}
