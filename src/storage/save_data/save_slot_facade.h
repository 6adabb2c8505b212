#pragma once

#include <vector>

#include "engine/core/event.h"
#include "storage/save_data/i_save_data_group.h"

namespace VeltoEngine::SaveData {

/// Numbered save slots, each a save-data group. One is current, and the typed calls go to it; with none current they
/// read defaults and write nothing. The current number and the list of slots are saved whenever they change.
class SaveSlotFacade {
public:
    static constexpr const char* LOG_TAG = "[SaveSlotFacade] ";

    static inline engine::Event<> _OnCurrentSlotChanged;

    SaveSlotFacade() = delete;

    /// Negative for none.
    static int _pCurrSlotIdx();
    /// Only writes the number; SetCurrentSlot is the switch.
    static void _pCurrSlotIdx(int slotIdx);
    static int _pCurrentSlot() { return _pCurrSlotIdx(); }
    /// Saves everything, switches, and loads.
    static void SetCurrentSlot(int newSlotIdx);
    /// Null with no current slot. Even a read makes the slot's group and lists the slot.
    static ISaveDataGroup* _pCurrSlotData();

    /// In order of first use.
    static const std::vector<int>& _pSlotIdxList();
    /// The list as it is stored: "0|2|1".
    static std::string _pSlotIdxListAsStr();
    static void _pSlotIdxListAsStr(const std::string& text);

    static std::string SlotGroupId(int slotIdx) { return "slot" + std::to_string(slotIdx); }
    /// Null for a slot that has not been opened in this run.
    static ISaveDataGroup* FindSlotData(int slotIdx);
    static ISaveDataGroup* CreateSlotData(int slotIdx);
    static ISaveDataGroup* FindOrCreateSlotData(int slotIdx);
    static void EnsureSlotData(int slotIdx) { FindOrCreateSlotData(slotIdx); }
    static bool HasSlotData(int slotIdx);
    /// The current slot stays current, and starts empty at its next use.
    static void DeleteSlotData(int slotIdx);

    static bool HasKey(std::string_view key);

    static bool GetBool(std::string_view key, bool defaultValue) {
        return Read(&ISaveDataGroup::GetBool, key, defaultValue);
    }
    static int GetInt(std::string_view key, int defaultValue) {
        return Read(&ISaveDataGroup::GetInt, key, defaultValue);
    }
    static int64_t GetLong(std::string_view key, int64_t defaultValue) {
        return Read(&ISaveDataGroup::GetLong, key, defaultValue);
    }
    static uint64_t GetULong(std::string_view key, uint64_t defaultValue) {
        return Read(&ISaveDataGroup::GetULong, key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue) {
        return Read(&ISaveDataGroup::GetFloat, key, defaultValue);
    }
    static double GetDouble(std::string_view key, double defaultValue) {
        return Read(&ISaveDataGroup::GetDouble, key, defaultValue);
    }
    static std::string GetString(std::string_view key, const std::string& defaultValue) {
        return Read(&ISaveDataGroup::GetString, key, defaultValue);
    }
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue) {
        return Read(&ISaveDataGroup::GetDateTime, key, defaultValue);
    }

    static void SetBool(std::string_view key, bool value) { Change(&ISaveDataGroup::SetBool, key, value); }
    static void SetInt(std::string_view key, int value) { Change(&ISaveDataGroup::SetInt, key, value); }
    static void SetLong(std::string_view key, int64_t value) { Change(&ISaveDataGroup::SetLong, key, value); }
    static void SetULong(std::string_view key, uint64_t value) { Change(&ISaveDataGroup::SetULong, key, value); }
    static void SetFloat(std::string_view key, float value) { Change(&ISaveDataGroup::SetFloat, key, value); }
    static void SetDouble(std::string_view key, double value) { Change(&ISaveDataGroup::SetDouble, key, value); }
    static void SetString(std::string_view key, const std::string& value) {
        Change(&ISaveDataGroup::SetString, key, value);
    }
    static void SetDateTime(std::string_view key, engine::DateTime value) {
        Change(&ISaveDataGroup::SetDateTime, key, value);
    }

    static void DeleteAll() { Change(&ISaveDataGroup::DeleteAll); }
    static void DeleteKey(std::string_view key) { Change(&ISaveDataGroup::DeleteKey, key); }

private:
    template <class Getter, class Value>
    static Value Read(Getter get, std::string_view key, const Value& defaultValue) {
        ISaveDataGroup* slot = _pCurrSlotData();
        return slot ? (slot->*get)(key, defaultValue) : defaultValue;
    }

    template <class Operation, class... Args>
    static void Change(Operation operation, const Args&... args) {
        if (ISaveDataGroup* slot = _pCurrSlotData()) (slot->*operation)(args...);
    }

    static void InitSlotIdxList();
    static void RememberSlotIdx(int slotIdx);
    static void ForgetSlotIdx(int slotIdx);
    static void SaveSlotIdxList();
};

}  // namespace VeltoEngine::SaveData
