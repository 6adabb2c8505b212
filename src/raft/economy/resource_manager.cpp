/*
 * Keeps one list of types and counts for the whole game, and moves it to and from a single string
 * in the save. Spending goes straight to Change, while a gain first flies an icon and reaches
 * Change from the landing callback. Change is where play alters a count and raises the event; Load
 * replaces the list without raising it.
 */
#include "raft/economy/resource_manager.h"

#include <algorithm>

#include "audio/sound/audio_helper.h"
#include "engine/reflection/type_of.h"
#include "engine/system/preferences.h"
#include "engine/text/string_helpers.h"
#include "game/saved_numbers.h"
#include "raft/economy/icon_flights.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/hud/screen_game.h"
#include "utilities/math_helper.h"

using GlobalDefines::EResourceType;
using VeltoEngine::SaveData::SaveDataFacade;

namespace {

// Gives an iterator, which is end() for a type with no entry; callers must test for that before
// using it.
auto FindEntry(ResourceManager::Stock& stock, EResourceType resourceType) {
    return std::ranges::find(stock, resourceType, &ResourceManager::Stock::value_type::first);
}

// Type number, dash, count, with a bar between entries: type 1 with 12 units and type 2 with 3
// give "1-12|2-3". ParseStock reads this form back, so the two must change together.
std::string SavedForm(const ResourceManager::Stock& stock) {
    std::vector<std::string> entries;
    for (const auto& [resourceType, count] : stock) {
        entries.push_back(fmt::format("{}-{}", static_cast<int>(resourceType), count));
    }
    return engine::Join(entries, "|");
}

}  // namespace

ENGINE_REGISTER(ResourceManager);

void ResourceManager::startInitialising() {
    _currentState = InitialisationState::INITIALISING;
    _resources.clear();
    // Zeroed entries come first, so that a save which is missing or unreadable leaves a complete
    // stock of nothing.
    for (const EResourceType resourceType : GlobalDefines::RESOURCE_TYPES) _resources.emplace_back(resourceType, 0);
    Load();
    // Subscribed after Load, so that a save raised earlier cannot write the zeroed stock over the
    // player's own through this listener.
    SaveDataFacade::_pOnSave().Subscribe(this, [] { Save(); });
    _currentState = InitialisationState::FINISHED;
}

int ResourceManager::Count(EResourceType resourceType) {
    const auto entry = FindEntry(_resources, resourceType);
    return entry == _resources.end() ? 0 : entry->second;
}

bool ResourceManager::TryGetResource(EResourceType resourceType, int qty) {
    const int count = Count(resourceType);
    if (count <= 0) return false;
    // With 3 in stock and a `qty` of 5, this takes 3 and the caller still gets true.
    Change(resourceType, -std::min(count, qty));
    return true;
}

void ResourceManager::AddResource(EResourceType resourceType, int amount, engine::Vec3 fromPosition) {
    const engine::Ref<ScreenGame> hud = ScreenGame::_pInstance();
    // The slot has to exist before its position is asked for below, as that is where the icon
    // flies to.
    if (amount > 0 && !hud->HasResourceSlot(resourceType)) hud->CreateNewSlot(resourceType, 0);
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_WHOOSH);
    IconFlights::Gain(ResourceToMoverType(resourceType), fromPosition, hud->GetSlotPosition(resourceType), [=] {
        hud->PulseInventorySlot(resourceType);
        AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_RESOURCE_GAIN);
        Change(resourceType, amount);
    });
}

void ResourceManager::Change(EResourceType resourceType, int change) {
    auto entry = FindEntry(_resources, resourceType);
    // Appends a type that the loaded save did not list, which also fixes its place in the saved
    // order.
    if (entry == _resources.end()) entry = _resources.emplace(entry, resourceType, 0);
    entry->second = MathHelper::AddToCount(entry->second, change, MAX_SAVED_STOCK);
    _OnResourceChanged.Raise(resourceType, change);
}

ScreenLayerEffects::EMoverType ResourceManager::ResourceToMoverType(EResourceType resourceType) {
    switch (resourceType) {
        case EResourceType::METAL: return ScreenLayerEffects::EMoverType::METAL;
        case EResourceType::ROPE: return ScreenLayerEffects::EMoverType::ROPE;
        default: return ScreenLayerEffects::EMoverType::WOOD;
    }
}

std::optional<EResourceType> ResourceManager::ParseResourceType(std::string_view text) {
    for (const EResourceType each : GlobalDefines::RESOURCE_TYPES) {
        // Text that is not a number parses to an empty optional, which equals no int, so the name
        // is then compared.
        if (engine::Parse<int>(text) == static_cast<int>(each) || text == engine::ToText(each)) return each;
    }
    return std::nullopt;
}

std::optional<ResourceManager::Stock> ResourceManager::ParseStock(std::string_view text) {
    Stock stock;
    for (const std::string& entry : engine::Split(text, '|')) {
        const std::vector<std::string> pieces = engine::Split(entry, '-');
        const std::optional<EResourceType> resourceType = ParseResourceType(pieces[0]);
        // An unknown type is passed over and the rest still loads; the next save then leaves that
        // entry out.
        if (!resourceType) continue;
        const std::optional<int> count = pieces.size() > 1 ? engine::Parse<int>(pieces[1]) : std::nullopt;
        // A missing count or a repeated type rejects the whole text, not just the entry, as there
        // is no telling which part to believe.
        if (!count || FindEntry(stock, *resourceType) != stock.end()) return std::nullopt;
        stock.emplace_back(*resourceType, *count);
    }
    if (stock.empty()) return std::nullopt;
    return stock;
}

void ResourceManager::Load() {
    const std::string text = SaveDataFacade::GetString(GlobalDefines::SK_RESOURCES, "");
    if (text.empty()) return;
    std::optional<Stock> stock = ParseStock(text);
    if (!stock) {
        return engine::preferences::ReportUnreadable(GlobalDefines::SK_RESOURCES, "a stock of resources",
                                                     SavedForm(_resources));
    }
    // Types absent from the save lose their zeroed entry here; Count reads them as 0 and Change
    // adds them back.
    _resources = std::move(*stock);
}

void ResourceManager::Save() {
    // The list is empty until startInitialising has filled it, and writing it then would wipe the
    // saved stock.
    if (!_resources.empty()) SaveDataFacade::SetString(GlobalDefines::SK_RESOURCES, SavedForm(_resources));
}
