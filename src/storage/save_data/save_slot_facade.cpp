/*
 * Keeps numbered save slots, each of them a save-data group, and two preferences: the index of the
 * current slot and the list of known indexes. The list is parsed from its text on first use and
 * held in memory from then on; adding or forgetting a slot writes the whole text again.
 * SetCurrentSlot saves, stores the new index, loads, and only then tells the listeners.
 */
#include "storage/save_data/save_slot_facade.h"

#include <algorithm>

#include <fmt/ranges.h>

#include "engine/core/log.h"
#include "engine/text/number_text.h"
#include "engine/text/string_helpers.h"
#include "storage/save_data/player_prefs_value.h"
#include "storage/save_data/save_data_facade.h"

namespace VeltoEngine::SaveData {
namespace {

namespace preferences = engine::preferences;

constexpr std::string_view SLOT_SEPARATOR = "|";

// A negative index means that no slot is current.
PlayerPrefsValue<int> _currSlotIdx{"SDF_CSI", preferences::GetInt, preferences::SetInt, -1, true};
PlayerPrefsValue<std::string> _slotIdxListAsStr{"SDF_SIL", preferences::GetString, preferences::SetString, "", true};
/// None until first used.
std::optional<std::vector<int>> _slotIdxList;

}  // namespace

int SaveSlotFacade::_pCurrSlotIdx() {
    return _currSlotIdx._pValue();
}

// Only stores the index. SetCurrentSlot is the call that also saves, loads and raises the event.
void SaveSlotFacade::_pCurrSlotIdx(int slotIdx) {
    _currSlotIdx._pValue(slotIdx);
}

void SaveSlotFacade::SetCurrentSlot(int newSlotIdx) {
    if (newSlotIdx == _pCurrSlotIdx()) return;
    // Runs before the index changes, so the old slot is still current during the save. From 2 to
    // -1 there is a save but no load; between two negative indexes there is neither.
    if (newSlotIdx >= 0 || _pCurrSlotIdx() >= 0) SaveDataFacade::Save();
    _pCurrSlotIdx(newSlotIdx);
    if (newSlotIdx >= 0) SaveDataFacade::Load();
    _OnCurrentSlotChanged.Raise();
}

ISaveDataGroup* SaveSlotFacade::_pCurrSlotData() {
    return _pCurrSlotIdx() < 0 ? nullptr : FindOrCreateSlotData(_pCurrSlotIdx());
}

const std::vector<int>& SaveSlotFacade::_pSlotIdxList() {
    if (!_slotIdxList) InitSlotIdxList();
    return *_slotIdxList;
}

std::string SaveSlotFacade::_pSlotIdxListAsStr() {
    return _slotIdxListAsStr._pValue();
}

void SaveSlotFacade::_pSlotIdxListAsStr(const std::string& text) {
    _slotIdxListAsStr._pValue(text);
}

ISaveDataGroup* SaveSlotFacade::FindSlotData(int slotIdx) {
    return SaveDataFacade::FindSaveDataGroup(SlotGroupId(slotIdx));
}

ISaveDataGroup* SaveSlotFacade::CreateSlotData(int slotIdx) {
    ISaveDataGroup* group = SaveDataFacade::CreateSaveDataGroup(SlotGroupId(slotIdx));
    RememberSlotIdx(slotIdx);
    return group;
}

ISaveDataGroup* SaveSlotFacade::FindOrCreateSlotData(int slotIdx) {
    ISaveDataGroup* group = SaveDataFacade::FindOrCreateSaveDataGroup(SlotGroupId(slotIdx));
    RememberSlotIdx(slotIdx);
    return group;
}

// Answers from the list of indexes, so a slot counts even when its group has not been opened yet.
bool SaveSlotFacade::HasSlotData(int slotIdx) {
    return std::ranges::count(_pSlotIdxList(), slotIdx) > 0;
}

void SaveSlotFacade::DeleteSlotData(int slotIdx) {
    // Only an open group knows its keys.
    SaveDataFacade::FindOrCreateSaveDataGroup(SlotGroupId(slotIdx));
    SaveDataFacade::DeleteSaveDataGroup(SlotGroupId(slotIdx));
    ForgetSlotIdx(slotIdx);
}

bool SaveSlotFacade::HasKey(std::string_view key) {
    ISaveDataGroup* slot = _pCurrSlotData();
    return slot && slot->HasKey(key);
}

void SaveSlotFacade::InitSlotIdxList() {
    // Set before the parsing, so the list counts as read even when the text is empty. The text
    // "0|2|x|-1" gives 0 and 2 and logs two errors.
    _slotIdxList.emplace();
    const std::string text = _pSlotIdxListAsStr();
    if (text.empty()) return;
    for (const std::string& piece : engine::Split(text, SLOT_SEPARATOR)) {
        const std::optional<int> slotIdx = engine::Parse<int>(piece);
        if (!slotIdx) {
            engine::LogError("{}get__pSlotIdxList: Unexpected idxStr: {}", LOG_TAG, piece);
        } else if (*slotIdx < 0) {
            engine::LogError("{}get__pSlotIdxList: Unexpected idx: {}", LOG_TAG, *slotIdx);
        } else {
            _slotIdxList->push_back(*slotIdx);
        }
    }
}

void SaveSlotFacade::RememberSlotIdx(int slotIdx) {
    // This call also parses the list on first use, so _slotIdxList can be dereferenced below.
    if (HasSlotData(slotIdx)) return;
    _slotIdxList->push_back(slotIdx);
    SaveSlotIdxList();
}

void SaveSlotFacade::ForgetSlotIdx(int slotIdx) {
    if (!HasSlotData(slotIdx)) return;
    // The search cannot miss, as HasSlotData has just seen the index; erasing at the end iterator
    // would be undefined.
    _slotIdxList->erase(std::ranges::find(*_slotIdxList, slotIdx));
    SaveSlotIdxList();
}

void SaveSlotFacade::SaveSlotIdxList() {
    // The reverse of InitSlotIdxList: indexes 0, 2 and 5 become "0|2|5".
    _pSlotIdxListAsStr(fmt::to_string(fmt::join(_pSlotIdxList(), SLOT_SEPARATOR)));
}

}  // namespace VeltoEngine::SaveData
