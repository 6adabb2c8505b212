/*
 * Gives a collecting station its saved state and the shared steps for bringing a piece aboard. On
 * creation it builds a save key from its tile, loads the timer and the waiting pickups, and
 * subscribes to later saves. A new piece passes through Lift, LevelOut and Release in that order,
 * and Release puts it among the held pickups that Save writes out. DeleteSaveData clears both the
 * stored and the live values.
 */
#include "raft/stations/scrap_collector.h"

#include "engine/math/random.h"
#include "engine/text/string_helpers.h"
#include "engine/tween/tween.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "raft/economy/resource_manager.h"
#include "raft/economy/resource_pickup.h"
#include "raft/effects.h"
#include "raft/tiles/tile.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/tutorial/ftue_controller.h"

using engine::Vec3;
using VeltoEngine::SaveData::SaveDataFacade;

namespace {

constexpr const char* TIMER_SUFFIX = "t";
constexpr const char* PICKUPS_SUFFIX = "res";
constexpr float HALF_TILE = GlobalDefines::TILE_SIZE / 2.0f;
constexpr int MAX_TUMBLE_DEGREES = 45;

}  // namespace

engine::Ref<engine::SceneObject> ScrapCollector::ResourceItem::AllocateFromPool() const {
    return GameManager::_pExists() ? GameManager::_pInstance()->AllocateResourceFromPool(_resourceType) : nullptr;
}

void ScrapCollector::ResourceItem::ReturnToPool(engine::Ref<engine::SceneObject> obj) const {
    GameManager::_pInstance()->ReturnResourceToPool(_resourceType, obj);
}

void ScrapCollector::OnCreate() {
    _tile = GetComponent<Tile>();
    // Must precede Load, which reads both values under this key. The station has to share its
    // object with a Tile.
    _saveKey = _tile->StationKey(_keyPrefix);
    Load();
    SaveDataFacade::_pOnSave().Subscribe(this, &ScrapCollector::Save);
}

bool ScrapCollector::IsBuilt() const {
    return _tile && _tile->IsBuilt();
}

void ScrapCollector::Load() {
    _timer = SaveDataFacade::GetFloat(_saveKey + TIMER_SUFFIX, 0);
    const std::string saved = SaveDataFacade::GetString(_saveKey + PICKUPS_SUFFIX, "");
    if (saved.empty()) return;
    _resourcePickupsCollected.clear();
    for (const std::string& part : engine::Split(saved, '|')) {
        const auto resourceType = ResourceManager::ParseResourceType(part);
        // An unreadable part is skipped, so the rest still load.
        if (!resourceType) continue;
        if (const auto pickup = ResourcePickup::Allocate(*resourceType)) Restore(*pickup);
    }
}

void ScrapCollector::Restore(ResourcePickup& pickup) {
    const Vec3 centre = GetTransform().Position();
    Vec3 spot;
    // Looks for walkable deck near a random point up to half a tile out; failing that, the piece
    // goes a quarter tile back from the centre.
    if (!GameManager::TryGetValidPositionOnNavMesh(centre + engine::random::InsideUnitSphere() * HALF_TILE, HALF_TILE,
                                                   GameManager::_pRaft()->GetNavMeshLayerMask(), spot)) {
        spot = centre - engine::FORWARD * (HALF_TILE / 2);
    }
    engine::Transform& pose = pickup.GetTransform();
    pose.SetParent(GetTransform());
    pose.SetRotation(RaftEffects::RandomHeading());
    pose.SetPosition(spot + engine::UP * REST_HEIGHT);
    pickup.SetCollectable(true);
    Hold(pickup);
}

void ScrapCollector::Save() {
    std::vector<std::string> types;
    for (const engine::Ref<ResourcePickup>& pickup : _resourcePickupsCollected) {
        // Stored by enum number, so types 1, 1 and 4 give 1|1|4; renumbering the enum would change
        // what old saves restore.
        if (pickup) types.push_back(std::to_string(static_cast<int>(pickup->_pResourceType())));
    }
    SaveDataFacade::SetFloat(_saveKey + TIMER_SUFFIX, _timer);
    SaveDataFacade::SetString(_saveKey + PICKUPS_SUFFIX, engine::Join(types, "|"));
}

void ScrapCollector::DeleteSaveData() {
    // Removing the keys is not enough: a later Save writes back whatever the list and the timer
    // still hold.
    _resourcePickupsCollected.clear();
    // The level change saves once more.
    _timer = 0;
    SaveDataFacade::DeleteKey(_saveKey + PICKUPS_SUFFIX);
    SaveDataFacade::DeleteKey(_saveKey + TIMER_SUFFIX);
}

void ScrapCollector::Lift(ResourcePickup& pickup, engine::Transform& carrier, Vec3 localPosition) {
    engine::Transform& pose = pickup.GetTransform();
    pose.SetParent(carrier);
    pose.SetLocalPosition(localPosition);
    const Vec3 degrees{engine::random::Range(-MAX_TUMBLE_DEGREES, MAX_TUMBLE_DEGREES), engine::random::Range(0, 360),
                       engine::random::Range(-MAX_TUMBLE_DEGREES, MAX_TUMBLE_DEGREES)};
    pose.SetRotation(engine::Euler(degrees));
    pickup.SetCollectable(false);
}

void ScrapCollector::LevelOut(ResourcePickup& pickup, float seconds) {
    engine::Transform& pose = pickup.GetTransform();
    pose.SetParent(GetTransform());
    // Keeps only the heading: a tumble of (30, 200, -10) settles to (0, 200, 0).
    engine::tween::Rotate(pose, Vec3(0, engine::EulerAngles(pose.Rotation()).y, 0), seconds);
}

void ScrapCollector::Release(ResourcePickup& pickup) {
    pickup.Setup(nullptr, true, FtueController::ShouldShowFtueArrows(false), ResourcePickup::EFtueStageType::RESOURCE);
    // The piece enters the held list only now, so a save made while it is still carried leaves it
    // out.
    Hold(pickup);
}
