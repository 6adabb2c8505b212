/*
 * Follows a game through its events, its log and a call after each frame, and turns what it sees
 * into counters, a state hash and complaints. The event handlers count purchases, rescues, kills
 * and levels, while AfterFrame sets the clock that the other checks compare with and then looks
 * for lost characters and a raft left idle at a haven. Complaints go out through engine::LogError,
 * and errors are counted in the log handler. The static methods read the game afresh and use none
 * of the gathered state.
 */
#include "autoplay/observer.h"

#include <bit>

#include <nlohmann/json.hpp>

#include "characters/zombie/zombie.h"
#include "characters/zombie/zombie_manager.h"
#include "engine/reflection/enum_text.h"
#include "engine/scene/scene.h"
#include "game/voyage/home_raft.h"
#include "game/world/safe_haven.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "raft/stations/sos_beacon.h"
#include "raft/tiles/tile.h"
#include "storage/save_data/save_data_facade.h"
#include "support/memory.h"
#include "ui/popups/game_popup.h"
#include "ui/tutorial/ftue_controller.h"

using namespace GlobalDefines;
using engine::Ref;
using engine::Vec3;
using EBehaviour = BehaviourBase::EBehaviour;
using EGameState = GameManager::EGameState;

namespace autoplay {
namespace {

/// A knock-back or a hop may take a character out of place for this long.
constexpr double STRAY_SECONDS = 2;
constexpr float HEIGHT_TOLERANCE = 1;
// Also the limit for characters other than zombies, in behaviours that IsInPlace doesn't tie to
// the deck.
constexpr float FARTHEST_ZOMBIE = 200;
/// Far longer than a raft driven by a helper or an engine takes to leave a haven once the player is back aboard.
constexpr double IDLE_AT_HAVEN_SECONDS = 60;

/// The game logs these by design when every survivor at home happens to be inside the town hall.
constexpr std::string_view EXPECTED_ERRORS[] = {
    "FindActiveHelperOnRaft, agent = NULL",
    "[GameManager]  TakeHelperToNextLevel: FindHelperToTakeFromRaft = NULL ",
    "[GameManager]  TakeHelperToNextLevel: NO REFERENCE / EMPTY _helpersWithPlayer ",
};

int Saved(std::string_view key) {
    return VeltoEngine::SaveData::SaveDataFacade::GetInt(key, 0);
}

bool IsOnDeck(Vec3 position) {
    const Ref<Tile> tile = GameManager::GetNearestUnlockedTile(position);
    const Vec3 offset = glm::abs(position - tile->GetTransform().Position());
    return offset.y < HEIGHT_TOLERANCE && std::max(offset.x, offset.z) < 0.6f * TILE_SIZE;
}

// The behaviour decides how strict the check is: work and movement aboard need deck underfoot, a
// zombie on the ground needs the right height, and the rest, jumps among them, need only be near
// the raft. A new behaviour that belongs on deck must be added to the list, or it gets the loose
// check.
bool IsInPlace(const CharacterBase& character) {
    const Vec3 position = character._pPosition();
    const float fromRaft = glm::distance(position, GameManager::_pRaft()->GetTransform().Position());
    switch (character.GetBehaviour()) {
        case EBehaviour::PLAYER_MOVE_ON_RAFT:
        case EBehaviour::USE_HOOK:
        case EBehaviour::HELPER_MOVE_ON_RAFT:
        case EBehaviour::HELPER_WORK_CLAW:
        case EBehaviour::HELPER_WORK_ARMORY:
        case EBehaviour::HELPER_RESET_LEAF_PILE:
        case EBehaviour::HELPER_RESET_HBD_TRAP:
        case EBehaviour::ZOMBIE_MOVE_ON_RAFT:
        case EBehaviour::ZOMBIE_ATTACK: return IsOnDeck(position);
        case EBehaviour::ZOMBIE_MOVE_ON_GROUND:
            return std::abs(position.y - GROUND_LEVEL) < HEIGHT_TOLERANCE && fromRaft < FARTHEST_ZOMBIE;
        default: return fromRaft < FARTHEST_ZOMBIE;
    }
}

bool IsAshore(EBehaviour behaviour) {
    return behaviour == EBehaviour::JUMP_TO_SAFE_HAVEN || behaviour == EBehaviour::MOVE_ON_SAFE_HAVEN;
}

/// Whether there is nothing left for the player to do at the haven.
bool IsSettled(SafeHaven::EState state, bool hasBeenAshore) {
    using enum SafeHaven::EState;
    // ROB and BOTH count as settled only after a visit, since until then there is still something
    // to go ashore for.
    return state == SAVE_HELPER || state == ABANDON || state == DESTROYED ||
           ((state == ROB || state == BOTH) && hasBeenAshore);
}

/// Whether the raft can leave a haven without the player at the wheel.
bool IsDrivenForThePlayer() {
    const auto isAtWheel = [](const Ref<CharacterBase>& helper) {
        return helper->GetBehaviour() == EBehaviour::HELPER_WORK_WHEEL;
    };
    return GameManager::IsAnyJetEnginePoweringRaft() || std::ranges::any_of(GameManager::_pHelpersOnRaft(), isAtWheel);
}

}  // namespace

Observer::Observer() {
    engine::OnLog().Subscribe(this, &Observer::OnLog);
    GameManager::_OnGameStateChanged.Subscribe(this, &Observer::OnState);
    // Sets the baseline, so that the crew a level starts with is not counted as saved.
    GameManager::_OnInitialised.Subscribe(this, [this] { _crewSize = GameManager::_pHelpersOnRaft().size(); });
    GameManager::_OnHelpersChanged.Subscribe(this, [this] {
        const std::size_t size = GameManager::_pHelpersOnRaft().size();
        // Adds one when the crew has grown since the last event, and moves the baseline either
        // way: 2 to 3 adds one, 3 to 2 adds nothing, and a later 2 to 3 adds one again. A jump by
        // two in one event also adds one.
        _helpersSaved += size > std::exchange(_crewSize, size);
    });
    Tile::_OnAnyTileUnlocked_SurvivesLevelLoad.Subscribe(this, [this](Tile& tile, bool duringGameplay) {
        // Tiles unlocked outside gameplay, or before the level is initialised, are not purchases.
        if (!duringGameplay || !GameManager::_pIsInitialised()) return;
        ++_tilesBought;
        if (tile._pDidSpawnFromBlueprint()) Saw("blueprint " + engine::ToText(tile._pTileType()));
    });
    Zombie::_OnAnyReturnedToPool.Subscribe(this, [this](Zombie& zombie) {
        // Zombies also go back to the pool without having been killed, so only the dead and the
        // trapped count.
        _zombiesKilled += zombie._pIsDead() || zombie._attractedToTrap;
        // The pool may hand out the same object again, and it must not inherit the time at which
        // its earlier life went astray.
        _strays.erase(&zombie);
    });
}

void Observer::OnLog(engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::ERROR && std::ranges::count(EXPECTED_ERRORS, text) == 0) ++_errors;
    // Resets and hordes are known only by the exact text of these log lines, so rewording them in
    // the game would silently stop the count.
    if (text == "[WorldManager]  ResetWorld") ++_worldResets;
    if (text == "HOARDE FINISHED FIGHTING") Saw("horde");
}

void Observer::OnState(EGameState state) {
    // Stores the new state and compares with the old in one go, so a state announced twice running
    // does not count a haven or a level twice.
    if (state == std::exchange(_state, state)) return;
    if (state == EGameState::SAFE_HAVEN) {
        ++_havens;
        _hasBeenAshore = false;
    }
    if (state == EGameState::HELICOPTER_RESCUE) {
        // A level's time runs from the last LOAD_RANDOM_LEVEL to the rescue. It is taken here,
        // together with the raft's name, while the raft is still there to ask.
        _levelSeconds.push_back(static_cast<int>(_now - _levelStart));
        _levelRafts.push_back(GameManager::_pRaft()->Name());
        Saw(fmt::format("land {}", GameManager::GetBiomeIndex()));
        Saw("raft " + GameManager::_pRaft()->Name());
    }
    if (state == EGameState::LOAD_RANDOM_LEVEL) {
        ++_levelsFinished;
        _levelStart = _now;
    }
}

void Observer::AfterFrame(double seconds) {
    // Comes first because the checks below, and the event handlers until the next frame, read the
    // time from here.
    _now = seconds;
    // With no level loaded, whatever is left is either the game's furniture or a leak.
    if (engine::ActiveSceneName() == EMPTY_SCENE_NAME && std::ssize(_objectCounts) < _levelsFinished) {
        // The size check above lets in one sample per finished level: after the second level one
        // sample is held, 1 < 2 takes another, and 2 < 2 then stops it for the remaining frames in
        // the empty scene.
        _objectCounts.push_back(engine::ObjectCount());
        _residentMegabytes.push_back(static_cast<int>(test::ResidentBytes() >> 20));
    }
    // The strays are keyed by address, and the characters may be gone with their level. Keeping
    // the entries could charge a newcomer at the same address with an old absence.
    if (!GameManager::_pIsInitialised()) return _strays.clear();
    NoteProgress();
    NoteJobs();
    CheckHavenStay();

    CheckFooting(*GameManager::_pPlayer());
    for (const Ref<CharacterBase>& helper : GameManager::_pHelpersOnRaft()) CheckFooting(*helper);
    for (const Ref<Zombie>& zombie : ZombieManager::_pInstance()->_pZombies()) CheckFooting(*zombie);

    // Stocks and coins go into the hash each frame, after the positions. The hash depends on
    // order, so moving these calls changes the result of every seed.
    for (const EResourceType type : RESOURCE_TYPES) Hash(static_cast<float>(ResourceManager::Count(type)));
    Hash(static_cast<float>(CurrencyManager::_pCoins()));
}

void Observer::NoteProgress() {
    const auto beacon = engine::FindInScene<SosBeacon>();
    const std::array progress{GameManager::GetStage(),
                              GameManager::GetBiomeIndex(),
                              FtueController::GetFtueStage(),
                              FtueController::GetSafeAreaFtueStage(),
                              GameManager::NumTilesUnlocked(),
                              GameManager::_pRaft()->_level,
                              beacon ? beacon->GetTotalRepairCost() : 0};
    // Any difference counts as progress, whichever way it goes: a beacon whose repair cost drops
    // from 12 to 11 restarts the clock just as a new stage does.
    if (progress != std::exchange(_progress, progress)) _progressTime = _now;
}

void Observer::NoteJobs() {
    const auto& crew =
        GameManager::IsAtHomeSafeArea() ? GameManager::_pRaft()->_pHelpersOnRaft() : GameManager::_pHelpersOnRaft();
    for (const Ref<CharacterBase>& helper : crew) {
        // Stored as a number because this runs each frame; ReportDetails turns it into text once.
        if (helper->_pWorkTile()) _jobs.insert(static_cast<int>(helper->GetBehaviour()));
    }
}

void Observer::CheckFooting(const CharacterBase& character) {
    const Vec3 position = character._pPosition();
    // Hashed before the early return, so that characters in place and inactive ones count too. The
    // height is left out.
    Hash(position.x);
    Hash(position.z);
    if (!character.Owner().IsActive() || IsInPlace(character)) {
        _strays.erase(&character);
        return;
    }
    // try_emplace keeps an existing entry, so the time stays that of the first frame out of place.
    // Being in place for a single frame erases it and starts the count anew.
    double& since = _strays.try_emplace(&character, _now).first->second;
    if (_now - since < STRAY_SECONDS) return;
    const Vec3 onRaft = position - GameManager::_pRaft()->GetTransform().Position();
    engine::LogError("At {:.0f} s {} is out of place in {}, at ({:.1f}, {:.1f}, {:.1f}) from the raft", _now,
                     character.ToString(), engine::ToText(character.GetBehaviour()), onRaft.x, onRaft.y, onRaft.z);
    // From now on the difference above is minus infinity, which is always below the limit. The
    // character is therefore reported once, until it has been back in place and strays again.
    since = std::numeric_limits<double>::infinity();
}

void Observer::CheckHavenStay() {
    const Ref<SafeHaven> haven = GameManager::_pCurrentSafeHaven();
    const bool isAshore = IsAshore(GameManager::_pPlayer()->GetBehaviour());
    // Updated before IsSettled reads it. It stays true until OnState sees the raft reach the next
    // haven.
    _hasBeenAshore = _hasBeenAshore || isAshore;
    const bool isIdle = _state == EGameState::SAFE_HAVEN && haven && !isAshore &&
                        IsSettled(haven->_pState(), _hasBeenAshore) && IsDrivenForThePlayer();
    // One frame in which any condition fails clears the clock, so the whole minute has to be
    // unbroken.
    if (!isIdle) return _idleAtHavenSince.reset();
    if (!_idleAtHavenSince) _idleAtHavenSince = _now;
    if (_now - *_idleAtHavenSince < IDLE_AT_HAVEN_SECONDS) return;
    engine::LogError("At {:.0f} s the raft has stood for a minute at a haven that the player is done with: {}", _now,
                     Describe());
    // As with the strays, infinity mutes further reports until the stay is interrupted.
    _idleAtHavenSince = std::numeric_limits<double>::infinity();
}

void Observer::Hash(float value) {
    // Works on the bits of the float, not on its rounded value, so the slightest drift between two
    // runs shows. The unsigned product wraps at 64 bits by design, and multiplying after each xor
    // makes the order of the values matter.
    _hash = (_hash ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211u;
}

std::string Observer::Situation() {
    std::string text =
        fmt::format("L{} {} t{} h{}", GameManager::GetStage() + 1, engine::ToText(GameManager::_pGameState()),
                    FtueController::GetFtueStage(), FtueController::GetSafeAreaFtueStage());
    constexpr std::string_view PREFIX = "ScreenOverlay";
    for (const Ref<GamePopup>& popup : engine::FindAllInScene<GamePopup>()) {
        // Cuts the prefix by length without comparing it: "ScreenOverlayChest" becomes "Chest". A
        // popup's name must be at least that long, because substr throws beyond the end.
        if (popup->_pIsShowing()) text += ' ' + popup->Name().substr(PREFIX.size());
    }
    return text;
}

std::string Observer::Describe() {
    std::string text = Situation();
    // What follows needs the player and the raft, which exist only with a level. The situation
    // alone does not.
    if (!GameManager::_pIsInitialised()) return text + "; the level is not initialised";
    const Ref<CharacterBase> player = GameManager::_pPlayer();
    const Ref<Raft> raft = GameManager::_pRaft();
    const Vec3 onRaft = player->_pPosition() - raft->GetTransform().Position();
    text += fmt::format("; player {} at ({:.1f}, {:.1f}, {:.1f}); {} {} with {} tiles and {} helpers; {}W {}M {}R {}C",
                        engine::ToText(player->GetBehaviour()), onRaft.x, onRaft.y, onRaft.z, raft->Name(),
                        raft->_pIsMoving() ? "moving" : "standing", GameManager::NumTilesUnlocked(),
                        GameManager::_pHelpersOnRaft().size(), ResourceManager::Count(EResourceType::WOOD),
                        ResourceManager::Count(EResourceType::METAL), ResourceManager::Count(EResourceType::ROPE),
                        CurrencyManager::_pCoins());
    if (const Ref<SafeHaven> haven = GameManager::_pCurrentSafeHaven()) {
        text += fmt::format("; {} {} is {:.0f} ahead with {} pickups", haven->Name(), engine::ToText(haven->_pState()),
                            haven->GetTransform().Position().z - raft->GetTransform().Position().z,
                            haven->_pPickups().size());
    }
    return text;
}

nlohmann::ordered_json Observer::Holdings() {
    const bool isHome = GameManager::IsAtHomeSafeArea();
    // At home, the newcomers are added to the saved count only until the arrival scene has been
    // shown.
    const bool isCrewAboard = !isHome || !GameManager::_phasShownArriveAtSaveAreaCutScene();
    // Between levels, as the game saves on its way to the next one, there is no raft: only the stores count then.
    const bool hasLevel = GameManager::_pIsInitialised();
    // Helpers brought along from home are taken off again: five aboard, two of them brought along,
    // make three newcomers. With a saved count of four, that gives seven survivors.
    const auto newcomers =
        hasLevel ? std::ssize(GameManager::_pHelpersOnRaft()) - GameManager::_pRaft()->_helpersTakenToNextLevelCount
                 : 0;
    nlohmann::ordered_json holdings{
        {"place", 2 * GameManager::GetStage() + isHome},
        {"tutorial", FtueController::GetFtueStage()},
        {"home_tutorial", FtueController::GetSafeAreaFtueStage()},
        {"coins", CurrencyManager::_pCoins()},
        {"survivors", Saved(SK_CURRENT_HOME_RAFT_HELPER_COUNT) + (isCrewAboard ? newcomers : 0)},
        {"built", nlohmann::json::array()},
        {"owed", nlohmann::json::object()},
    };
    for (const EResourceType type : RESOURCE_TYPES) holdings[engine::ToText(type)] = ResourceManager::Count(type);
    // A finished level is already "home" for a moment, with its raft still there.
    if (!hasLevel || isHome != static_cast<bool>(GameManager::_pRaft().As<HomeRaft>())) return holdings;

    for (const Ref<Tile>& tile : GameManager::_pTiles()) {
        if (tile->_pIsUnlocked()) {
            holdings["built"].push_back(tile->_pSaveKey());
        } else if (!tile->_pTileSpawner()) {
            int owed = 0;
            // Adds up the amounts across resource types, so a tile still short of 3 wood and 2
            // metal owes 5. Locked tiles that have a spawner are left out.
            for (const ResourceRequirement& each : *tile->_pRuntimeResourceRequirements()) owed += each._amount;
            holdings["owed"][tile->_pSaveKey()] = owed;
        }
    }
    const auto beacon = engine::FindInScene<SosBeacon>();
    if (beacon && beacon->_pIsUnlocked() && !isHome) holdings["owed"]["beacon"] = beacon->GetTotalRepairCost();
    return holdings;
}

void Observer::Report(nlohmann::ordered_json& report) const {
    report["stage"] = GameManager::GetStage();
    report["home_level"] = Saved(SK_CURRENT_HOME_RAFT_LEVEL);
    report["tutorial_stage"] = FtueController::GetFtueStage();
    report["home_tutorial_stage"] = FtueController::GetSafeAreaFtueStage();
    report["tiles_bought"] = _tilesBought;
    report["havens"] = _havens;
    report["helpers_saved"] = _helpersSaved;
    report["zombies_killed"] = _zombiesKilled;
    report["world_resets"] = _worldResets;
    report["errors"] = _errors;
    // Written as text of 16 hex digits, since a JSON reader that keeps numbers as doubles would
    // lose the low bits of a 64-bit value.
    report["state_hash"] = fmt::format("{:016x}", _hash);
}

void Observer::ReportDetails(nlohmann::ordered_json& details) const {
    // A copy, so that adding the jobs leaves the observer unchanged and the method can be const.
    std::set<std::string> seen = _seen;
    for (const int job : _jobs) seen.insert("job " + engine::ToText(static_cast<EBehaviour>(job)));
    details["seen"] = seen;
    details["level_seconds"] = _levelSeconds;
    details["level_rafts"] = _levelRafts;
    details["objects_after_level"] = _objectCounts;
    details["rss_mb_after_level"] = _residentMegabytes;
}

}  // namespace autoplay
