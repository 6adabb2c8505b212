/*
 * Declares the typed read, write and delete calls through which a group of saved values is used,
 * without saying where the values are kept. SaveDataFacade forwards its own calls to this
 * interface, with the global group standing in for null. Saving and loading are not part of it,
 * because the facade runs those over the groups it holds.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/system/date_time.h"

namespace VeltoEngine::SaveData {

/// A named set of saved values, as callers hold it. SaveDataFacade owns every group for the life of the process.
/// Keys must hold neither ':' nor ';'.
class ISaveDataGroup {
public:
    virtual ~ISaveDataGroup() = default;

    // Not const, and neither are the getters below, which leaves an implementation free to update
    // its own records during a read.
    virtual bool HasKey(std::string_view key) = 0;

    // Each getter takes the caller's default, so two callers may read one absent key with
    // different results.
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual int64_t GetLong(std::string_view key, int64_t defaultValue) = 0;
    virtual uint64_t GetULong(std::string_view key, uint64_t defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual double GetDouble(std::string_view key, double defaultValue) = 0;
    virtual std::string GetString(std::string_view key, const std::string& defaultValue) = 0;
    virtual engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue) = 0;

    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetLong(std::string_view key, int64_t value) = 0;
    virtual void SetULong(std::string_view key, uint64_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual void SetString(std::string_view key, const std::string& value) = 0;
    virtual void SetDateTime(std::string_view key, engine::DateTime value) = 0;

    virtual void DeleteAll() = 0;
    virtual void DeleteKey(std::string_view key) = 0;
};

}  // namespace VeltoEngine::SaveData
